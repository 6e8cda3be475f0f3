// LoadCreateVTileSet on arbitrary bytes; every tile that loads is asked for
// the frames of all pieces at a few distances and facings.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzWork.h"
#include "display/VTile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("VTSET.dat", data, size);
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
