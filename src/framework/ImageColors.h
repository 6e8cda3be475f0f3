// Whole-image operations on 4-byte-cell CBArray images (blue, green, red, 0):
// colour scaling and shifting, greyscale, filled discs. They print their own
// ERROR lines.
#pragma once

#include <cstdint>

#include "framework/BArray.h"

// Per-channel values in cell byte order: blue, green, red, 0.
int CBAMakeAdjustValues(float* out, float red, float green, float blue);
// Each byte b of every cell but the key colour becomes b x value (mode 1) or
// b + value (any other mode), cut towards zero and held to 0..255.
int CBAAdjustAllColors(CBArray* grid, int mode, const float* values, const void* key);
// The same, each result held to limit..255 (limits optional, one per byte).
int CBAAdjustAllColorsEx(CBArray* grid, int mode, const float* values, const void* key,
                         const uint8_t* limits);
// Bytes of weight 0 or more become their weighted mean; cells whose
// weighted bytes all equal the key byte are left alone, and a mean equal to
// the key byte becomes key + 1.
int CBASetGreyscale(CBArray* grid, const float* weights, uint8_t key);
int CBAFillWhiteCircle(CBArray* grid);
// A disc (or a capsule along the longer side) of the two half-sizes.
int CBAFillCircle(CBArray* grid, const void* value, int halfWidth, int halfHeight);
