// VFDisplayRun's reading of DATA1\VFDisplay.cfg on arbitrary bytes, with a one-frame VFSET.dat,
// drawn into a headless window.
#include <cstdint>

#include "FuzzWork.h"
#include "framework/Window.h"
#include "platform/Platform.h"
#include "shell/tools/VFDisplayTool.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  plat::UseHeadless();
  CreateMainWindow(0, 0, 800, 500);
  const char frames[] = "FS: 4\nF: 1 3\nCOLOR 200 100 50\nBOX 0 0 9 9\nLINE 0 0 20 20\n";
  fuzzwork::Write("VFSET.dat", reinterpret_cast<const uint8_t*>(frames), sizeof frames - 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("VFDisplay.cfg", data, size);
  VFDisplayTest test;
  VFDisplayRun(&test, 1, 0);
  if (test.renderer) std::abort();  // freed on every way out
  return 0;
}
