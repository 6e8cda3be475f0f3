// Arbitrary bytes as DATA1\TILESET.dat beside four good frames, loaded and
// every tile read back over a full animation cycle.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzWork.h"
#include "display/TileSetFile.h"

// Four small frames are saved once at startup; each input is then loaded as a tile set together
// with frames, or by itself if that yields no tiles, and its slots are walked.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  for (int id = 1; id <= 4; ++id) {
    CBArray frame;
    if (!frame.Init(2, 2, 4) || !frame.FillBytes(uint8_t(id)) ||
        !frame.Save(("DATA1\\" + std::to_string(id) + ".til").c_str()))
      std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("TILESET.dat", data, size);
  std::unique_ptr<CTileSet> tiles;
  std::unique_ptr<CBArraySet> frames;
  LoadFSTS(&tiles, &frames, 1, nullptr);
  if (!tiles) LoadTS(&tiles, 1, nullptr);
  if (!tiles) return 0;
  for (int slot = 0; slot < tiles->GetCapacity(); ++slot) {
    const CTile* tile = tiles->GetAt(slot);
    uint16_t frame;
    // Testing the tile in the loop condition makes an empty slot run no steps, and frame is read
    // only after GetFrame returns true.
    for (int step = 0; tile && step < 24; ++step)
      if (tile->GetFrame(step, &frame) && frames) frames->GetByID(frame);
  }
  return 0;
}
