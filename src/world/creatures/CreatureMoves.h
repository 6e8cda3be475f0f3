// A creature's movement: one step onto a cell and the movement rules that pick the cells to
// try toward a target (dx, dy the unit step, adx, ady the distances along each axis).
#pragma once

class CGame;
class CCreatureObj;

// 1 moved (or counted as moved: a flight that stops at a closed edge), 0 not moved.
int NPCMove(CGame& game, CCreatureObj* creature, int x, int y);
// 0 error, 1 did not move, 2 moved.
int NPCMoveAI4(CGame& game, CCreatureObj* creature, int dx, int dy, int adx, int ady);
int NPCMoveAI5(CGame& game, CCreatureObj* creature, int dx, int dy, int adx, int ady);
int NPCMoveAI6(CGame& game, CCreatureObj* creature, int dx, int dy, int adx, int ady);
// The rule of aiMoveType: 0 error, 1 did not move, 2 moved.
int NPCMoveByRule(CGame& game, CCreatureObj* creature, int dx, int dy, int adx, int ady);
