// What the console's cells show in the window, and the scroll that uses it.
// The record holds the console's own drawing; a change of the window that
// anything else made inside the console forgets it. It is kept only with a
// font that draws every character in one cell, so that a cell's pixels follow
// from its character and colours alone.
#include <algorithm>

#include "framework/TextDisplay.h"

namespace {

uint32_t Rgb(TextColor c) { return uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue; }

constexpr uint64_t kKnown = uint64_t(1) << 56;
constexpr uint64_t kColours = (uint64_t(1) << 48) - 1;

uint64_t CellWord(char ch, uint32_t textRgb, uint32_t backRgb) {
  return kKnown | uint64_t(uint8_t(ch)) << 48 | uint64_t(textRgb & 0xFFFFFF) << 24 |
         (backRgb & 0xFFFFFF);
}
uint32_t TextOf(uint64_t cell) { return uint32_t(cell >> 24) & 0xFFFFFF; }
uint32_t BackOf(uint64_t cell) { return uint32_t(cell) & 0xFFFFFF; }

}  // namespace

bool TextDisplay::CheckShown() {
  ShownLayout layout{window_, Font(), left_, top_, columns_, rows_, cellWidth_, cellHeight_, 0, 0};
  plat::GetClientSize(window_, &layout.windowWidth, &layout.windowHeight);
  if (!(layout == shownLayout_)) {
    shownLayout_ = layout;
    plat::FontMetrics metrics;
    cellsAligned_ = cellWidth_ > 0 && cellHeight_ > 0 && columns_ > 0 && rows_ > 0 &&
                    plat::GetFontMetrics(layout.font, &metrics) &&
                    metrics.cellAdvance == cellWidth_ && metrics.height == cellHeight_;
    shown_.assign(cellsAligned_ ? size_t(rows_) * size_t(columns_) : 0, 0);
  } else if (cellsAligned_ && plat::ChangedSince(window_, shownChange_, left_, top_,
                                                 columns_ * cellWidth_, rows_ * cellHeight_)) {
    std::fill(shown_.begin(), shown_.end(), 0);
  }
  return cellsAligned_;
}

// Cells of a row only partly inside the window cannot be moved in whole.
bool TextDisplay::RowInWindow(int row) const {
  const long long y = (long long)top_ + (long long)row * cellHeight_;
  return y >= 0 && y + cellHeight_ <= shownLayout_.windowHeight;
}

void TextDisplay::NoteDrawn(const char* text, int x, int y, int n, uint32_t textRgb,
                            uint32_t backRgb) {
  const long long dx = (long long)x - left_, dy = (long long)y - top_;
  if (dx % cellWidth_ != 0 || dy % cellHeight_ != 0) {
    // Off the grid it may cover parts of any cell.
    std::fill(shown_.begin(), shown_.end(), 0);
  } else if (const long long row = dy / cellHeight_; row >= 0 && row < rows_) {
    const bool known = RowInWindow(int(row));
    for (long long i = 0, column = dx / cellWidth_; i < n; ++i, ++column)
      if (column >= 0 && column < columns_)
        shown_[size_t(row) * size_t(columns_) + size_t(column)] =
            known ? CellWord(text[i], textRgb, backRgb) : 0;
  }
  shownChange_ = plat::LastChange();
}

// Colours as DrawRowAttributed goes through them, swaps carrying on.
void TextDisplay::WantRow(int ringLine) {
  wanted_.resize(size_t(columns_));
  const char* text = Line(ringLine);
  for (int i = 0; i < columns_; ++i) {
    if (attributesOn_)
      if (uint8_t mark = AttributeAt(ringLine * columns_ + i)) SwapColors(mark);
    wanted_[size_t(i)] = CellWord(text[i], Rgb(text_), Rgb(background_));
  }
}

int TextDisplay::DrawChangedCells(int ringLine, int row) {
  const uint64_t* shown = &shown_[size_t(row) * size_t(columns_)];
  const uint64_t* want = wanted_.data();
  int ok = 1;
  for (int i = 0; i < columns_;) {
    int end = i + 1;
    if (shown[i] != want[i]) {
      while (end < columns_ && shown[end] != want[end] &&
             (want[end] & kColours) == (want[i] & kColours))
        ++end;
      if (!DrawTextIn(Line(ringLine) + i, left_ + i * cellWidth_, top_ + row * cellHeight_, end - i,
                      TextOf(want[i]), BackOf(want[i])))
        ok = 0;
    }
    i = end;
  }
  return ok;
}

// The same pixels as Redraw: a row that shows more of what the row below it
// shows than of its own is moved up first.
int TextDisplay::ScrollView() {
  if (!CheckShown()) return Redraw();
  int ok = 1;
  HideCaret();
  const int top = TopLine();
  const size_t columns = size_t(columns_);
  auto matching = [&](const uint64_t* cells) {
    int n = 0;
    for (size_t i = 0; i < columns; ++i) n += cells[i] == wanted_[i];
    return n;
  };
  for (int row = 0; row < rows_; ++row) {
    const int line = (top + row) % ringLines_;
    WantRow(line);
    uint64_t* here = &shown_[size_t(row) * columns];
    if (std::equal(here, here + columns, wanted_.begin())) continue;
    const uint64_t* below = here + columns;
    if (row + 1 < rows_ && RowInWindow(row) && RowInWindow(row + 1) &&
        matching(below) > matching(here)) {
      plat::ScrollRect(window_, left_, top_ + row * cellHeight_, columns_ * cellWidth_,
                       2 * cellHeight_, -cellHeight_);
      std::copy(below, below + columns, here);
      shownChange_ = plat::LastChange();
    }
    if (!DrawChangedCells(line, row)) ok = 0;
  }
  ShowCaret();
  return ok;
}
