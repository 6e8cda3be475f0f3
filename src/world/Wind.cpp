// The wind: it may turn every other world turn, and sometimes falls calm.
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
