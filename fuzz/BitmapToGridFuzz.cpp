// BitmapToGrid on arbitrary bytes through SDL's bitmap loader; a grid that comes back holds
// 4-byte cells.
#include <cstdint>

#include "FuzzWork.h"
#include "framework/Window.h"
#include "platform/Platform.h"
#include "shell/tools/BitmapTools.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  plat::UseHeadless();
  CreateMainWindow(0, 0, 320, 240);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("in.bmp", data, size);
  const std::unique_ptr<CBArray> grid = BitmapToGrid("DATA1\\in.bmp");
  int width = 0, height = 0, cellSize = 0;
  if (grid && (!grid->GetDims(&width, &height, &cellSize) || cellSize != 4)) std::abort();
  return 0;
}
