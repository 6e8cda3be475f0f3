// Treasure given to the active character from the plain tables of treasure.dat and the extended
// tables of treasureex.dat (or a table of its own, such as a chest's).
#pragma once

#include <cstdint>

class CGame;
class CTreasureTable;
class CVehicleObj;

// Message modes of the treasure operations: "You gain" lines, a kill's line with the coins
// summed into one gold part, and what a container holds. Other values read as plain.
constexpr int kTreasurePlain = 1, kTreasureKill = 2, kTreasureContainer = 3;
// How deep extended tables may name each other.
constexpr int kMaxTreasureDepth = 64;

// The plain table with the id (0 gives nothing); what the character cannot carry goes to the
// ground at the party's cell. 0 when the tables or the table are missing or an item could not
// be given; what was given before stays.
int ApplyTreasure(CGame& game, uint16_t id, int mode);
// The extended table (the one given, else the one with the id) at the nesting depth: every
// entry that passes its chance roll of an IND table, one weighted pick of a SELECT table,
// nested tables applied their amount of times. The items go into the hold of a vehicle given with
// a cargo container, as new stacks up to its capacity, else to the character. Coins summed for a
// kill go into gold; nothing is cleared once anything was gained. 0 on an error; what was given
// before stays.
int ApplyTreasureTableEx(CGame& game, int depth, uint16_t id, CTreasureTable* table, int mode,
                         int32_t* gold, uint8_t* nothing, CVehicleObj* hold);
