// Arbitrary bytes as DATA1\MAPSET.dat beside a few good grids, every map of
// the first IDs loaded and dropped.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "display/MapSet.h"

namespace {

namespace fs = std::filesystem;

std::string g_work;

void RemoveWork() {
  std::error_code ec;
  fs::remove_all(g_work, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (fs::temp_directory_path() / "orvel-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  g_work = pattern;
  std::atexit(RemoveWork);
  fs::current_path(g_work);
  fs::create_directory("DATA1");
  // Grids 1 and 2 of one size, 3 of another for the template lines.
  for (int id = 1; id <= 3; ++id) {
    CBArray grid;
    if (!grid.Init(id == 3 ? 3 : 2, 2, 2) || !grid.FillBytes(uint8_t(id)) ||
        !grid.Save(("DATA1\\" + std::to_string(id) + ".map").c_str()))
      std::abort();
  }
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();  // the engine's messages
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream("DATA1/MAPSET.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  for (uint16_t id = 1; id <= 3; ++id) {
    std::unique_ptr<CTileMap> map;
    LoadCreateMap(&map, 1, id);
  }
  return 0;
}
