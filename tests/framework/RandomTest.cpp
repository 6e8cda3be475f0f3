/*
 * Checks RandomInt as a repeatable generator: where a value matters, the test fixes the headless
 * clock, reseeds from it and compares with known draws. The generator state carries over from call
 * to call, so the order of rolls counts: after seed 58941 the first draw is 28675 and the second
 * 25796, whatever range was asked for.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "PrintCapture.h"
#include "framework/Debug.h"
#include "framework/Random.h"
#include "platform/Headless.h"

namespace {

// The seed is second x millisecond of the local time.
void SeedFromTime(int second, int millisecond) {
  // Reset comes before SetLocalTime so that it cannot undo the chosen time, and SeedRandom comes
  // last because it reads that clock.
  plat::headless::Reset();
  plat::LocalTime t;
  t.second = second;
  t.millisecond = millisecond;
  plat::headless::SetLocalTime(t);
  SeedRandom();
}

TEST(RandomTest, DrawsFollowTheGeneratorFromTheTimeSeed) {
  SeedFromTime(59, 999);  // state 58941
  // state * 214013 + 2531011 mod 2^32 gives 0xF003200C, 0x64C46E9F, 0x4B188EE6,
  // 0x51840A11, 0x3C7A0490, 0xC19ED113; each draw is bits 16-30 (bit 31 dropped).
  for (int expected : {28675, 25796, 19224, 20868, 15482, 16798}) {
    EXPECT_EQ(RandomInt(0, 32767), expected);
  }
}

TEST(RandomTest, ResultIsMinPlusDrawModuloSpan) {
  SeedFromTime(59, 999);
  EXPECT_EQ(RandomInt(10, 19), 10 + 28675 % 10);
  // 25796 = 7 x 3685 + 1, so the second draw gives -3 + 1 = -2.
  EXPECT_EQ(RandomInt(-3, 3), -3 + 25796 % 7);
  EXPECT_EQ(RandomInt(5, 5), 5);
}

TEST(RandomTest, WideSpanReachesOnlyItsFirst32768Values) {
  SeedFromTime(12, 345);
  for (int i = 0; i < 20000; ++i) {
    ASSERT_LE(RandomInt(0, 99999), 32767);
    ASSERT_LE(RandomInt(-100000, 100000), -100000 + 32767);
  }
}

TEST(RandomTest, FullIntRangeWorks) {
  SeedFromTime(59, 999);
  // The span here is 2^32, which no 32-bit integer holds; the draw must come through unreduced.
  EXPECT_EQ(RandomInt(INT_MIN, INT_MAX), INT_MIN + 28675);
  EXPECT_EQ(RandomInt(INT_MAX, INT_MAX), INT_MAX);
}

TEST(RandomTest, MaxBelowMinIsAnError) {
  testsupport::PrintCapture cap;
  EXPECT_EQ(RandomInt(5, 4), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR (RandomInt): Min 5 > Max 4"});
}

TEST(RandomTest, EachRollIsTracedOnlyWhileDebugIsOn) {
  SeedFromTime(59, 999);
  testsupport::PrintCapture cap;
  // This untraced roll still uses up the first draw, so the traced one below gets 25796 and gives
  // 1 + 2 = 3.
  RandomInt(1, 6);
  EXPECT_TRUE(cap.Lines().empty());
  ToggleDBG();
  const int value = RandomInt(1, 6);
  EXPECT_EQ(value, 1 + 25796 % 6);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"DBG: Modified random number = " + std::to_string(value)});
}

}  // namespace
