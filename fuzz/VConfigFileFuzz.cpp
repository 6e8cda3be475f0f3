// VConfig.dat on arbitrary bytes, read into a first-person display.
#include <cstdint>

#include "FuzzWork.h"
#include "display/MVDisplay.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("VConfig.dat", data, size);
  CMVDisplay display;
  LoadCVMDisplayConfig(&display, 1);
  int width = 0, height = 0;
  display.GetSize(&width, &height);
  return 0;
}
