// What the console's cells show in the window, and the scroll that uses it.
// The record holds the console's own drawing; a change of the window that
// anything else made inside the console forgets it. It is kept only with a
// font that draws every character in one cell, so that a cell's pixels follow
// from its character and colours alone. A scroll's drawing is held by the
// window until something draws into it or reads it, which the window tells.
#include <algorithm>
#include <string>
#include <utility>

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
char CharOf(uint64_t cell) { return char(uint8_t(cell >> 48)); }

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
  } else if (cellsAligned_ && heldScrolls_ == 0 &&
             plat::ChangedSince(window_, shownChange_, left_, top_, columns_ * cellWidth_,
                                rows_ * cellHeight_)) {
    // While the window holds a scroll nothing else can have drawn: it would have caught up.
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
void TextDisplay::WantRow(int ringLine, ShownCell* want) {
  const char* text = Line(ringLine);
  for (int i = 0; i < columns_; ++i) {
    if (attributesOn_)
      if (uint8_t mark = AttributeAt(ringLine * columns_ + i)) SwapColors(mark);
    want[i] = CellWord(text[i], Rgb(text_), Rgb(background_));
  }
}

// Runs of cells that differ and share their colours, each drawn at once; the
// characters are the ones the row was to show when it scrolled.
void TextDisplay::DrawChangedCells(int row) {
  const uint64_t* shown = &shown_[size_t(row) * size_t(columns_)];
  const uint64_t* want = &wanted_[size_t(row) * size_t(columns_)];
  std::string run;
  for (int i = 0; i < columns_;) {
    int end = i + 1;
    if (shown[i] != want[i]) {
      while (end < columns_ && shown[end] != want[end] &&
             (want[end] & kColours) == (want[i] & kColours))
        ++end;
      run.clear();
      for (int k = i; k < end; ++k) run += CharOf(want[k]);
      DrawTextIn(run.data(), left_ + i * cellWidth_, top_ + row * cellHeight_, end - i,
                 TextOf(want[i]), BackOf(want[i]));
    }
    i = end;
  }
}

// What a repaint would draw, the colour swaps carried on as it does, is taken
// now; the drawing of it waits in the window (DrawScrolled).
int TextDisplay::ScrollView() {
  if (!CheckShown()) return Redraw();
  const int top = TopLine();
  const size_t columns = size_t(columns_);
  wanted_.resize(size_t(rows_) * columns);
  for (int row = 0; row < rows_; ++row)
    WantRow((top + row) % ringLines_, &wanted_[size_t(row) * columns]);
  if (!plat::HoldDrawing(window_, &TextDisplay::DrawHeld, this)) return 0;
  ++heldScrolls_;
  return 1;
}

void TextDisplay::DrawHeld(void* display) { static_cast<TextDisplay*>(display)->DrawScrolled(); }

// When more rows show what the row that many lines above them is to show than
// show their own, the console's picture moves up in one block first, so that
// the scrolled lines leave only their own rows to draw.
void TextDisplay::DrawScrolled() {
  const int lines = std::exchange(heldScrolls_, 0);
  const size_t columns = size_t(columns_), offset = size_t(lines) * columns;
  if (lines < rows_ && RowInWindow(0) && RowInWindow(rows_ - 1)) {
    int moved = 0, kept = 0;
    for (size_t at = 0; at + offset < shown_.size(); at += columns) {
      moved += std::equal(&wanted_[at], &wanted_[at] + columns, &shown_[at + offset]);
      kept += std::equal(&wanted_[at], &wanted_[at] + columns, &shown_[at]);
    }
    if (moved > kept) {
      plat::ScrollRect(window_, left_, top_, columns_ * cellWidth_, rows_ * cellHeight_,
                       -lines * cellHeight_);
      std::copy(shown_.begin() + ptrdiff_t(offset), shown_.end(), shown_.begin());
      shownChange_ = plat::LastChange();
    }
  }
  for (int row = 0; row < rows_; ++row) DrawChangedCells(row);
}

void TextDisplay::CatchUp() {
  if (heldScrolls_ == 0) return;
  plat::CatchUpDrawing(window_, this);
  heldScrolls_ = 0;
}
