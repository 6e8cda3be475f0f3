// VIEW: the whole map at a small scale through a magic item, and the key that closes it again.
#pragma once

class CGame;

// One charge of a held VIEW item shows the view map; the turn waits for its closing. Nothing
// happens while the view map cannot be shown.
int ViewCommand(CGame& game);
// Back to play: a turn passes, but not for the cheat console's look at the map.
int CloseViewMap(CGame& game);
