// resistance.dat: resistance groups, lists of (resistance type, chance) that creature
// definitions name by group id.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/OwnedList.h"

struct CResistanceEntry {
  uint16_t type = 0;
  uint8_t chance = 0;  // percent, 0-100
};

struct CResistanceGroup {
  int count = 0;
  std::unique_ptr<CResistanceEntry[]> entries;
};

// 1-based: the group with id k at position k.
using CResistanceList = OwnedVPList<CResistanceGroup>;

// The groups of DATA<scenarioId>\resistance.dat, or of the file at path; null on failure.
std::unique_ptr<CResistanceList> LoadResistanceDat(int scenarioId);
std::unique_ptr<CResistanceList> LoadResistanceList(const char* path);

void ClearResistanceEntries(CResistanceEntry* entries, int count);
// The group's first entry of the type; null for a null list, group or type 0 and an absent
// group (a group id beyond the list is reported).
const CResistanceEntry* FindResistanceEntry(const CResistanceList* list, uint16_t group,
                                            uint16_t type);
// Whether the entry resists: always at chance 100, else by a percent roll; never for null.
bool RollResistance(const CResistanceEntry* entry);
// "type: chance, type: chance ..." on the current line, which it ends; nothing for group 0,
// and 0 for a null list or an absent group.
int PrintResistanceGroup(const CResistanceList* list, uint16_t group);
