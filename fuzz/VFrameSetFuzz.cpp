// LoadCreateVFrameSet on arbitrary bytes as DATA1\VFSET.dat, a small image
// beside it for the image lines; the frames that load are drawn at two scales.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "display/VFRenderer.h"
#include "display/VFrame.h"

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
  CBArray image;
  uint8_t cell[4];
  if (!image.Init(4, 3, 4) || !image.FillPattern(PackRGB(cell, 200, 10, 10), 4) ||
      !image.Save("DATA1\\a.til"))
    std::abort();
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();  // the engine's messages
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream("DATA1/VFSET.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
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
