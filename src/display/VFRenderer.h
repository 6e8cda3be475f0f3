// CVFRenderer: draws vector frames into a 32-bit image at an origin and a
// scale. Each call starts from the reset state; nested frames are drawn at
// the caller's origin and scale, never with its state.
#pragma once

#include <cstdint>

#include "display/VFrame.h"
#include "framework/BArray.h"

class CVFRenderer {
 public:
  CVFRenderer() { Reset(); }
  CVFRenderer(const CVFRenderer&) = delete;
  CVFRenderer& operator=(const CVFRenderer&) = delete;

  // Not owned. 0 for an image without pixels or with cells other than 4 bytes.
  int SetImage(CBArray* image);
  // Not owned; FRAME and IMAGEREF look frames up in it.
  int SetFrameSet(CVFrameSet* frames);
  int Reset();
  int ResetCall();
  int ResetState();

  // 1, or 0 at the first entity that fails (the image then keeps what was
  // drawn); 0 at depth 32 or more and for a null frame.
  int Render(CVFrame* frame, int x, int y, float scaleX, float scaleY, uint8_t depth);
  // The frame of the set at depth 0; 0 when it is not there.
  int RenderFrameID(uint16_t frameID, int x, int y, float scaleX, float scaleY);

  // The steps of Render that have a name of their own.
  int DrawPixels(const VFPixels* pixels);
  int TransformLine(const VFCoords& line, int* x1, int* y1, int* x2, int* y2) const;
  void GetOrigin(int* x, int* y) const;

 private:
  int Execute(CVFrame* frame, int position, uint8_t depth, int* block);
  int DrawImage(const CBArray* image);
  int DrawLine(const VFCoords* line, int position);
  void PrintLineDebug(const VFCoords& line, int position, const int* transformed) const;
  void PrintStateDebug(int position) const;
  float TotalScaleX() const { return scaleX_ * callScaleX_; }
  float TotalScaleY() const { return scaleY_ * callScaleY_; }

  CBArray* image_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  uint8_t color_[4] = {};        // blue, green, red, 0
  uint8_t transparent_[4] = {};  // pixels of drawn images equal to it are skipped
  int originX_ = 0;
  int originY_ = 0;
  float callScaleX_ = 1.0f;
  float callScaleY_ = 1.0f;
  int offsetX_ = 0;
  int offsetY_ = 0;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  uint8_t mirrorX1_ = 0, mirrorX2_ = 0, mirrorY1_ = 0, mirrorY2_ = 0;
  float raX1_ = 0, raY1_ = 0, raX2_ = 0, raY2_ = 0;
  uint8_t type_ = 0;
  uint8_t debug_ = 0;
  CVFrameSet* frames_ = nullptr;
  int nestedLeft_ = 0;  // nested frames the current top-level render may still draw
};
