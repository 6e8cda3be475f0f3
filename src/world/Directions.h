// A direction from one key press, as the offset of one cell. Each operation gives 1 and reports
// through dx, dy (-1, 0 or 1) and cancelled, which it clears first; the direction's word is
// printed without ending the line.
#pragma once

#include <cstdint>

// One cell toward the direction (0 north, 1 east, 2 south, 3 west); no offset for any other.
void DirectionStep(int direction, int* dx, int* dy);

// Space is here, the arrows are west, north, east and south; another key prints "NOTHING!" and
// cancels.
int KeyToCompassDir(int& dx, int& dy, uint8_t& cancelled, int key);
// As KeyToCompassDir, the arrows turning from the facing (0-3): ahead, right, behind, left.
int KeyToRelativeDir(int& dx, int& dy, uint8_t& cancelled, int key, uint8_t facing);
// Waits for one key and reads it as a compass direction; Space without allowHere prints
// "NOT HERE!" and cancels.
int GetDirectionInput(int& dx, int& dy, uint8_t& cancelled, uint8_t allowHere);
