// Terrain.dat: terrain groups, each the terrain classes that a move class of 1000 or more
// (the group's id) may enter.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/OwnedList.h"

// At most this many classes per group.
constexpr int kMaxGroupTerrains = 256;

struct CTerrainGroup {
  int count = 0;
  std::unique_ptr<uint16_t[]> terrains;  // in file order
};

// Keyed by group id.
using CTerrainGroupList = OwnedVPIList<CTerrainGroup>;

// The groups of DATA<scenarioId>\Terrain.dat, or of the file at path; null on failure.
std::unique_ptr<CTerrainGroupList> LoadTerrainDat(int scenarioId);
std::unique_ptr<CTerrainGroupList> LoadTerrainGroupFile(const char* path);
// Whether group moveClass lets its movers onto the terrain class; an absent group, or a null
// list, opens nothing.
bool IsTerrainInGroup(CTerrainGroupList* list, uint16_t moveClass, uint16_t terrain);
