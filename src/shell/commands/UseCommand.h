// USE: an item lying next to the party or on its own square, a VEHICLE or SCRIPT item in hand,
// the USE effect of a square's tile, or the vehicle aboard (its cargo and its name).
#pragma once

class CGame;
class CItemObj;

// What the command asks first.
namespace usemode {
enum : int { ASK = 0, INVENTORY = 1, VEHICLE = 2 };
}

// ASK reads I (the inventory), V (the vehicle menu) or a direction; the other two go straight
// to their question. Any other mode is an error: 0.
int Use(CGame& game, int mode);
// The use of an item by its type, in hand (held) or lying on its cell, once the command knows
// which item is meant; refusals end with the prompt.
int UseItem(CGame& game, CItemObj* item, bool held);
