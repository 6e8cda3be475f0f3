#include "shell/tools/BitmapTools.h"

#include <cstdint>
#include <new>
#include <string>

#include "display/ImageDisplay.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/Window.h"
#include "platform/Platform.h"

namespace {

constexpr int kToolScale = 4;

// The typed line; empty ends the tool.
std::string AskFileName(const char* question) {
  PrintLine("%s", question);
  PrintNoNewLine("> ");
  return GetString(kInputLimit);
}

}  // namespace

std::unique_ptr<CBArray> BitmapToGrid(const char* path) {
  if (!path) return nullptr;
  // Both refusals come from the header alone: the loader would ask for the whole image before it
  // found the file short of its pixels.
  plat::BitmapHeader header;
  if (plat::ReadBitmapHeader(path, &header)) {
    const auto wide = static_cast<long long>(header.width);
    const auto high = static_cast<long long>(header.height);
    if (!GridByteSize(header.width, header.height, 4)) {
      PrintLine("ERROR (BitmapToGrid): Invalid bitmap size %lld x %lld", wide, high);
      return nullptr;
    }
    if (!header.holdsPixels) {
      PrintLine("ERROR (BitmapToGrid): %s is too short for a bitmap of %lld x %lld", path, wide,
                high);
      return nullptr;
    }
  }
  std::unique_ptr<CBArray> grid(new (std::nothrow) CBArray);
  if (!grid) return nullptr;
  // The pixels go straight into the grid: a large bitmap is held twice at most, by the loader
  // and by the grid.
  const auto cells = [&](int width, int height) -> uint8_t* {
    return grid->Init(width, height, 4) ? grid->GetFirstField() : nullptr;
  };
  if (!plat::LoadBitmapFile(path, cells)) return nullptr;
  int width = 0, height = 0;
  grid->GetDims(&width, &height, nullptr);
  if (!DisplayScaledBitmap(grid->GetFirstField(), width, height, 0, 0, kToolScale, kToolScale))
    return nullptr;
  return grid;
}

void BitmapConversionTool() {
  PrintLine("*** Bitmap Conversion ***");
  for (;;) {
    const std::string name = AskFileName("Enter filename (no extension)");
    if (name.empty()) return;
    const std::string bitmap = name + ".bmp";
    PrintNoNewLine("Converting bitmap ... ");
    const std::unique_ptr<CBArray> grid = BitmapToGrid(bitmap.c_str());
    if (!grid) {
      PrintLine("ERROR: Could not convert %s", bitmap.c_str());
      continue;
    }
    PrintLine("DONE");
    PressAnyKey();
    // The preview goes before the grid is shown.
    ForceRedraw();
    SendPaintMessage();
    if (!DisplayCBArray(grid.get(), 0, 0, kToolScale)) {
      PrintLine("ERROR: Could not display");
      continue;
    }
    PrintNoNewLine("Displaying converted image ... ");
    PrintLine("DONE");
    // Converting again replaces the grid file: that is what the tool is for.
    if (!grid->Save((name + ".til").c_str())) PrintLine("ERROR: Could not save converted image");
  }
}

void ImageViewer() {
  PrintLine("*** Image Viewer ***");
  CBArray grid;
  for (;;) {
    const std::string name = AskFileName("Enter filename or <return> to exit");
    if (name.empty()) return;
    if (!grid.Load(name.c_str())) {
      PrintLine("ERROR: Could not load %s", name.c_str());
      continue;
    }
    if (!DisplayCBArray(&grid, 0, 0, kToolScale)) PrintLine("ERROR: Could not display image");
  }
}
