/*
 * Checks small helpers that work on plain character buffers: key filtering, lower-casing, bounded
 * copies, comparison without case, skipping blanks and shifting text. Most are independent of each
 * other, but LowerToScratch returns the shared g_valueBuffer, so each call overwrites the result
 * of the one before. Output buffers are often filled with x first, so that a write too far shows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/TextOps.h"
#include "framework/ValueBuffer.h"

namespace {

TEST(TextOpsTest, FilterPrintableKey) {
  EXPECT_EQ(FilterPrintableKey(65), 65);
  EXPECT_EQ(FilterPrintableKey(32), 32);
  EXPECT_EQ(FilterPrintableKey(126), 126);
  EXPECT_EQ(FilterPrintableKey(13) & 0xFF, 0);
  EXPECT_EQ(FilterPrintableKey(127) & 0xFF, 0);
  // The whole value is tested, not its low byte, which alone would pass as A. Only the low byte is
  // cleared, so 0x100 remains.
  EXPECT_EQ(FilterPrintableKey(0x141), 0x100);
}

// With room to spare the terminator is copied and nothing after it. When n is reached first there
// is no terminator: ABCDEF with n 2 leaves "ab" followed by the old x.
TEST(TextOpsTest, CopyLowerStopsAfterTheTerminatorOrAtN) {
  char out[8];
  std::memset(out, 'x', sizeof out);
  CopyLower("AbC", out, 8);
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(out[4], 'x');

  std::memset(out, 'x', sizeof out);
  CopyLower("ABCDEF", out, 2);
  EXPECT_EQ(std::string(out, 3), "abx");

  CopyLower(nullptr, out, 8);
  EXPECT_STREQ(out, "");
}

TEST(TextOpsTest, LowerToScratchUsesTheValueBufferAndCutsAt512) {
  EXPECT_EQ(LowerToScratch("MiXeD 1!"), g_valueBuffer);
  EXPECT_STREQ(g_valueBuffer, "mixed 1!");
  EXPECT_EQ(std::string(LowerToScratch(std::string(600, 'Q').c_str())), std::string(512, 'q'));
  EXPECT_STREQ(LowerToScratch(nullptr), "");
}

// n counts characters without the terminator, so the output needs n + 1 bytes. Whichever of end
// and n comes first stops the copy.
TEST(TextOpsTest, CopyTextBoundsAndTerminates) {
  const char* source = "hello world";
  struct Case {
    const char* end;
    int n;
    std::string expected;
  } cases[] = {
      {nullptr, 3, "hel"},       {nullptr, 50, "hello world"},
      {source + 5, 50, "hello"}, {source + 5, 2, "he"},
      {source, 50, ""},
  };
  for (const Case& c : cases) {
    char out[64];
    std::memset(out, 'x', sizeof out);
    if (c.end) {
      CopyTextUntil(out, source, c.end, c.n);
    } else {
      CopyTextN(out, source, c.n);
    }
    EXPECT_EQ(std::string(out), c.expected) << c.n;
  }
  EXPECT_STREQ(source, "hello world");

  char untouched[4] = "abc";
  // A refused call writes nothing, not even a terminator.
  CopyTextN(untouched, source, 0);
  CopyTextN(untouched, nullptr, 3);
  CopyTextUntil(untouched, source, nullptr, 3);
  EXPECT_STREQ(untouched, "abc");
}

// n 0 compares the whole strings. Only the letters A to Z are folded: [ and { differ by the same
// bit as upper and lower case, yet stay different.
TEST(TextOpsTest, EqualNoCase) {
  struct Case {
    const char* a;
    const char* b;
    int n;
    int expected;
  } cases[] = {
      {"Hello", "hELLO", 0, 1}, {"abc", "abd", 2, 1}, {"abc", "abd", 3, 0}, {"ab", "abc", 0, 0},
      {"ab", "abc", 2, 1},      {"ab", "abc", 3, 0},  {"a1!", "A1!", 0, 1}, {"[", "{", 0, 0},
      {"\xe9", "\xc9", 0, 0},   {"", "", 0, 1},       {"x", nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EqualNoCase(c.a, c.b, c.n), c.expected) << c.a << " " << (c.b ? c.b : "null");
  }
}

TEST(TextOpsTest, SkipBlanksSkipsOnlyBlanksUpToN) {
  const char* text = "   \tx";
  const char* cursor = text;
  SkipBlanks(&cursor, 2);
  EXPECT_EQ(cursor, text + 2);
  SkipBlanks(&cursor, 10);
  EXPECT_EQ(cursor, text + 3);
  char editable[] = " y";
  char* at = editable;
  SkipBlanks(&at, 5);
  EXPECT_EQ(*at, 'y');
}

// The places the text moves away from keep their old characters: abcde moved right by 2 gives
// ababc, moved left cdede.
TEST(TextOpsTest, ShiftsMoveTheTextInsideTheBuffer) {
  char right[] = "abcde";
  EXPECT_EQ(ShiftTextRight(right, 2, 5), 1);
  EXPECT_STREQ(right, "ababc");
  char left[] = "abcde";
  EXPECT_EQ(ShiftTextLeft(left, 2, 5), 1);
  EXPECT_STREQ(left, "cdede");
  char edge[] = "ab";
  EXPECT_EQ(ShiftTextRight(edge, 1, 2), 1);
  EXPECT_STREQ(edge, "aa");
}

// A shift needs 0 < n < length.
TEST(TextOpsTest, ShiftsRefuseWhatCannotMove) {
  struct Case {
    bool nullBuffer;
    int n;
    int length;
  } cases[] = {{true, 1, 5},  {false, 0, 5}, {false, -1, 5}, {false, 1, 1},
               {false, 1, 0}, {false, 5, 5}, {false, 6, 5}};
  for (const Case& c : cases) {
    char buffer[] = "abcdefgh";
    char* b = c.nullBuffer ? nullptr : buffer;
    EXPECT_EQ(ShiftTextRight(b, c.n, c.length), 0) << c.n << " " << c.length;
    EXPECT_EQ(ShiftTextLeft(b, c.n, c.length), 0) << c.n << " " << c.length;
    EXPECT_STREQ(buffer, "abcdefgh");
  }
}

TEST(TextOpsTest, IsDigit) {
  EXPECT_EQ(IsDigit('0'), 1);
  EXPECT_EQ(IsDigit('9'), 1);
  EXPECT_EQ(IsDigit('a'), 0);
  EXPECT_EQ(IsDigit('/'), 0);
}

}  // namespace
