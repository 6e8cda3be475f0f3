// Generators of map cells: rings of growing radius around a centre, and a
// straight line in one of the four directions. They only compute positions;
// callers clip and test every cell (cells may be negative).
#pragma once

#include <cstdint>

class CRingIterator {
 public:
  CRingIterator() = default;
  // The side is not reset: a new walk takes a new iterator.
  int Init(uint8_t firstRadius, uint8_t maxRadius);
  void SetCenter(int16_t x, int16_t y);
  void StartSide();
  // 1 with a cell at the out distance, 2 for a skipped position, 3 when the
  // side is done.
  int NextOnSide(uint8_t* distance);
  // 1 with the next cell, 3 when every ring up to the maximum radius is done.
  int Next(int16_t* x, int16_t* y);
  uint8_t GetRadius() const { return uint8_t(radius_); }
  void GetCenter(int16_t* x, int16_t* y) const;

 private:
  int8_t radius_ = 0;
  int8_t run_ = 0;
  int8_t sidePos_ = 0;
  uint8_t side_ = 0;
  int16_t centerX_ = 0;
  int16_t centerY_ = 0;
  int8_t maxRadius_ = 0;
};

class CLineIterator {
 public:
  CLineIterator() = default;
  // Direction 0 north, 1 east, 2 south, 3 west. The step is not reset.
  int Init(uint8_t direction, int16_t length);
  void SetStart(int16_t x, int16_t y);
  // 1 with the next cell (the start first), 2 after length cells, 0 for a
  // direction above 3.
  int Next(int16_t* x, int16_t* y);

 private:
  uint8_t direction_ = 0;
  int16_t length_ = 0;
  int16_t step_ = 0;
  int16_t startX_ = 0;
  int16_t startY_ = 0;
};
