/*
 * Checks that FormatDataText gives its values to %s and %d in order and copies out unchanged the
 * conversions it can't fill. The rows of the table all get the same three values, a text and two
 * ints.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/DataFormat.h"

namespace {

TEST(DataFormatTest, OnlyTheHandedConversionsAreFilled) {
  struct Case {
    const char* format;
    const char* expected;
  } const cases[] = {
      {"Buy %s for %d gold (%d)? ", "Buy Torch for 3 gold (1)? "},
      {"%s costs %d (%n)", "Torch costs 3 (%n)"},
      {"%d %s", "%d Torch"},  // a conversion of the wrong kind waits for no value
      {"%s %d %d %d %s", "Torch 3 1 %d %s"},
      {"100%% sure: %-6s|%3d|", "100% sure: Torch |  3|"},
      {"%x %p %999999d %", "%x %p %999999d %"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatDataText(c.format, {"Torch", 3, 1}), c.expected) << c.format;
  EXPECT_EQ(FormatDataText(nullptr, {1}), "");
  // The largest int takes ten digits, and the text after it must still follow whole.
  EXPECT_EQ(FormatDataText("Cost: %d, pay? ", {2147483647}), "Cost: 2147483647, pay? ");
}

}  // namespace
