// The marks the tile overlay effect puts on a copy of a frame: borders,
// diagonals, small centre crosses in fixed colours, or a blend frame laid
// over it.
#pragma once

#include <cstdint>

#include "display/FXParams.h"
#include "framework/BArray.h"

// Mark types.
constexpr uint16_t kOLFXBorder = 1;
constexpr uint16_t kOLFXBorderDiagonals = 2;
constexpr uint16_t kOLFXCrossColor = 3;  // the parameter colour
constexpr uint16_t kOLFXCrossRed = 4;
constexpr uint16_t kOLFXCrossGreen = 5;
constexpr uint16_t kOLFXCrossBlue = 6;
constexpr uint16_t kOLFXBlend = 7;
constexpr uint16_t kOLFXCrossGrey = 8;
constexpr uint16_t kOLFXCrossDarkGrey = 9;
constexpr uint16_t kOLFXCrossNearBlack = 10;
constexpr uint16_t kOLFXCrossBlack = 11;

// Marks frame (a 4-byte image holding the copy of the source frame) by type;
// other types leave it as it is. blend is the frame laid over it by the blend
// type (frame-sized). grey carries the border colour across the frames of one
// tile: with the contrast flag a border over a frame already white at both
// test pixels turns grey, and stays grey for the tile's later frames.
// 0 for the blend type without parameters or blend frame.
int MarkOLFXFrame(CBArray* frame, uint16_t type, const CTileOLFXParams* params,
                  const uint8_t* blend, bool* grey);
