// Items that the active character cannot carry: into the cargo of its vehicle, else onto the
// ground at the party's cell, else lost.
#pragma once

#include <cstdint>

class CGame;
class CItemDef;

// n units of the item placed where they fit, with a message; 1, or 0 on an error.
int PlaceOverflowItem(CGame& game, const CItemDef* def, int32_t n);
