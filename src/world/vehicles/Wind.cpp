// The wind: it may turn every other world turn, and sometimes falls calm; and what it does to
// the vehicles it drives. windDir 0 no wind, 1-4 blowing toward north, east, south or west (the
// direction + 1), 5 calm.
#include "framework/Random.h"
#include "world/Game.h"

namespace {
constexpr uint8_t kWindCalm = 5;
constexpr int kWindChangeChance = 25;
}  // namespace

void CGame::UpdateWind() {
  if (windCounter) {
    --windCounter;
    return;
  }
  windCounter = 1;
  if (RandomInt(1, 100) > kWindChangeChance) return;
  windDir = RandomInt(1, 100) <= WINDCALM ? kWindCalm : uint8_t(RandomInt(1, 4));
}

int CGame::IsWindBlocked(uint8_t wind, uint8_t direction) const {
  if (wind == 1 || wind == 3) return windDir == kWindCalm;
  if (wind == 2) return windDir == kWindCalm || windDir == direction + 1;
  return 0;
}

int CGame::GetWindSlowdown(uint8_t wind, uint8_t direction) const {
  return (wind == 1 || wind == 3) && windDir == direction + 1;
}
