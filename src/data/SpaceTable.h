// space.dat: the bodies of space flight.
#pragma once

#include <cstdint>

#include "data/StringObject.h"
#include "framework/VPList.h"

// Body kinds.
constexpr uint16_t kSpaceOrbit = 1;    // the ship can orbit it
constexpr uint16_t kSpaceDestroy = 2;  // a ship arriving at it is destroyed

class CSpaceEntry {
 public:
  CSpaceEntry() = default;
  CSpaceEntry(const CSpaceEntry&) = delete;
  CSpaceEntry& operator=(const CSpaceEntry&) = delete;

  int32_t x = 0, y = 0, z = 0;
  CStringObject name;
  uint16_t kind = 0;
  uint16_t map = 0;  // the map landed on; also the key of the departure map's body
};

// 1-based, in file order.
using CSpaceTable = CVPListOf<CSpaceEntry>;

// The bodies of DATA<scenarioId>\space.dat, or of the file at path; null on failure. The caller
// frees the table with DeleteSpaceList.
CSpaceTable* LoadSpaceDat(int scenarioId);
CSpaceTable* LoadSpaceFile(const char* path);
// The first body whose map is the key, or at exactly the position; null when none.
CSpaceEntry* FindSpaceEntryByID(const CSpaceTable* table, uint16_t map);
CSpaceEntry* FindSpaceEntryByPos(const CSpaceTable* table, int32_t x, int32_t y, int32_t z);
// Null is accepted.
void DeleteSpaceList(CSpaceTable* table);
