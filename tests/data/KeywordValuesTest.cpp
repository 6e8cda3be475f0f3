/*
 * Checks the keyword tables in both directions: parse functions turn a text into an int, and name
 * functions turn an int back into a keyword or null. Rows of function pointer, input and expected
 * result let one loop drive many functions, while the narrowing and saturation tests call the
 * parsers directly. A parser accepts an exact keyword or a decimal number and gives 0 for a text
 * that is neither. It returns a full int and leaves narrowing to its caller, whereas the name
 * functions go by the low byte of what they are given.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "data/KeywordValues.h"

namespace {

struct ParseCase {
  int (*parse)(const char*);
  const char* text;
  int expected;
};

TEST(KeywordsTest, EveryTableParsesItsKeywordsExactly) {
  // A word has its value per table: SCRIPT is 6 as an object type, 17 as an item type and 3 as an
  // item reference. TEST gives 0 for behaviors because ParseBehavior does not take it, although
  // GetBehaviorName(13) returns it.
  const ParseCase cases[] = {
      {ParseObjectType, "CREATURE", 1},
      {ParseObjectType, "SCRIPT", 6},
      {ParseObjectType, "creature", 0},
      {ParseBehavior, "NONE", 0},
      {ParseBehavior, "ATTACK", 8},
      {ParseBehavior, "CORNERED", 11},
      {ParseBehavior, "MERCHANT", 12},
      {ParseBehavior, "TEST", 0},
      {ParseItemType, "CURRENCY", 1},
      {ParseItemType, "CONTAINER", 12},
      {ParseItemType, "ICONTAINER", 16},
      {ParseItemType, "SCRIPT", 17},
      {ParseItemRefType, "NONE", 0},
      {ParseItemRefType, "SCRIPT", 3},
      {ParseLocationType, "ENTERBORDER", 5},
      {ParseLocationType, "ENTER", 2},
      {ParseLocationKind, "UPDOWN", 5},
      {ParseLocationKind, "SIGN", 6},
      {ParsePosType, "MAP", 4},
      {ParsePosType, "GIVEN", 1},
      {ParsePowerType, "LPARALYZE", 1},
      {ParsePowerType, "TEST", 15},
      {ParseEffectType, "MULTI", 9},
      {ParseEffectType, "LDOOR", 3},
      {ParseModType, "WILL", 6},
      {ParseModType, "AB", 3},
      {ParsePCResType, "PPOOL", 3},
      {ParseSpellType, "TELEPORT_RANDOM", 4},
      {ParseSpellType, "SCRIPT", 9},
      {ParseSaveType, "REF", 2},
      {ParseGiveType, "ATTRIB", 5},
      {ParseAIAttackType, "ZOOM", 3},
      {ParseSBField, "SP", 8},
      {ParseSBField, "TORCHES", 6},
      {ParseSecurity, "SAFE", 101},
      {ParseSecurity, "UNSAFE", 102},
      {ParseColor, "DGREY", 9},
      {ParseColor, "TEST", 11},
      {ParsePartySplit, "HOSTILE", 5},
      {ParsePartySplit, "NEVER", 1},
      // Whole-text match only: no prefixes, no trailing blank, no other letter case.
      {ParseColor, "RE", 0},
      {ParseColor, "REDX", 0},
      {ParseItemType, "KEY ", 0},
      {ParseSaveType, "Fort", 0},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(c.parse(c.text), c.expected) << c.text;
  }
}

TEST(KeywordsTest, NumbersStandWhereKeywordsAreExpected) {
  // Numbers are read in the manner of atoi: leading blanks are skipped and reading stops at the
  // first character that does not fit, so "  +42x" gives 42. A sign must touch its digits, hence 0
  // for "- 3".
  const ParseCase cases[] = {
      {ParseLocationKind, "4", 4}, {ParseSecurity, "3", 3},       {ParseItemType, "12", 12},
      {ParseColor, "7", 7},        {ParseBehavior, "13", 13},     {ParsePosType, "  +42x", 42},
      {ParseModType, "-1", -1},    {ParseGiveType, "\t-7", -7},   {ParseSBField, "- 3", 0},
      {ParseObjectType, "", 0},    {ParseObjectType, nullptr, 0},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(c.parse(c.text), c.expected) << (c.text ? c.text : "(null)");
  }
}

TEST(KeywordsTest, FieldsKeepTheLowBits) {
  // The parser does not clip to the field that will hold the value; the cast does, so 260 becomes
  // 260 - 256 = 4.
  EXPECT_EQ(static_cast<uint8_t>(ParseBehavior("-1")), 255);
  EXPECT_EQ(static_cast<uint16_t>(ParsePowerType("-1")), 65535);
  EXPECT_EQ(static_cast<uint8_t>(ParseColor("260")), 4);
}

TEST(KeywordsTest, NumbersOutsideTheIntRangeSaturate) {
  EXPECT_EQ(ParseDecimal("2147483647"), INT_MAX);
  EXPECT_EQ(ParseDecimal("-2147483648"), INT_MIN);
  // One past INT_MAX has to stay at the limit instead of wrapping round to a negative number.
  EXPECT_EQ(ParseDecimal("2147483648"), INT_MAX);
  EXPECT_EQ(ParseDecimal("-99999999999999999999999"), INT_MIN);
  EXPECT_EQ(ParseDecimal(std::string(5000, '9').c_str()), INT_MAX);
}

struct NameCase {
  const char* (*name)(int);
  int value;
  const char* expected;  // null: no name
};

TEST(KeywordsTest, NamesOfValues) {
  // The low byte picks the name: 256 + 3 counts as 3, -256 + 2 as 2 and 0x7FFFFF01 as 1. Zero is
  // named NONE for modifiers and PC resistances but has no name in the other three tables.
  // Behaviors also have a gap at 9 and 10.
  const NameCase cases[] = {
      {GetBehaviorName, 0, nullptr},      {GetBehaviorName, 1, "INACTIVE"},
      {GetBehaviorName, 9, nullptr},      {GetBehaviorName, 10, nullptr},
      {GetBehaviorName, 12, "MERCHANT"},  {GetBehaviorName, 13, "TEST"},
      {GetBehaviorName, 14, nullptr},     {GetBehaviorName, 256 + 3, "HOSTILE"},
      {GetItemRefTypeName, 0, nullptr},   {GetItemRefTypeName, 1, "TRAP"},
      {GetItemRefTypeName, 3, "SCRIPT"},  {GetItemRefTypeName, 4, nullptr},
      {GetLocationTypeName, 259, "EXIT"}, {GetLocationTypeName, 261, "ENTERBORDER"},
      {GetLocationTypeName, 0, nullptr},  {GetLocationTypeName, 6, nullptr},
      {GetModTypeName, 0, "NONE"},        {GetModTypeName, 6, "WILL"},
      {GetModTypeName, 7, nullptr},       {GetModTypeName, -256 + 2, "AC"},
      {GetPCResTypeName, 0, "NONE"},      {GetPCResTypeName, 3, "PPOOL"},
      {GetPCResTypeName, 4, nullptr},     {GetPCResTypeName, 0x7FFFFF01, "ITEM"},
  };
  for (const NameCase& c : cases) {
    const char* got = c.name(c.value);
    if (c.expected) {
      ASSERT_NE(got, nullptr) << c.value;
      EXPECT_STREQ(got, c.expected) << c.value;
    } else {
      EXPECT_EQ(got, nullptr) << c.value;
    }
  }
}

}  // namespace
