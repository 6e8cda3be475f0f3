/*
 * Subtracts in 64 bits, so no 32-bit damage can overflow before the clamp.
 */
#include "world/combat/HitPoints.h"

#include <algorithm>

int16_t LowerHitPoints(int16_t& hp, int32_t damage) {
  const int64_t left = int64_t(hp) - damage;
  hp = int16_t(std::clamp<int64_t>(left, INT16_MIN, INT16_MAX));
  return hp;
}
