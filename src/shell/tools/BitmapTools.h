// The bitmap conversion tool (name.bmp to the grid file name.til) and the image viewer of
// grid files.
#pragma once

#include <memory>

#include "framework/BArray.h"

// The bitmap's pixels as a grid of 4-byte cells, bottom row first, after a preview at the
// window's top left corner at scale 4; null when it does not load or show.
std::unique_ptr<CBArray> BitmapToGrid(const char* path);
void BitmapConversionTool();
void ImageViewer();
