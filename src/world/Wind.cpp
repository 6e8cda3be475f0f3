// Wind against the vehicles it drives: windDir 0 no wind, 1-4 blowing toward north, east,
// south or west (the direction + 1), 5 calm.
#include "world/Game.h"

namespace {
constexpr uint8_t kWindCalm = 5;
}  // namespace

int CGame::IsWindBlocked(uint8_t wind, uint8_t direction) const {
  if (wind == 1 || wind == 3) return windDir == kWindCalm;
  if (wind == 2) return windDir == kWindCalm || windDir == direction + 1;
  return 0;
}

int CGame::GetWindSlowdown(uint8_t wind, uint8_t direction) const {
  return (wind == 1 || wind == 3) && windDir == direction + 1;
}
