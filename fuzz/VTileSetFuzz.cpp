// LoadCreateVTileSet on arbitrary bytes; every tile that loads is asked for
// the frames of all pieces at a few distances and facings.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "display/VTile.h"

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
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();  // the engine's messages
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream("DATA1/VTSET.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  std::unique_ptr<CVTileSet> set = LoadCreateVTileSet("DATA1", "VTSET.dat");
  if (!set) return 0;
  for (int slot = 0; slot < set->GetCapacity() && slot < 8; ++slot) {
    const CVTile* tile = set->GetAt(slot);
    if (!tile) continue;
    uint16_t frame;
    for (int piece = 0; piece < 8; ++piece)
      for (int distance : {0, 1, 3, 300})
        for (int facing : {0, 2, 4, 255}) tile->GetFrameFor(&frame, 7, piece, distance, facing);
    CVTile copy;
    copy.InitByCopy(tile, 3, 30);
  }
  return 0;
}
