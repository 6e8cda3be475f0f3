// CTreasureTable: an extended treasure table (treasureex.dat, and the own table of a
// CONTAINER item object). A table either rolls every entry on its own (IND) or picks one entry
// by weight (SELECT).
#pragma once

#include <cstdint>
#include <memory>

#include "framework/OwnedList.h"

// Table types.
constexpr uint8_t kTreasureIND = 1;
constexpr uint8_t kTreasureSELECT = 2;
// Entry types.
constexpr uint8_t kTreasureItem = 1;       // E: an item with a chance and an amount
constexpr uint8_t kTreasureFixedItem = 2;  // A: an item with a fixed amount
constexpr uint8_t kTreasureSubTable = 3;   // S: another extended table

class CTreasureExEntry {
 public:
  // True when the chance is 0 or a roll of 1..100 is at most the chance.
  bool RollChance() const;
  // The dice when there are any, the amount on top; else the amount, and 1 for none.
  int RollAmount() const;

  uint8_t type = kTreasureItem;
  // Percent (0 always); in a SELECT table the sum of the chances of this entry and all before.
  int16_t chance = 0;
  uint16_t id = 0;  // item definition, or the table of an S entry
  int32_t amount = 0;
  uint8_t diceCount = 0;
  uint8_t diceSides = 0;
};

class CTreasureTable {
 public:
  CTreasureTable() = default;
  CTreasureTable(const CTreasureTable&) = delete;
  CTreasureTable& operator=(const CTreasureTable&) = delete;

  // size empty slots, in place of what the table held; 0 for a size outside 0..32767 or when
  // out of memory.
  int Init(int size);
  // Takes the entry in every case: stored in the slot, or freed after the error line when the
  // slot is past the end or, in a SELECT table, its chance is below 1 or would carry the total
  // past 32767. A SELECT entry's chance becomes the running total.
  int Add(int slot, std::unique_ptr<CTreasureExEntry> entry);
  int GetCount() const { return size_; }
  // Slots from 0; null outside the table.
  CTreasureExEntry* GetEntry(int slot) const;
  int16_t GetTotal() const { return total_; }
  // SELECT: the first entry whose running total reaches a roll of 1..total; null for a table
  // with nothing to pick.
  CTreasureExEntry* PickSelect() const;

  uint8_t type = kTreasureIND;

 private:
  std::unique_ptr<std::unique_ptr<CTreasureExEntry>[]> entries_;
  int16_t size_ = 0;
  int16_t total_ = 0;
};

// The table with id k at position k.
using CTreasureExList = OwnedVPList<CTreasureTable>;

// IND 1, SELECT 2, else the text's decimal value; 0 for null.
int ParseTreasureTableType(const char* keyword);
