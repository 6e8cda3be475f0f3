/*
 * Rolls whether a treasure entry yields anything and how much, and fills tables whose capacity is
 * fixed by Init.
 */
#include "data/treasure/Treasure.h"

#include <new>

#include "data/rules/Dice.h"
#include "framework/Random.h"

int CTreasureEntry::Roll() const {
  // With chance 25, a roll of 26 gives nothing and 25 goes on to the dice.
  if (RandomInt(1, 100) > chance) return 0;
  return DiceRoll(diceCount, diceSides, diceBonus);
}

int CSimpleTreasureTable::Init(int size) {
  if (size < 0) return 0;
  std::unique_ptr<CTreasureEntry>* entries =
      new (std::nothrow) std::unique_ptr<CTreasureEntry>[size_t(size)];
  if (!entries) return 0;
  entries_.reset(entries);
  size_ = size;
  count_ = 0;
  return 1;
}

int AddTreasureEntry(CSimpleTreasureTable* table, CTreasureEntry** outEntry) {
  if (!table || table->count_ >= table->size_) return 0;
  std::unique_ptr<CTreasureEntry>& slot = table->entries_[table->count_];
  slot.reset(new (std::nothrow) CTreasureEntry);
  if (!slot) return 0;
  // Counted only after the allocation succeeded, so a failed add leaves the slot for the next one.
  ++table->count_;
  if (outEntry) *outEntry = slot.get();
  return 1;
}
