/*
 * Small integer helpers that answer bad input with a fixed result.
 */
#include "framework/Arithmetic.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace {

template <class T>
int MoveItem(T* array, int size, uint16_t from, uint16_t to) {
  if (!array || from >= size || to >= size) return 0;
  if (from < to) {
    // Rotating the span left by one does the move: {a, b, c, d} from 1 to 3 gives {a, c, d, b}.
    std::rotate(array + from, array + from + 1, array + to + 1);
  } else if (to < from) {
    std::rotate(array + to, array + from, array + from + 1);
  }
  return 1;
}

}  // namespace

int RealToInt(double value) {
  // Only NaN differs from itself; clamp would let it through to an undefined cast.
  if (!(value == value)) return 0;
  return int(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

int CalcGCD(int a, int b) {
  if (a < 1 || b < 1) return 1;
  return std::gcd(a, b);
}

int MoveWordArrayItem(uint16_t* array, int size, uint16_t from, uint16_t to) {
  return MoveItem(array, size, from, to);
}

int MoveDWordArrayItem(uint32_t* array, int count, uint16_t from, uint16_t to) {
  return MoveItem(array, count, from, to);
}
