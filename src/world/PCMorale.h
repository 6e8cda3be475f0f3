// The game-wide morale rules: how much of a character's morale one roll may spend.
#pragma once

#include <cstdint>

class CPCMorale {
 public:
  CPCMorale() = default;

  uint8_t maxPerUse = 5;
  uint8_t usePercent = 10;
};
