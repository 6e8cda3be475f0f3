// The font of a text console: what main.cfg asks for and the built-in choices.
#pragma once

#include <cstdint>
#include <string>

// Flags of a font request.
constexpr uint8_t kFontBlankWidth = 1;  // the cell is as wide as the blank
constexpr uint8_t kFontAnyPitch = 2;    // a proportional face is accepted

// Platform stock fonts.
constexpr uint8_t kStockSystemFixed = 16;
constexpr uint8_t kStockAnsiFixed = 11;

struct TextFontSpec {
  uint8_t stockFont = 0;  // 0: none
  std::string faceName;   // empty: none
  uint8_t height = 0;     // pixels at size multiplier 1
  uint16_t weight = 0;    // 0: the platform default
  uint8_t flags = 0;
};

// Frees a font request made with new (null allowed).
void DeleteTextFontSpec(TextFontSpec* spec);
