// Terrain.dat and TerrainInfo.dat on the same arbitrary bytes; both tables are asked about
// a few groups and terrain classes.
#include <cstdint>
#include <memory>

#include "FuzzWork.h"
#include "data/rules/TerrainGroups.h"
#include "data/rules/TerrainInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("Terrain.dat", data, size);
  fuzzwork::Write("TerrainInfo.dat", data, size);
  std::unique_ptr<CTerrainGroupList> groups = LoadTerrainDat(1);
  std::unique_ptr<CTerrainInfoTable> info = LoadTerrainGroupInfo(1);
  for (uint16_t group : {0, 1, 999, 1000, 1001, 65535})
    for (uint16_t terrain : {0, 1, 5, 99, 100, 65535}) {
      IsTerrainInGroup(groups.get(), group, terrain);
      GetTerrainGroupValue(info.get(), group, terrain);
    }
  return 0;
}
