#include "world/Dice.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Truncates toward zero; what lies beyond the int range keeps to its edge.
int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  return int(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

}  // namespace

int DiceAverage(int count, int sides, int bonus) {
  // Like DiceRoll, a sum beyond the int range keeps its low bits.
  return int(int64_t(bonus) + int64_t(count) * std::max(sides / 2, 1));
}

int ApproxDistance(int dx, int dy) { return int(int64_t(std::max(dx, dy)) + std::min(dx, dy) / 2); }

int GetPercent(int a, int b) {
  // A zero b would make the quotient infinite or not a number.
  if (a < 0 || b <= 0) return 0;
  return TruncateToInt(double(a) / double(b) * 100.0);
}

int PercentOfMin1(int32_t value, int32_t percent) {
  // The hundredth held in single precision lies just below it: 50 percent of 100 is 49.
  const float hundredth = 0.01f;
  return std::max(TruncateToInt(double(value) * double(percent) * double(hundredth)), 1);
}

int CountGrowingSteps(int16_t total, float factor) {
  int steps = 0;
  for (int sum = 0; sum <= total; ++steps) {
    const int k = steps + 1;
    // Multiplied in float, as the factor is (a double product may truncate one lower); the
    // byte keeps the low bits.
    const uint8_t step = uint8_t(TruncateToInt(factor * float(k + 1)) & 0xFF);
    sum += step ? step : 1;
  }
  return steps;
}

int CompareByOp(int value, const char* op, int lo, int hi) {
  if (!op || !std::strcmp(op, "==")) return lo <= value && value <= hi;
  if (!std::strcmp(op, "!=")) return value < lo || value > hi;
  if (!std::strcmp(op, ">")) return value > hi;
  if (!std::strcmp(op, "<")) return value < lo;
  if (!std::strcmp(op, ">=")) return value >= hi;
  if (!std::strcmp(op, "<=")) return value <= lo;
  return -1;
}
