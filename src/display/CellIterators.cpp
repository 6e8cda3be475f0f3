#include "display/CellIterators.h"

#include <utility>

int CRingIterator::Init(uint8_t firstRadius, uint8_t maxRadius) {
  radius_ = int8_t(firstRadius);
  maxRadius_ = int8_t(maxRadius);
  StartSide();
  return 1;
}

void CRingIterator::SetCenter(int16_t x, int16_t y) {
  centerX_ = x;
  centerY_ = y;
}

void CRingIterator::GetCenter(int16_t* x, int16_t* y) const {
  if (x) *x = centerX_;
  if (y) *y = centerY_;
}

void CRingIterator::StartSide() {
  run_ = radius_;
  sidePos_ = int8_t(-radius_);
}

// The run value is |t| here; a position counts where the ring's distance
// v = R - |t| / 2 still reaches |t|, which rounds the square ring's corners.
int CRingIterator::NextOnSide(uint8_t* distance) {
  const int r = radius_, a = run_, t = sidePos_;
  if (t >= r) return 3;
  const int v = r - a / 2;
  run_ = int8_t(t < 0 ? a - 1 : a + 1);
  sidePos_ = int8_t(t + 1);
  if (v < a || v <= t) return 2;
  if (distance) *distance = uint8_t(v);
  return 1;
}

int CRingIterator::Next(int16_t* x, int16_t* y) {
  for (;;) {
    const int t = sidePos_;
    uint8_t v = 0;
    const int result = NextOnSide(&v);
    if (result == 2) continue;
    if (result == 3) {
      if (side_ < 3) {
        ++side_;
      } else if (radius_ < maxRadius_) {
        ++radius_;
        side_ = 0;
      } else {
        return 3;
      }
      StartSide();
      continue;
    }
    // Side 0 runs west to east along the north; each next side is turned a
    // quarter clockwise.
    int dx = t, dy = -int(v);
    for (int turn = 0; turn < side_; ++turn) {
      std::swap(dx, dy);
      dx = -dx;
    }
    if (x) *x = int16_t(centerX_ + dx);
    if (y) *y = int16_t(centerY_ + dy);
    return 1;
  }
}

int CLineIterator::Init(uint8_t direction, int16_t length) {
  direction_ = direction;
  length_ = length;
  return 1;
}

void CLineIterator::SetStart(int16_t x, int16_t y) {
  startX_ = x;
  startY_ = y;
}

int CLineIterator::Next(int16_t* x, int16_t* y) {
  if (step_ >= length_) return 2;
  static const int kDx[] = {0, 1, 0, -1}, kDy[] = {-1, 0, 1, 0};
  if (direction_ > 3) return 0;
  if (x) *x = int16_t(startX_ + kDx[direction_] * step_);
  if (y) *y = int16_t(startY_ + kDy[direction_] * step_);
  ++step_;
  return 1;
}
