// Encounter groups (DATA<n>\egroup<k>.dat, k the EGTABLE of the map where the zoom battle
// starts): the creatures a group's leader brings along, as a primary entry and secondary ones,
// rolled into a kind list when the group is met.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "data/zoom/ZMEncList.h"
#include "framework/OwnedList.h"

// CEGroupEntry::kind.
namespace egkind {
enum : uint8_t { FIXED = 1, DICE = 2, PERCENT = 3 };  // PERCENT: of the primary amount
}

struct CEGroupEntry {
  uint8_t kind = 0;
  uint8_t subtractive = 0;  // 1: taken out of the primary entry's creatures
  uint16_t chance = 0;      // of a secondary entry being there at all; 0 or 100 and up always
  uint16_t id = 0;          // creature definition
  int16_t amount = 0;       // FIXED: the amount; DICE and PERCENT: the dice base
  int16_t diceCount = 0;
  int16_t diceSides = 0;
};

struct CEGroup {
  OwnedVPList<CEGroupEntry> entries;  // slot 1 the primary entry
  // ADJTOTAL: the total rolled again and the counts scaled to it; all 0 for none.
  int16_t adjBase = 0;
  int16_t adjCount = 0;
  int16_t adjSides = 0;
};

// Group id of DATA<scenario>\egroup<file>.dat, following its FILEIDREF: to other files while
// the depth (0 from callers) is below 8; null when it is missing, and after any fault of its
// lines, which is printed. named, when given, tells whether the file has a GROUP: or
// FILEIDREF: line of the id, so that a fault is told from a group the file does not have.
std::unique_ptr<CEGroup> LoadEGroup(int scenarioID, int fileNumber, uint16_t id, int depth,
                                    bool* named = nullptr);
// One entry's amount into out. The primary entry keeps its amount in primaryAmount too, which a
// PERCENT entry needs; a secondary entry may be absent by its chance, with amount 0. 0 after an
// error.
int GetAmount(std::optional<int>* primaryAmount, const CEGroupEntry& entry, bool primary, int* out);
// The group rolled into a kind list and its total; the default id stands for a primary entry
// without ID:. 0 after an error, or when no creature came of it.
int ProcessEGroup(std::unique_ptr<ZMSpecList>* list, int* total, const CEGroup& group,
                  uint16_t defaultID);
