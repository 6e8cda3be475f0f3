// BitmapToGrid on arbitrary bytes through SDL's bitmap loader; a grid that comes back holds
// 4-byte cells. Run with a memory limit well below a grid's bound: a file whose header names more
// pixels than it holds is refused before anything is allocated for them.
#include <cstdint>

#include "FuzzWork.h"
#include "framework/Window.h"
#include "platform/Platform.h"
#include "shell/tools/BitmapTools.h"

namespace {

// A run-length encoded bitmap names a picture of any size in a few bytes and takes its memory by
// right, up to the grid's bound: those above this many cells are passed over, so that the limit
// still catches the uncompressed ones.
constexpr int64_t kCompressedCells = int64_t(1) << 22;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  plat::UseHeadless();
  CreateMainWindow(0, 0, 320, 240);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("in.bmp", data, size);
  plat::BitmapHeader header;
  if (plat::ReadBitmapHeader("DATA1\\in.bmp", &header) && header.compressed &&
      header.width * header.height > kCompressedCells)
    return 0;
  const std::unique_ptr<CBArray> grid = BitmapToGrid("DATA1\\in.bmp");
  int width = 0, height = 0, cellSize = 0;
  if (grid && (!grid->GetDims(&width, &height, &cellSize) || cellSize != 4)) std::abort();
  return 0;
}
