// Arbitrary bytes as DATA1\MAPSET.dat beside a few good grids, every map of
// the first IDs loaded and dropped.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzWork.h"
#include "display/MapSet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  // Grids 1 and 2 of one size, 3 of another for the template lines.
  for (int id = 1; id <= 3; ++id) {
    CBArray grid;
    if (!grid.Init(id == 3 ? 3 : 2, 2, 2) || !grid.FillBytes(uint8_t(id)) ||
        !grid.Save(("DATA1\\" + std::to_string(id) + ".map").c_str()))
      std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("MAPSET.dat", data, size);
  for (uint16_t id = 1; id <= 3; ++id) {
    std::unique_ptr<CTileMap> map;
    LoadCreateMap(&map, 1, id);
  }
  return 0;
}
