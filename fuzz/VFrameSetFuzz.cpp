// LoadCreateVFrameSet on arbitrary bytes as DATA1\VFSET.dat, a small image
// beside it for the image lines; the frames that load are drawn at two scales.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzWork.h"
#include "display/VFRenderer.h"
#include "display/VFrame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  CBArray image;
  uint8_t cell[4];
  if (!image.Init(4, 3, 4) || !image.FillPattern(PackRGB(cell, 200, 10, 10), 4) ||
      !image.Save("DATA1\\a.til"))
    std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("VFSET.dat", data, size);
  std::unique_ptr<CVFrameSet> set = LoadCreateVFrameSet("DATA1", "VFSET.dat");
  if (!set) return 0;
  CBArray target;
  if (!target.Init(64, 32, 4)) std::abort();
  CVFRenderer renderer;
  renderer.SetImage(&target);
  renderer.SetFrameSet(set.get());
  for (int slot = 0; slot < set->GetCapacity() && slot < 8; ++slot) {
    CVFrame* frame = set->GetAt(slot);
    renderer.Render(frame, 3, 2, 1.0f, 1.0f, 0);
    renderer.Render(frame, 40, 20, 0.5f, 0.25f, 0);
  }
  return 0;
}
