/*
 * Tries the 60 x 1000 pairs of second and millisecond in rising order and keeps the first whose
 * draws pass.
 */
#include "ForcedRolls.h"

#include "framework/Random.h"
#include "platform/Headless.h"

namespace worldtest {

void Seed(int second, int millisecond) {
  plat::LocalTime t;
  t.second = second;
  t.millisecond = millisecond;
  plat::headless::SetLocalTime(t);
  SeedRandom();
}

bool SeedWhere(const std::function<bool()>& probe) {
  for (int second = 0; second < 60; ++second)
    for (int millisecond = 0; millisecond < 1000; ++millisecond) {
      Seed(second, millisecond);
      if (!probe()) continue;
      // The probe has used up draws of this seed, so it is set again: the rule under test then
      // gets the very draws the probe accepted.
      Seed(second, millisecond);
      return true;
    }
  return false;
}

bool SeedSoThat(int count, const std::function<bool(const std::vector<int>&)>& test) {
  return SeedWhere([&] {
    std::vector<int> rolls(size_t(count), 0);
    for (int& roll : rolls) roll = RandomInt(1, 100);
    return test(rolls);
  });
}

bool NextRollIs(int roll) {
  return SeedSoThat(1, [roll](const std::vector<int>& rolls) { return rolls[0] == roll; });
}

}  // namespace worldtest
