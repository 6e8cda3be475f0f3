/*
 * Keeps the entries of a treasure table in a fixed number of slots and makes the random rolls on
 * them. Init makes the slots and clears the total, Add fills them, and PickSelect relies on the
 * running totals that Add leaves in a SELECT table. The type must therefore be set before the
 * first Add.
 */
#include "data/treasure/TreasureTable.h"

#include <cstring>
#include <new>

#include "data/KeywordValues.h"
#include "data/rules/Dice.h"
#include "framework/Print.h"
#include "framework/Random.h"

bool CTreasureExEntry::RollChance() const { return chance == 0 || RandomInt(1, 100) <= chance; }

int CTreasureExEntry::RollAmount() const {
  if (diceCount != 0) return DiceRoll(diceCount, diceSides, amount);
  return amount != 0 ? amount : 1;
}

int CTreasureTable::Init(int size) {
  // The size is kept in 16 bits.
  if (size < 0 || size > INT16_MAX) return 0;
  auto* entries = new (std::nothrow) std::unique_ptr<CTreasureExEntry>[size_t(size)];
  if (!entries) return 0;
  // The old entries are freed only now, so a failed Init leaves the table as it was.
  entries_.reset(entries);
  size_ = int16_t(size);
  total_ = 0;
  return 1;
}

int CTreasureTable::Add(int slot, std::unique_ptr<CTreasureExEntry> entry) {
  if (!entry) return 0;
  if (slot < 0 || slot >= size_) {
    PrintLine("ERROR (Add): Too many entries (increase table size)");
    return 0;
  }
  if (type == kTreasureSELECT) {
    // The running total is kept in the entry's own 16-bit chance.
    if (entry->chance <= 0 || entry->chance > INT16_MAX - total_) {
      PrintLine("ERROR (Add): Invalid chance for SELECT");
      return 0;
    }
    total_ = int16_t(total_ + entry->chance);
    entry->chance = total_;
  }
  entries_[slot] = std::move(entry);
  return 1;
}

CTreasureExEntry* CTreasureTable::GetEntry(int slot) const {
  return slot >= 0 && slot < size_ ? entries_[slot].get() : nullptr;
}

CTreasureExEntry* CTreasureTable::PickSelect() const {
  if (total_ < 1) return nullptr;
  // With chances 20, 30 and 50 the totals are 20, 50 and 100: a roll of 20 picks the first entry
  // and 21 the second. Empty slots are passed over.
  const int roll = RandomInt(1, total_);
  for (int slot = 0; slot < size_; ++slot)
    if (entries_[slot] && entries_[slot]->chance >= roll) return entries_[slot].get();
  return nullptr;
}

int ParseTreasureTableType(const char* keyword) {
  struct TableType {
    const char* word;
    uint8_t type;
  };
  constexpr TableType kTypes[] = {{"IND", kTreasureIND}, {"SELECT", kTreasureSELECT}};
  if (!keyword) return 0;
  for (const TableType& t : kTypes)
    if (std::strcmp(keyword, t.word) == 0) return t.type;
  return ParseDecimal(keyword);
}
