// Fitting a console to the window and changing its size.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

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
    int needed = columns * lines;
    std::unique_ptr<char[]> ring(new (std::nothrow) char[size_t(std::max(needed, 1))]);
    if (!ring) return 0;
    std::memset(ring.get(), ' ', size_t(needed));
    if (ring_ && columns < columns_) {
      Rewrap(ring.get(), columns, lines);
    } else {
      // Every retained line keeps its place; it fits the new line length whole.
      for (int i = 0; ring_ && i < ringLines_; ++i)
        std::memcpy(ring.get() + i * columns, Line(i), size_t(columns_));
    }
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

// Every retained line, oldest first, is wrapped again at the narrower width into the new ring
// from its first line on, so that nothing written is cut; when the pieces outnumber the ring's
// lines the oldest go.
void TextDisplay::Rewrap(char* ring, int columns, int lines) {
  ResetScrollBack();
  const int count = wrapped_ ? ringLines_ : std::max(currentLine_ + 1, highWater_);
  const int oldest = wrapped_ ? (currentLine_ + 1) % ringLines_ : 0;
  std::vector<std::string> rows;
  size_t cursorRow = 0;
  int cursorColumn = 0;
  for (int k = 0; k < count; ++k) {
    const int line = (oldest + k) % ringLines_;
    const char* text = Line(line);
    int n = columns_;
    while (n > 0 && text[n - 1] == ' ') --n;
    const bool current = line == currentLine_;
    if (current) n = std::max(n, cursorColumn_);
    int at = 0;
    do {
      const int take = n - at > columns ? RowPiece(text + at, n - at, columns, true) : n - at;
      if (current && (cursorColumn_ >= at && (cursorColumn_ < at + take || at + take == n))) {
        cursorRow = rows.size();
        cursorColumn = cursorColumn_ - at;
      }
      rows.emplace_back(text + at, size_t(take));
      at += take;
    } while (at < n);
  }
  size_t first = rows.size() > size_t(lines) ? rows.size() - size_t(lines) : 0;
  first = std::min(first, cursorRow);
  const size_t kept = std::min(rows.size() - first, size_t(lines));
  for (size_t i = 0; i < kept; ++i)
    std::memcpy(ring + i * size_t(columns), rows[first + i].data(), rows[first + i].size());
  currentLine_ = viewLine_ = int(cursorRow - first);
  linesUsed_ = currentLine_ + 1;
  highWater_ = int(kept) > linesUsed_ ? int(kept) : 0;
  wrapped_ = false;
  cursorColumn_ = cursorColumn;
  cursorRow_ = std::min(currentLine_, rows_ - 1);
}
