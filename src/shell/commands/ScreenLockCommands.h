// Screen locking of the overhead view (F8 and Ctrl+F8): the view stays still and the party moves
// inside it. Neither asks whether play is active or takes game time; in first person each says
// "NOT HERE!".
#pragma once

class CGame;

// Locks the view where it stands, the party on the centre cell, or unlocks it and centres the
// view on the party again; 0 for a view below 2 x 2 cells or a display that cannot follow.
int ToggleScreenLock(CGame& game);
// A menu of one key: C centres the locked view on the party, F fits it to the map around the
// party, M locks the view over the whole map when the map fits in it. 0 when a step fails.
int ScreenLockOptions(CGame& game);
