// Editing primitives of the line editor. Positions run along the text as it
// was typed: after the last column of a line comes the margin of the next
// ring line.
#include <algorithm>
#include <cstring>

#include "framework/TextDisplay.h"

int TextDisplay::EraseBack(int n) {
  if (!ring_) return 1;
  bool repaint = scrollOffset_ != 0;
  if (repaint) ResetScrollBack();
  int from = std::max(cursorColumn_ - std::max(n, 0), margin_);
  int to = std::min(cursorColumn_, columns_ - 1);
  if (to >= from) std::memset(Line(currentLine_) + from, ' ', size_t(to - from + 1));
  cursorColumn_ = std::min(from, cursorColumn_);
  UpdateCaretPos();
  return repaint ? Redraw() : RedrawRows(cursorRow_, cursorRow_);
}

int TextDisplay::MoveBack(int n, int keep) {
  if (!ring_) return 1;
  bool repaint = scrollOffset_ != 0;
  if (repaint) ResetScrollBack();
  for (int i = 0; i < n; ++i) {
    if (cursorColumn_ > margin_) {
      --cursorColumn_;
    } else {
      if (!wrapped_ && currentLine_ == 0) break;  // nothing was typed before this
      currentLine_ = currentLine_ == 0 ? ringLines_ - 1 : currentLine_ - 1;
      viewLine_ = currentLine_;
      if (!wrapped_ && linesUsed_ > 1) --linesUsed_;
      if (linesUsed_ < rows_ && cursorRow_ > 0) --cursorRow_;
      cursorColumn_ = columns_ - 1;
      repaint = true;
    }
    if (!keep) Line(currentLine_)[cursorColumn_] = ' ';
  }
  UpdateCaretPos();
  return repaint ? Redraw() : RedrawRows(cursorRow_, cursorRow_);
}

namespace {

// Visits n cells from (line, column) on, continuing at the margin of the
// following ring lines and going round at the ring's end.
template <typename Visit>
void ForCells(int n, int line, int column, int columns, int margin, int ringLines, Visit visit) {
  for (int i = 0; i < n; ++i) {
    if (column >= columns) {
      line = (line + 1) % ringLines;
      column = margin;
    }
    visit(i, line * columns + column);
    ++column;
  }
}

}  // namespace

int TextDisplay::BlankCells(int n) {
  if (!ring_) return 1;
  ForCells(n, currentLine_, cursorColumn_, columns_, margin_, ringLines_,
           [&](int, int cell) { ring_[size_t(cell)] = ' '; });
  return 1;
}

int TextDisplay::WriteCells(const char* text, int n) {
  if (!ring_ || !text) return 1;
  ForCells(n, currentLine_, cursorColumn_, columns_, margin_, ringLines_,
           [&](int i, int cell) { ring_[size_t(cell)] = text[i]; });
  return 1;
}

int TextDisplay::RedrawCells(int n) {
  if (!ring_) return 1;
  if (scrollOffset_ != 0) {
    ResetScrollBack();
    return Redraw();
  }
  if (n <= 0) return 1;
  int rowsTouched = 1;
  for (int rest = n - (columns_ - cursorColumn_); rest > 0; rest -= columns_ - margin_)
    ++rowsTouched;
  return RedrawRows(cursorRow_, cursorRow_ + rowsTouched - 1);
}
