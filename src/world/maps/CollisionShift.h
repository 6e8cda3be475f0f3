// Collision shifts: an arrival cell that is blocked for the active character moves to the first
// free neighbour in a pattern's order. Patterns 1-8 each name a forward and a side direction;
// 0 leaves the cell.
#pragma once

#include <cstdint>

class CGame;

// 1 also when no neighbour is free (the cell stays); 0 for a pattern above 8 or a missing
// position.
int CollisionShift(CGame& game, int16_t* x, int16_t* y, uint8_t pattern);
// The pattern, given as seen at the north side, turned to the side crossed (0-3); sides 4 and 5
// (up and down) leave the cell. 0 for a side above 5 or a pattern above 8.
int BorderCollisionShift(CGame& game, int16_t* x, int16_t* y, uint8_t pattern, uint8_t side);
