// CBArray lines and the sweep fills that start from a line.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "framework/BArray.h"

namespace {

// Steps the major coordinate a1..a2 (ends ordered) and calls cell(major, minor)
// once per step. The minor coordinate is accumulated in extended precision
// and cut towards zero after the shift and the rounding term; a value that
// cannot be a cell comes out as -1.
template <class Cell>
void WalkLine(int a1, int m1, int a2, int m2, int rounding, float offset, Cell&& cell) {
  if (a2 < a1) {
    std::swap(a1, a2);
    std::swap(m1, m2);
  }
  const long double slope = a2 == a1 ? 0.0L : (long double)(m2 - m1) / (a2 - a1);
  const float shift = float(slope) * offset;
  const long double round = rounding == 1 ? 0.0L : 0.5L;
  long double minor = m1;
  for (int a = a1; a <= a2; ++a) {
    long double v = std::trunc(minor + shift + round);
    cell(a, v >= 0 && v <= INT_MAX ? int(v) : -1);
    minor += slope;
  }
}

}  // namespace

int CBArray::DrawLine(const void* value, int x1, int y1, int x2, int y2) {
  return DrawLineRounding(value, x1, y1, x2, y2, 0);
}

int CBArray::DrawLineRounding(const void* value, int x1, int y1, int x2, int y2, int rounding) {
  return DrawLineOffset(value, x1, y1, x2, y2, rounding, 0.0f);
}

int CBArray::DrawLineOffset(const void* value, int x1, int y1, int x2, int y2, int rounding,
                            float offset) {
  if (!value || !Inside(x1, y1) || !Inside(x2, y2)) return 0;
  // A shifted line leaves the box of its ends: every cell is clipped.
  if (std::abs(x2 - x1) < std::abs(y2 - y1))
    WalkLine(y1, x1, y2, x2, rounding, offset, [&](int y, int x) {
      if (Inside(x, y)) Put(value, x, y);
    });
  else
    WalkLine(x1, y1, x2, y2, rounding, offset, [&](int x, int y) {
      if (Inside(x, y)) Put(value, x, y);
    });
  return 1;
}

// From a line cell towards (dx, dy), up to the edge or the first stop-value cell.
void CBArray::Sweep(const void* value, const void* stop, int x, int y, int dx, int dy) {
  if (!Inside(x, y)) return;
  Put(value, x, y);
  for (;;) {
    x += dx;
    y += dy;
    if (!Inside(x, y) || Equals(x, y, stop)) return;
    Put(value, x, y);
  }
}

int CBArray::VFillFromLine(const void* value, const void* stop, int x1, int y1, int x2, int y2,
                           int up, int rounding) {
  if (!value || !stop || !Inside(x1, y1) || !Inside(x2, y2)) return 0;
  WalkLine(x1, y1, x2, y2, rounding, 0.0f,
           [&](int x, int y) { Sweep(value, stop, x, y, 0, up ? -1 : 1); });
  return 1;
}

int CBArray::HFillFromLine(const void* value, const void* stop, int x1, int y1, int x2, int y2,
                           int left, int rounding) {
  if (!value || !stop || !Inside(x1, y1) || !Inside(x2, y2)) return 0;
  WalkLine(y1, x1, y2, x2, rounding, 0.0f,
           [&](int y, int x) { Sweep(value, stop, x, y, left ? -1 : 1, 0); });
  return 1;
}

int CBArray::HFillFromVLine(const void* value, const void* stop, int x, int y1, int y2, int mode) {
  if (!value || !stop || !Inside(x, y1) || !Inside(x, y2)) return 0;
  if (y2 < y1) std::swap(y1, y2);
  if (mode != 1)
    for (int y = y1; y <= y2; ++y) Sweep(value, stop, x, y, 1, 0);
  if (mode == 1 || mode == 2)
    for (int y = y1; y <= y2; ++y) Sweep(value, stop, x, y, -1, 0);
  return 1;
}
