#include "display/ImageDisplay.h"

#include "framework/Window.h"

int CImageDisplay::Init(int screenX, int screenY, int scale) {
  screenX_ = screenX;
  screenY_ = screenY;
  scale_ = scale;
  return 1;
}

int CImageDisplay::SetScaledPos(int x, int y) {
  screenX_ = x * scale_;
  screenY_ = y * scale_;
  return 1;
}

int CImageDisplay::SetImage(CBArray* image) {
  image_ = image;
  return 1;
}

int CImageDisplay::Display() const { return DisplayCBArray(image_, screenX_, screenY_, scale_); }

// Every call draws the image's current pixels; a grid of other cells would
// be read past its end as 32-bit pixels.
int DisplayCBArray(const CBArray* image, int x, int y, int scale) {
  int width, height, cellSize;
  uint8_t* pixels = nullptr;
  if (!image || !image->GetDims(&width, &height, &cellSize) || cellSize != 4 ||
      !image->GetData(&pixels))
    return 0;
  return DisplayScaledBitmap(pixels, width, height, x, y, scale, scale);
}
