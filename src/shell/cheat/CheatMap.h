// The cheat console's commands on the map: tiles changed, the party moved within or between
// maps, the map loaded afresh, a zoom battle entered, the party's tile described. Each gives 1
// when done or left unanswered, 0 when a step failed (its message printed).
#pragma once

class CGame;

// A number and an optional border letter: that border's tile, else the party's base tile.
int CheatAlterTile(CGame& game);
// One key: an edge or the centre of the map, or the map above or below.
int CheatJump(CGame& game);
int CheatTeleport(CGame& game);
// To the innermost stored exit point, which is cleared.
int CheatExit(CGame& game);
// The current map's saved state deleted and the map loaded from the scenario again, the party
// where it stood.
int CheatReloadMap(CGame& game);
int CheatZoomEnter(CGame& game);
int CheatTileInfo(CGame& game);
