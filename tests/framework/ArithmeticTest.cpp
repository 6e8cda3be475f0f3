/*
 * Checks the greatest common divisor and the in-place move of one array element, for 16-bit and
 * 32-bit items alike.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/Arithmetic.h"

namespace {

TEST(ArithmeticTest, CalcGCD) {
  // A zero or negative argument is expected to give 1: 0 and 5 give 1, not 5.
  struct Case {
    int a, b, expected;
  } cases[] = {{12, 18, 6}, {18, 12, 6}, {7, 7, 7},      {9, 28, 1},
               {0, 5, 1},   {5, -10, 1}, {1, 1000000, 1}};
  for (const Case& c : cases) EXPECT_EQ(CalcGCD(c.a, c.b), c.expected) << c.a << "," << c.b;
}

TEST(ArithmeticTest, MoveItemShiftsTheElementsBetween) {
  // Moving 0 to 2 takes out the 1, shifts 2 and 3 down and puts it at index 2: 2, 3, 1, 4. Equal
  // indexes change nothing but still return 1.
  struct Case {
    uint16_t from, to;
    std::vector<uint16_t> expected;
  } cases[] = {
      {0, 2, {2, 3, 1, 4}}, {3, 1, {1, 4, 2, 3}}, {0, 3, {2, 3, 4, 1}}, {2, 2, {1, 2, 3, 4}}};
  for (const Case& c : cases) {
    std::vector<uint16_t> words{1, 2, 3, 4};
    EXPECT_EQ(MoveWordArrayItem(words.data(), 4, c.from, c.to), 1);
    EXPECT_EQ(words, c.expected) << c.from << "->" << c.to;
    std::vector<uint32_t> dwords{1, 2, 3, 4};
    EXPECT_EQ(MoveDWordArrayItem(dwords.data(), 4, c.from, c.to), 1);
    EXPECT_EQ(dwords, std::vector<uint32_t>(c.expected.begin(), c.expected.end()));
  }
}

// Index 4 is the first one outside four items; a refused move returns 0 and leaves the array as it
// was.
TEST(ArithmeticTest, MoveItemRefusesIndexesOutside) {
  std::vector<uint16_t> words{1, 2, 3, 4};
  EXPECT_EQ(MoveWordArrayItem(words.data(), 4, 4, 0), 0);
  EXPECT_EQ(MoveWordArrayItem(words.data(), 4, 0, 4), 0);
  EXPECT_EQ(MoveWordArrayItem(nullptr, 4, 0, 1), 0);
  EXPECT_EQ(words, (std::vector<uint16_t>{1, 2, 3, 4}));
  std::vector<uint32_t> dwords{1, 2};
  EXPECT_EQ(MoveDWordArrayItem(dwords.data(), 2, 0, 65535), 0);
  EXPECT_EQ(dwords, (std::vector<uint32_t>{1, 2}));
}

}  // namespace
