// The cheat console's commands on the creature or item next to the party: the object on top
// of the square of a direction asked for, its name, then what the kind does to it.
#pragma once

#include <cstdint>

class CCreatureObj;
class CGame;

// The kinds, in the order of their numbers: the last one acts on an item, the others on a
// creature.
enum class CheatObjKind : uint8_t {
  Stats,
  Info,
  Kill,
  Remove,
  Balance,
  Ally,
  HP,
  Anger,
  RemoveItem
};

// 1 when done or cancelled; 0 for an empty square or a step that failed.
int CheatObj(CGame& game, CheatObjKind kind);
// The name of the creature's definition; empty without one.
const char* CreatureDefName(const CCreatureObj& creature);
