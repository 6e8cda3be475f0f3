// Random encounter tables (enctab<k>.dat): weighted encounters and the pace at which the world
// produces them.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/OwnedList.h"

// Entry flags.
constexpr uint8_t kEncTempDef = 1;
// Object types of an entry (ParseObjectType): these two make no creature, every other type
// does.
constexpr uint16_t kEncCreature = 1, kEncTrigger = 5, kEncScript = 6;

// Pick modes: the turn's normal try; without the period and the chance; also beyond the
// maximum.
constexpr int kEncPickNormal = 0, kEncPickNow = 1, kEncPickAlways = 2;

struct CEncEntry {
  int32_t cumulativeWeight = 0;  // the total weight once this entry was added
  uint16_t objectType = 0;       // CREATURE, TRIGGER, SCRIPT ...
  uint16_t id = 0;               // creature definition, trigger or script
  uint16_t terrain = 0;          // 0: none given
  uint8_t flags = 0;
};

class CEncTable {
 public:
  CEncTable() = default;
  CEncTable(const CEncTable&) = delete;
  CEncTable& operator=(const CEncTable&) = delete;

  // The pace of the table; 1.
  int Init(int period, int chance, int maximum);
  // Room for size entries; 0 when out of memory or for a negative size.
  int InitEntries(int size);
  // Appends an entry of the weight (a negative weight counts as 0); 0, and the weight not
  // counted, when the table is full.
  int AddEntry(int weight);
  // The entry added last, or null.
  CEncEntry* GetLastEntry() const;
  // An entry, the active count raised; null when the mode's rules give none this time.
  CEncEntry* PickEncounter(int mode);
  void DecEncCount();
  // A value outside 0..maximum is reported and held to it.
  void SetEncCount(int value);
  int GetEncCount() const { return activeCount_; }

  int GetEntryCount() const { return entryCount_; }
  // The entries in table order, slots 0 to GetSize() - 1; null for an empty slot.
  int GetSize() const { return entries_.GetSize(); }
  const CEncEntry* GetEntryAt(int slot) const { return entries_.GetAt(slot); }
  int GetMaximum() const { return maximum_; }
  int GetTotalWeight() const { return totalWeight_; }
  uint8_t fill = 0;        // the map's first set-up places encounters up to the maximum
  uint8_t aiDistance = 0;  // when not 0, given to every creature the table produces

 private:
  OwnedVPList<CEncEntry> entries_;
  int entryCount_ = 0;
  int periodCounter_ = 0;
  int period_ = 0;
  int maximum_ = 0;
  int activeCount_ = 0;
  int chance_ = 0;
  int totalWeight_ = 0;
};

// 1 with a new table given to outTable; 0, and outTable as it was, on failure. By number the
// file is DATA<scenarioId>\enctab<number>.dat.
int LoadEncTableByID(std::unique_ptr<CEncTable>* outTable, int scenarioId, int number);
int LoadEncTable(std::unique_ptr<CEncTable>* outTable, const char* path);
