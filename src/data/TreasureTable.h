// CTreasureTable: an extended treasure table (treasureex.dat, and the own table of a
// CONTAINER item object).
#pragma once

class CTreasureTable {
 public:
  CTreasureTable() = default;
  CTreasureTable(const CTreasureTable&) = delete;
  CTreasureTable& operator=(const CTreasureTable&) = delete;
};
