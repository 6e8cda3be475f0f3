// Arbitrary bytes as DATA1\TILESET.dat beside four good frames, loaded and
// every tile read back over a full animation cycle.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "display/TileSetFile.h"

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
  for (int id = 1; id <= 4; ++id) {
    CBArray frame;
    if (!frame.Init(2, 2, 4) || !frame.FillBytes(uint8_t(id)) ||
        !frame.Save(("DATA1\\" + std::to_string(id) + ".til").c_str()))
      std::abort();
  }
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();  // the engine's messages
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream("DATA1/TILESET.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  std::unique_ptr<CTileSet> tiles;
  std::unique_ptr<CBArraySet> frames;
  LoadFSTS(&tiles, &frames, 1, nullptr);
  if (!tiles) LoadTS(&tiles, 1, nullptr);
  if (!tiles) return 0;
  for (int slot = 0; slot < tiles->GetCapacity(); ++slot) {
    const CTile* tile = tiles->GetAt(slot);
    uint16_t frame;
    for (int step = 0; tile && step < 24; ++step)
      if (tile->GetFrame(step, &frame) && frames) frames->GetByID(frame);
  }
  return 0;
}
