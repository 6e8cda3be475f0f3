// Dice and percentage arithmetic of the rules.
#include <gtest/gtest.h>

#include <climits>

#include "framework/Random.h"
#include "platform/Headless.h"
#include "world/Dice.h"

namespace {

// The local time is fixed before SeedRandom, so that a seed taken from the clock is the same on
// each run. Hits are counted by adding up the results, which relies on PercentChance giving 0 or
// 1. The two ends must be exact: 0 never hits and 100 hits on all 2000 rolls.
TEST(DiceTest, PercentChanceAtItsEnds) {
  plat::headless::Reset();
  plat::LocalTime t;
  t.second = 17;
  t.millisecond = 321;
  plat::headless::SetLocalTime(t);
  SeedRandom();
  int hits[3] = {0, 0, 0};
  constexpr int kRolls = 2000;
  for (int i = 0; i < kRolls; ++i) {
    hits[0] += PercentChance(0);
    hits[1] += PercentChance(100);
    hits[2] += PercentChance(50);
  }
  EXPECT_EQ(hits[0], 0);
  EXPECT_EQ(hits[1], kRolls);
  // Integer division makes the bounds 666 and 1333, both excluded, around an expected 1000. That
  // is wide enough for chance but catches a badly skewed roll.
  EXPECT_GT(hits[2], kRolls / 3);
  EXPECT_LT(hits[2], kRolls * 2 / 3);
}

// Each row holds a call already evaluated and the value it must give. DiceAverage(2, 6, 1) is 2 x
// 3 + 1 = 7, and a negative bonus is not raised to 0. PercentOfMin1 expects one less where the
// percentage is whole: 50 percent of 200 gives 99, not 100.
TEST(DiceTest, Arithmetic) {
  const struct {
    const char* what;
    int result, expected;
  } cases[] = {
      {"DiceAverage(3, 1, 0): half a side is raised to 1", DiceAverage(3, 1, 0), 3},
      {"DiceAverage(2, 6, 1)", DiceAverage(2, 6, 1), 7},
      {"DiceAverage(0, 6, -2)", DiceAverage(0, 6, -2), -2},
      {"ApproxDistance(4, 3)", ApproxDistance(4, 3), 5},
      {"ApproxDistance(3, 4)", ApproxDistance(3, 4), 5},
      {"ApproxDistance(5, 1)", ApproxDistance(5, 1), 5},
      {"ApproxDistance(0, 0)", ApproxDistance(0, 0), 0},
      {"GetPercent(-1, 10)", GetPercent(-1, 10), 0},
      {"GetPercent(10, -1)", GetPercent(10, -1), 0},
      {"GetPercent(5, 0): no maximum", GetPercent(5, 0), 0},
      {"GetPercent(0, 0)", GetPercent(0, 0), 0},
      {"GetPercent(49, 100)", GetPercent(49, 100), 49},
      {"GetPercent(1, 3)", GetPercent(1, 3), 33},
      {"GetPercent(30, 10)", GetPercent(30, 10), 300},
      {"GetPercent(INT_MAX, 1) keeps to the int range", GetPercent(INT_MAX, 1), INT_MAX},
      {"PercentOfMin1(10, 5): 0.5 is raised to 1", PercentOfMin1(10, 5), 1},
      {"PercentOfMin1(200, 50)", PercentOfMin1(200, 50), 99},
      {"PercentOfMin1(65535, 200)", PercentOfMin1(65535, 200), 131069},
      {"PercentOfMin1(100, -50)", PercentOfMin1(100, -50), 1},
      {"CountGrowingSteps(-1, 1)", CountGrowingSteps(-1, 1.0f), 0},
      {"CountGrowingSteps(0, 1)", CountGrowingSteps(0, 1.0f), 1},
      // Steps 2, 3, 4: the sum passes 5 at the third.
      {"CountGrowingSteps(5, 1)", CountGrowingSteps(5, 1.0f), 3},
      {"CountGrowingSteps(9, 1): a sum equal to the total is not past it",
       CountGrowingSteps(9, 1.0f), 4},
      // Steps of 0.2, 0.3 ... truncate to 0 and count as 1 until 1.0 at the ninth.
      {"CountGrowingSteps(8, 0.1)", CountGrowingSteps(8, 0.1f), 9},
      // 0.7 x 10 is 7 in float arithmetic (6.99... in double): steps 1, 2, 2, 3, 4, 4, 5, 6, 7.
      {"CountGrowingSteps(33, 0.7)", CountGrowingSteps(33, 0.7f), 9},
      {"CountGrowingSteps(32767, 0)", CountGrowingSteps(32767, 0.0f), 32768},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

// The value is compared with a range, not a number: "==" means inside it, ends included, and ">"
// means above 20. ">=" holds from the top end up, so 15 fails and 20 passes. No operator acts as
// "==", while an unknown or empty one gives -1, apart from the answers 0 and 1.
TEST(DiceTest, CompareByOperator) {
  // The range is 10..20.
  const struct {
    const char* op;
    int value, expected;
  } cases[] = {
      {nullptr, 10, 1}, {nullptr, 21, 0}, {"==", 20, 1},  {"==", 9, 0},  {"!=", 15, 0},
      {"!=", 9, 1},     {"!=", 21, 1},    {">", 20, 0},   {">", 21, 1},  {"<", 10, 0},
      {"<", 9, 1},      {">=", 15, 0},    {">=", 20, 1},  {"<=", 15, 0}, {"<=", 10, 1},
      {"=>", 15, -1},   {"", 15, -1},     {"<>", 15, -1},
  };
  // A null operator is printed as "(none)", since a null char pointer must not be streamed.
  for (const auto& c : cases)
    EXPECT_EQ(CompareByOp(c.value, c.op, 10, 20), c.expected)
        << (c.op ? c.op : "(none)") << " " << c.value;
}

}  // namespace
