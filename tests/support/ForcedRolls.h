// Rolls forced by seeding the one generator: the seeds that the local time can give are tried
// until the next rolls of 1..100 pass a test.
#pragma once

#include <functional>
#include <vector>

namespace worldtest {

void Seed(int second, int millisecond);
// Seeds so that the next count rolls of 1..100 pass the test; false when no seed does.
bool SeedSoThat(int count, const std::function<bool(const std::vector<int>&)>& test);
bool NextRollIs(int roll);
// Seeds so that the draws the probe makes of the generator pass it (the probe makes the same
// draws as the rule to come: a save of 1..100, then dice ...); false when no seed does.
bool SeedWhere(const std::function<bool()>& probe);

}  // namespace worldtest
