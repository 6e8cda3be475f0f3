// The picture of one standard FX draw, built from the frame a view cell
// shows: white or coloured grounds, crosses, dots and blends with a second
// frame, each optionally followed by a pass that cuts the frame's shape out
// of the picture or lays it on top.
#pragma once

#include <cstdint>

#include "framework/BArray.h"

// Pixels whose blue, green and red are all 0 are black (transparent).
inline bool IsBlackPixel(const uint8_t* pixel) { return !pixel[0] && !pixel[1] && !pixel[2]; }

// Draw types 1..8; post-passes 2 silhouette, 3 black-out, 4 frame on top.
constexpr uint8_t kFXPassSilhouette = 2;
constexpr uint8_t kFXPassBlackOut = 3;
constexpr uint8_t kFXPassOnTop = 4;

// Builds the picture of the type into work, a 4-byte image of the frames'
// size; source and second are frame buffers of that size (second may be
// null except for types 6-8). A non-zero fType replaces the type's own
// post-pass. color is a pixel (blue, green, red, spare). 0 for a type
// outside 1..8, a missing second frame or a work image of another form.
int ComposeFXCircleImage(CBArray* work, const uint8_t* source, const uint8_t* second, uint8_t type,
                         uint8_t fType, const uint8_t* color);
