// space.dat: the bodies of space flight.
#pragma once

#include <cstdint>
#include <memory>

#include "data/StringObject.h"
#include "framework/OwnedList.h"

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
using CSpaceTable = OwnedVPList<CSpaceEntry>;

// The bodies of DATA<scenarioId>\space.dat, or of the file at path; null on failure.
std::unique_ptr<CSpaceTable> LoadSpaceDat(int scenarioId);
std::unique_ptr<CSpaceTable> LoadSpaceFile(const char* path);
// The first body whose map is the key, or at exactly the position; null when none.
CSpaceEntry* FindSpaceEntryByID(const CSpaceTable* table, uint16_t map);
CSpaceEntry* FindSpaceEntryByPos(const CSpaceTable* table, int32_t x, int32_t y, int32_t z);
