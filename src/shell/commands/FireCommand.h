// FIRE: the weapon of the vehicle aboard (overhead only).
#pragma once

class CGame;

// The vehicle's weapon fired at a neighbouring cell or, with range, a cell picked; its
// ammunition comes from the cargo.
int FireCommand(CGame& game);
