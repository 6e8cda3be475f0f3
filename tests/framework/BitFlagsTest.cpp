#include <gtest/gtest.h>

#include "framework/BitFlags.h"

namespace {

TEST(BitFlagsTest, SetAndTest) {
  uint8_t flags = 0x81;
  SetFlagBits(flags, 0x06, 1);
  EXPECT_EQ(flags, 0x87);
  SetFlagBits(flags, 0x03, 0);
  EXPECT_EQ(flags, 0x84);
  EXPECT_EQ(TestFlagBits(flags, 0x04), 1);
  EXPECT_EQ(TestFlagBits(flags, 0x03), 0);
  // Only the low byte of the value counts.
  EXPECT_EQ(TestFlagBits(0x100, 0x100), 0);
  EXPECT_EQ(TestFlagBits(0x180, 0xFF), 1);
}

TEST(BitFlagsTest, MakeBitMask) {
  struct Case {
    int low, high;
    int expected;
  } cases[] = {{2, 4, 28}, {5, 9, 224}, {0, 7, 255}, {3, 3, 8}, {6, 3, 8}, {-2, 1, 3}, {0, -1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(MakeBitMask(c.low, c.high), c.expected) << c.low << "," << c.high;
}

}  // namespace
