// The text a picture of the window shows where a text display sits: every cell matched against
// the glyphs of the display's font in its colours, plain or swapped.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/TextDisplay.h"
#include "platform/Headless.h"

namespace e2e {

class ScreenText {
 public:
  // The display gives the font, the colours and the size; its place is given.
  ScreenText(const TextDisplay& display, int left, int top);
  // Each row of the display's area, trailing blanks and the caret left out; a cell that shows
  // no character reads as '?'.
  std::vector<std::string> Rows(const plat::headless::Frame& shot) const;

 private:
  std::vector<uint32_t> Cell(const plat::headless::Frame& picture, int x, int y) const;

  int left_, top_, columns_, rows_;
  int cellWidth_ = 0, cellHeight_ = 0;
  std::map<std::vector<uint32_t>, char> glyphs_;
};

}  // namespace e2e
