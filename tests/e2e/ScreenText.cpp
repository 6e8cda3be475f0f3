/*
 * Reads text back out of a picture by exact pixel match. The constructor draws characters 32 to
 * 126 in a display's font on a scratch window, in the display's colours and again with them
 * swapped, and files each drawn cell in glyphs_ under its pixels. Rows then cuts a shot into cells
 * of the same size, starting at left_, top_, and looks each one up, so a single differing pixel
 * leaves a cell unread.
 */
#include "ScreenText.h"

#include <algorithm>

#include "platform/Platform.h"

namespace e2e {

namespace {

intptr_t NullProc(plat::WindowId, uint32_t, uintptr_t, intptr_t) { return 0; }

uint32_t Rgb(TextColor c) { return uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue; }

// Stands for a cell that shows no character: the caret, or what is not text.
constexpr char kNoCharacter = '\x01';

}  // namespace

ScreenText::ScreenText(const TextDisplay& display, int left, int top)
    : left_(left), top_(top), columns_(display.GetColumns()), rows_(display.GetRows()) {
  int16_t width = 0, height = 0;
  display.GetCellSize(&width, &height);
  cellWidth_ = width;
  cellHeight_ = height;
  const plat::FontId font = display.GetCreatedFont() ? display.GetCreatedFont()
                                                     : plat::GetStockFont(display.GetStockFontId());
  const uint32_t text = Rgb(display.GetTextColor()), back = Rgb(display.GetBackgroundColor());
  // In rows of a few, so that the window stays within its largest side at large sizes too; the
  // swapped ones below the plain.
  const int count = 127 - 32, perRow = 32, lines = (count + perRow - 1) / perRow;
  plat::WindowId scratch = plat::CreateWindow("glyphs", perRow * cellWidth_,
                                              2 * lines * cellHeight_, false, false, NullProc);
  plat::ValidateWindow(scratch);  // it must not ask for paint messages
  std::string all;
  for (int c = 32; c < 127; ++c) all.push_back(char(c));
  for (int line = 0; line < lines; ++line) {
    const int first = line * perRow, n = std::min(perRow, count - first);
    plat::DrawText(scratch, font, 0, line * cellHeight_, all.data() + first, n, text, back);
    plat::DrawText(scratch, font, 0, (lines + line) * cellHeight_, all.data() + first, n, back,
                   text);
  }
  const plat::headless::Frame drawn = plat::headless::ReadFrame(scratch);
  for (int i = 0; i < count; ++i)
    for (int swapped = 0; swapped < 2; ++swapped)
      glyphs_.emplace(
          Cell(drawn, i % perRow * cellWidth_, (swapped * lines + i / perRow) * cellHeight_),
          char(32 + i));
}

// Pixels beyond the picture count as 0, so a key has the full cell size even where the display
// reaches past the edge.
std::vector<uint32_t> ScreenText::Cell(const plat::headless::Frame& picture, int x, int y) const {
  std::vector<uint32_t> pixels;
  for (int py = y; py < y + cellHeight_; ++py)
    for (int px = x; px < x + cellWidth_; ++px)
      pixels.push_back(px < picture.width && py < picture.height ? picture.At(px, py) : 0);
  return pixels;
}

std::vector<std::string> ScreenText::Rows(const plat::headless::Frame& shot) const {
  std::vector<std::string> rows;
  for (int row = 0; row < rows_; ++row) {
    std::string text;
    for (int column = 0; column < columns_; ++column) {
      auto found = glyphs_.find(Cell(shot, left_ + column * cellWidth_, top_ + row * cellHeight_));
      text.push_back(found == glyphs_.end() ? kNoCharacter : found->second);
    }
    // Trimming comes before the '?' is put in, so a real '?' at the end of a row stays. For a
    // blank row find_last_not_of gives npos, and npos + 1 wraps to 0, which erases it all.
    text.erase(text.find_last_not_of(std::string(" ") + kNoCharacter) + 1);
    for (char& c : text)
      if (c == kNoCharacter) c = '?';
    rows.push_back(text);
  }
  return rows;
}

}  // namespace e2e
