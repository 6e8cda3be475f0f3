// Fitting a console to the window and changing its size.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "framework/TextDisplay.h"

int TextDisplay::AutoTextSize(int widthLimit, int heightLimit) {
  if (widthLimit < 0 || heightLimit < 0) return 0;
  int width = 0, height = 0;
  if (!plat::GetClientSize(window_, &width, &height)) {
    ErrorLine("ERROR (AutoTextSize): Could not get screen size");
    return 0;
  }
  if (widthLimit && widthLimit < width) width = widthLimit;
  if (heightLimit && heightLimit < height) height = heightLimit;
  if (cellWidth_ == 0 || cellHeight_ == 0) {
    ErrorLine("ERROR (AutoTextSize): Font size is 0");
    return 0;
  }
  // The room from the origin, in 64 bits: from an origin far outside the window it passes int.
  // None at all keeps the size.
  auto fits = [](long long room, int cell, int most) {
    return int(std::max(0LL, std::min<long long>(room / cell, most)));
  };
  const int columns = fits((long long)width - left_, cellWidth_, maxColumns_);
  const int rows = fits((long long)height - top_, cellHeight_, maxRows_);
  return Resize(columns, rows);
}

int TextDisplay::Resize(int columns, int rows) {
  if (columns <= 0) columns = columns_;
  if (rows <= 0) rows = rows_;
  if (columns <= 0 || rows <= 0) return 0;
  CatchUp();
  int lines = std::max(ringLines_, rows);
  if (long(columns) * lines > kMaxRingSize) {
    char line[128];
    std::snprintf(line, sizeof line,
                  "ERROR (TextDisplay::Resize): Buffer too large: %d lines x %d columns", lines,
                  columns);
    ErrorLine(line);
    return 0;
  }
  if (columns != columns_ || lines != ringLines_) {
    // Every retained line keeps its start in the new line length.
    int needed = columns * lines;
    std::unique_ptr<char[]> ring(new (std::nothrow) char[size_t(std::max(needed, 1))]);
    if (!ring) return 0;
    std::memset(ring.get(), ' ', size_t(needed));
    int keep = std::min(columns_, columns);
    for (int i = 0; ring_ && i < ringLines_; ++i)
      std::memcpy(ring.get() + i * columns, Line(i), size_t(keep));
    ring_ = std::move(ring);
    ringLines_ = lines;
    ringSize_ = needed;
    columns_ = columns;
    margin_ = std::min(margin_, columns_ - 1);
    cursorColumn_ = std::min(cursorColumn_, columns_);
  }
  if (rows != rows_) {
    if (rows > rows_ && rows_ < linesUsed_)
      cursorRow_ = std::min(rows, linesUsed_) - 1;
    else if (rows < rows_ && rows < linesUsed_)
      cursorRow_ = rows - 1;
    rows_ = rows;
    cursorRow_ = std::min(cursorRow_, rows_ - 1);
  }
  UpdateCaretPos();
  return 1;
}
