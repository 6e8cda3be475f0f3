/*
 * Checks how CLineScan takes numbers, words and quoted text from one line, in its default mode and
 * in kFormatted mode. The modes differ in what counts as a blank and in what a failed read does to
 * the rest of the line. Short and Held differ in how they fit a number that is too large for its
 * target.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/LineScan.h"

namespace {

// A number that is not there: the line grammars read on from where they were,
// formatted input reads nothing more from the line.
TEST(LineScanTest, FailedReadConsumesNothingOrEndsTheLine) {
  CLineScan scan(" x 7");
  long value = 0;
  EXPECT_FALSE(scan.Number(&value));
  EXPECT_EQ(scan.Word(), "x");
  EXPECT_TRUE(scan.Number(&value));
  EXPECT_EQ(value, 7);

  CLineScan formatted(" x 7 \"name\"", CLineScan::kFormatted);
  EXPECT_FALSE(formatted.Number(&value));
  std::string word = "kept";
  EXPECT_FALSE(formatted.Word(&word));
  EXPECT_FALSE(formatted.Quoted(&word));
  EXPECT_EQ(word, "kept");
}

TEST(LineScanTest, BlanksOfEachMode) {
  long value = 0;
  // A vertical tab is a blank in formatted mode only, so here the number is not reached.
  EXPECT_FALSE(CLineScan("\v5").Number(&value));
  EXPECT_TRUE(CLineScan("\v5", CLineScan::kFormatted).Number(&value));
  EXPECT_EQ(value, 5);
}

TEST(LineScanTest, ShortKeepsTheLowBits) {
  CLineScan scan("-1 -1 -1 70000");
  uint16_t u = 0;
  int16_t s = 0;
  uint8_t b = 0;
  int wide = 0;
  // The && runs the reads from left to right, each taking the next number.
  ASSERT_TRUE(scan.Short(&u) && scan.Short(&s) && scan.Short(&b) && scan.Short(&wide));
  EXPECT_EQ(u, 65535);
  EXPECT_EQ(s, -1);
  EXPECT_EQ(b, 255);
  // The cut to 16 bits applies even to an int target: 70000 becomes 4464.
  EXPECT_EQ(wide, 70000 - 65536);
}

TEST(LineScanTest, HeldTakesTheNearerEndOfTheField) {
  CLineScan scan("70000 -70000 -1 300 99999999999999 7", CLineScan::kFormatted);
  int16_t high = 0, low = 0;
  uint16_t unsignedLow = 5;
  uint8_t byte = 0;
  int wide = 0;
  int16_t plain = 0;
  ASSERT_TRUE(scan.Held(&high) && scan.Held(&low) && scan.Held(&unsignedLow) && scan.Held(&byte) &&
              scan.Held(&wide) && scan.Held(&plain));
  EXPECT_EQ(high, 32767);
  EXPECT_EQ(low, -32768);
  EXPECT_EQ(unsignedLow, 0);
  EXPECT_EQ(byte, 255);
  EXPECT_EQ(wide, 2147483647);
  EXPECT_EQ(plain, 7);
  // The line is used up, so the read fails and the target keeps its 7.
  EXPECT_FALSE(scan.Held(&plain));
  EXPECT_EQ(plain, 7);
}

TEST(LineScanTest, TextOrNone) {
  EXPECT_EQ(TextOrNone(""), nullptr);
  EXPECT_EQ(TextOrNone("<NULL>"), nullptr);
  const std::string sword = "Sword";
  // The result points into the caller's string, which therefore has to outlive it.
  EXPECT_EQ(TextOrNone(sword), sword.c_str());
}

}  // namespace
