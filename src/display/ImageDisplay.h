// The picture pane: one 32-bit image shown at a window position and an
// integer scale, and the one-call form that draws any image grid.
#pragma once

#include <cstdint>

#include "framework/BArray.h"

class CImageDisplay {
 public:
  CImageDisplay() = default;

  int Init(int screenX, int screenY, int scale);
  // The position in unscaled pixels.
  int SetScaledPos(int x, int y);
  // Not owned: the caller keeps the image alive while it is attached.
  int SetImage(CBArray* image);
  // 1 when drawn; 0 without an image or when the draw failed.
  int Display() const;

 private:
  CBArray* image_ = nullptr;
  int screenX_ = 0;
  int screenY_ = 0;
  int scale_ = 0;
};

// Draws the grid's pixels at (x, y), scale in both directions; 0 when the
// draw failed or the grid holds no 32-bit pixels.
int DisplayCBArray(const CBArray* image, int x, int y, int scale);
