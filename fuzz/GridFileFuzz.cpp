// CBArray::Load on arbitrary bytes, into an empty grid and into one that
// already holds a buffer.
#include <cstdint>

#include "FuzzWork.h"
#include "framework/BArray.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("input.til", data, size);
  CBArray empty, used;
  empty.Load("DATA1\\input.til");
  if (used.Init(4, 4, 4)) used.Load("DATA1\\input.til");
  int w, h, cs;
  uint8_t* cells = nullptr;
  if (used.GetData(&cells) && used.GetDims(&w, &h, &cs)) {
    volatile uint8_t last = cells[size_t(w) * h * cs - 1];  // the whole buffer is there
    (void)last;
  }
  return 0;
}
