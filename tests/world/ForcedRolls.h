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

}  // namespace worldtest
