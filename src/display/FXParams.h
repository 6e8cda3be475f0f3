// The small records that carry the options of the cell effects: one overlay
// draw (CTileOLFXParams), a script's tile-effect options (CTileFXOptions)
// and an FX definition (CFXDef).
#pragma once

#include <cstdint>

struct CTileOLFXParams {
  uint8_t reuse = 0;  // 0: build the marked frames anew on every draw
  uint16_t blendFrameID = 0;
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t contrast = 0;   // border marks turn grey over a border already white
  uint8_t skipEmpty = 0;  // a whole-view draw leaves empty cells alone
};

struct CTileFXOptions {
  int16_t delay = -1;  // ms per frame; -1: the caller's default
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t flag = 0;
};

struct CFXDef {
  uint8_t fxType = 0;  // 1: the standard FX object, CFXCircle
  uint8_t type = 0;    // the CFXCircle draw type
  uint8_t red = 255;
  uint8_t green = 255;
  uint8_t blue = 255;
  uint16_t tile = 0;  // the second frame of the blend types
  uint16_t sound = 0;
  uint8_t fType = 0;  // the CFXCircle post-pass; 0 the type's own
};
