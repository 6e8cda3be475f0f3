// The simple treasure tables of treasure.dat: each entry gives an item with a chance and a
// dice-rolled quantity.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/OwnedList.h"

class CTreasureEntry {
 public:
  // 0 when a roll of 1..100 is above the chance, else the dice.
  int Roll() const;

  int32_t chance = 0;  // percent
  uint16_t itemId = 0;
  int32_t diceCount = 0;
  int32_t diceSides = 0;
  int32_t diceBonus = 0;
};

// Entries in file order.
class CSimpleTreasureTable {
 public:
  CSimpleTreasureTable() = default;
  CSimpleTreasureTable(const CSimpleTreasureTable&) = delete;
  CSimpleTreasureTable& operator=(const CSimpleTreasureTable&) = delete;

  // size empty slots; 0 for a negative size or when out of memory.
  int Init(int size);
  int GetSize() const { return size_; }
  int GetCount() const { return count_; }
  CTreasureEntry* GetEntry(int index) const {
    return index >= 0 && index < count_ ? entries_[index].get() : nullptr;
  }

 private:
  friend int AddTreasureEntry(CSimpleTreasureTable* table, CTreasureEntry** outEntry);
  std::unique_ptr<std::unique_ptr<CTreasureEntry>[]> entries_;
  int size_ = 0;
  int count_ = 0;
};

// The table with id k at position k.
using CTreasureList = OwnedVPList<CSimpleTreasureTable>;

// A new entry in the next slot, given through outEntry; 0 when the table is full.
int AddTreasureEntry(CSimpleTreasureTable* table, CTreasureEntry** outEntry);

// "DATA<scenario>\treasure.dat". 1 with the list (null for a file without a LIST: line), else 0
// with none.
int LoadTreasureDat(std::unique_ptr<CTreasureList>* outList, int scenario);
int LoadTreasureDefs(std::unique_ptr<CTreasureList>* outList, const char* path);
