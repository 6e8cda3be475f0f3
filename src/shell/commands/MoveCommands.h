// The movement keys of map play: a step overhead, turning and stepping in first person, the
// free moves of cheat mode, passing a turn, and the scrolling of the view map.
#pragma once

class CGame;

// One step of (-1, 0) "WEST", (0, -1) "NORTH", (1, 0) "EAST" or (0, 1) "SOUTH"; in cheat mode a
// free move.
int MoveCommand(CGame& game, int dx, int dy, const char* word);
// Terrain, objects and borders ignored, the map's edges wrapping; no game time passes.
int CheatFreeMove(CGame& game, int dx, int dy, const char* word);
// First person: -1 "LEFT", +1 "RIGHT". The turn takes game time unless FPTURNINGFREE.
int TurnCommand(CGame& game, int delta, const char* word);
int CheatFreeTurn(CGame& game, int delta, const char* word);
// First person: +1 "ADVANCE" or -1 "RETREAT", a step in or against the facing.
int AdvanceCommand(CGame& game, int delta, const char* word);
// "PASS": the world takes its turns.
int PassTurn(CGame& game);
// The view map's centre moved by a cell, with wrap, or set to fractions of the map's size, and
// the view map drawn again; whether it was.
int ScrollViewMap(CGame& game, int dx, int dy);
int CenterViewMap(CGame& game, float fx, float fy);
