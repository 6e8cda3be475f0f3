// CBArray::Load on arbitrary bytes, into an empty grid and into one that
// already holds a buffer.
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "framework/BArray.h"
#include "platform/Platform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  auto dir = std::filesystem::temp_directory_path() / "orvel-fuzz-grid";
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = plat::OpenFile("input.til", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  CBArray empty, used;
  empty.Load("input.til");
  if (used.Init(4, 4, 4)) used.Load("input.til");
  int w, h, cs;
  uint8_t* cells = nullptr;
  if (used.GetData(&cells) && used.GetDims(&w, &h, &cs)) {
    volatile uint8_t last = cells[size_t(w) * h * cs - 1];  // the whole buffer is there
    (void)last;
  }
  return 0;
}
