#include "data/rules/Dice.h"

#include <cstdint>

#include "framework/Print.h"
#include "framework/Random.h"

namespace {
constexpr int kMaxDice = 50;
}  // namespace

int DiceRoll(int count, int sides, int base) {
  if (count > kMaxDice) {
    PrintLine("ERROR (DiceRoll): Amount %d > max of %d", count, kMaxDice);
    return 0;
  }
  if (sides == 0 && count > 0) {
    PrintLine("ERROR (DiceRoll): Type %d > min of 1 when amount < 1", sides);
    return 0;
  }
  // A bonus near the int range plus the rolls keeps the low bits rather than overflowing.
  int64_t result = base;
  for (int i = 0; i < count; ++i) result += RandomInt(1, sides);
  return int(result);
}

int PercentChance(int percent) { return RandomInt(1, 100) <= percent ? 1 : 0; }
