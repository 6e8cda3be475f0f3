// CFXCircle: the standard FX object. Draws one effect picture over the frame
// a view cell of the overhead display shows, straight onto the screen; the
// display's frame maps stay as they are, so a redraw of the display removes
// the pictures. Animation is off from Init until RestoreAnimation.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/BArray.h"
#include "framework/BArraySet.h"

class CMDisplay;

class CFXCircle {
 public:
  CFXCircle() = default;
  ~CFXCircle() = default;
  CFXCircle(const CFXCircle&) = delete;
  CFXCircle& operator=(const CFXCircle&) = delete;

  // Binds the display (a display bound before gets its animate flag back),
  // takes its frame set and frame size, makes the work image, and switches
  // the display's animation off. 0 without a display, frame set or memory.
  int Init(CMDisplay* display);
  // Types 1..8 (see ComposeFXCircleImage); others draw nothing.
  void SetType(uint8_t type) { type_ = type; }
  // 0: the type's own post-pass; 2..4 replace it.
  void SetFType(uint8_t fType) { fType_ = fType; }
  // The second frame of types 6-8.
  void SetFrameID(uint16_t frameID) { frameID_ = frameID; }
  void SetColor(uint8_t red, uint8_t green, uint8_t blue);
  // 1 when drawn, and for a type outside 1..8; 0 for a cell outside the
  // view, a missing second frame or a display whose frame set changed.
  int Draw(int16_t column, int16_t row);
  void RestoreAnimation();

 private:
  CMDisplay* display_ = nullptr;
  CBArraySet* frames_ = nullptr;
  std::unique_ptr<CBArray> work_;
  uint8_t color_[4] = {255, 255, 255, 0};  // blue, green, red, spare
  uint8_t type_ = 0;
  uint8_t fType_ = 0;
  uint16_t frameID_ = 0;
  uint8_t savedAnimate_ = 1;
};
