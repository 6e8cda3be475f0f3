/*
 * Runs the morale rules on small hand-made characters and checks the result, the numbers left
 * behind and the printed lines. The state is all in the character: a total, and an optional array
 * of categories that should add up to it. Use spends from the total and works without categories,
 * while Update brings the categories down to the total, or resets the total when that cannot be
 * done. Add raises a category and the total together, Display prints them and Clear sets them to
 * zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintCapture.h"
#include "data/characters/PCRecord.h"
#include "world/party/PCMorale.h"

namespace {

// A character with that total and those categories (none for an empty list).
struct Spirited {
  // The total is stored as given and not worked out from the categories, so a test can start with
  // the two out of step.
  Spirited(int total, const std::vector<int16_t>& categories) {
    pc.moraleTotal = int16_t(total);
    if (categories.empty()) return;
    pc.moraleCategories = std::make_unique<CCountedArray>();
    // Init makes the room and returns it, so it has to come before the copy.
    auto* values =
        static_cast<int16_t*>(pc.moraleCategories->Init(int(categories.size()), sizeof(int16_t)));
    std::copy(categories.begin(), categories.end(), values);
  }
  // Only for a character whose array exists, since the pointer is followed without a check.
  std::vector<int16_t> Categories() const {
    const int16_t* values = pc.moraleCategories->DataAs<int16_t>();
    return {values, values + pc.moraleCategories->GetCount()};
  }
  CPCRecord pc;
};

// One constant object serves all the tests, as the rules keep nothing between calls.
const CPCMorale kRules;

// The share is a tenth rounded down, but at least 1 and at most 5: 9 gives 1, 29 gives 2, and 200
// gives 5 rather than 20. A total of zero or less gives no bonus and is not changed.
TEST(MoraleTest, ARollSpendsAPercentOfTheTotalUpToFive) {
  struct Case {
    int total, bonus, left;
  } cases[] = {{9, 1, 8},   {1, 1, 0},     {19, 1, 18}, {20, 2, 18}, {29, 2, 27},
               {50, 5, 45}, {200, 5, 195}, {0, 0, 0},   {-3, 0, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    Spirited hero(c.total, {});
    EXPECT_EQ(kRules.Use(&hero.pc), c.bonus);
    EXPECT_EQ(hero.pc.moraleTotal, c.left);
  }
  testsupport::PrintCapture cap;
  EXPECT_EQ(kRules.Use(nullptr), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR (CPCMorale::Use): Missing parameter"});
}

// Each category gives in proportion to what it holds. For 3, 3, 3 and a total of 5 there are 4
// points to take; each share is 4 x 3 / 9, rounded down to 1, and the point left over comes from
// the first category, giving 1, 2, 2.
TEST(MoraleTest, CategoriesFollowTheTotal) {
  struct Case {
    std::vector<int16_t> before;
    int total;
    // Zero does not mean that nothing changed: in both such cases the total has been reset to what
    // the categories hold, 2 + 1 = 3 in the first and 0 in the second.
    int result;
    std::vector<int16_t> after;
    int totalAfter;
    std::vector<std::string> lines;
  } cases[] = {
      {{6, 4, 0}, 5, 1, {3, 2, 0}, 5, {}},        // half of each
      {{1, 1, 1, 1}, 1, 1, {0, 0, 0, 1}, 1, {}},  // at least 1 each, until none is left
      {{3, 3, 3}, 5, 1, {1, 2, 2}, 5, {}},        // the rounded shares leave 1 over
      {{2, 2}, 4, 1, {2, 2}, 4, {}},              // in line already
      {{0, -2}, -5, 1, {0, -2}, -5, {}},          // nothing to take from
      // Fewer than the total, and more than the categories can give.
      {{2, 1},
       5,
       0,
       {2, 1},
       3,
       {"ERROR (CPCMorale::Update): Categories less than total; resetting total"}},
      {{5},
       -3,
       0,
       {0},
       0,
       {"ERROR (CPCMorale::Update): Could not reduce category morale to match total; resetting "
        "total to 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.before) + " " + std::to_string(c.total));
    testsupport::PrintCapture cap;
    Spirited hero(c.total, c.before);
    EXPECT_EQ(kRules.Update(&hero.pc), c.result);
    EXPECT_EQ(hero.Categories(), c.after);
    EXPECT_EQ(hero.pc.moraleTotal, c.totalAfter);
    EXPECT_EQ(cap.Lines(), c.lines);
  }
}

// A character without the array and one whose array was never given its size are told apart by
// their messages. Add reports the missing array under Update's name.
TEST(MoraleTest, UpdateNeedsCategories) {
  testsupport::PrintCapture cap;
  Spirited none(3, {});
  Spirited unset(3, {});
  unset.pc.moraleCategories = std::make_unique<CCountedArray>();
  EXPECT_EQ(kRules.Update(nullptr), 0);
  EXPECT_EQ(kRules.Update(&none.pc), 0);
  EXPECT_EQ(kRules.Update(&unset.pc), 0);
  EXPECT_EQ(kRules.Add(&none.pc, 0, 1, 0), 0);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (CPCMorale::Update): Missing parameter",
                             "ERROR (CPCMorale::Update): Missing parameter",
                             "ERROR (CPCMorale::Update): List not initialized",
                             "ERROR (CPCMorale::Update): Missing parameter",
                         }));
}

// The cap limits what is added and never lowers what is held. With 10 held and a cap of 12, only 2
// of the 5 points count; with 13 held nothing is added or printed, yet the call succeeds. A cap of
// 0 means no limit.
TEST(MoraleTest, AddFillsACategoryUpToItsCap) {
  struct Case {
    const char* what;
    int held, category, points, cap;
    int result;
    int heldAfter;
    std::vector<std::string> lines;
  } cases[] = {
      {"up to the cap", 10, 1, 5, 12, 1, 12, {"You have gained 2 points of morale (category 1)"}},
      {"past the cap already", 13, 1, 5, 12, 1, 13, {}},
      {"no cap", 10, 1, 5, 0, 1, 15, {"You have gained 5 points of morale (category 1)"}},
      {"a category beyond the last",
       10,
       3,
       5,
       0,
       0,
       10,
       {"ERROR (CPCMorale::Add): Category out of range (selection 3, range 0-2)"}},
      {"a negative category",
       10,
       -1,
       5,
       0,
       0,
       10,
       {"ERROR (CPCMorale::Add): Category out of range (selection -1, range 0-2)"}},
      {"no points",
       10,
       1,
       0,
       0,
       0,
       10,
       {"ERROR (CPCMorale::Add): Amount must be 1 or greater (given: 0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::PrintCapture cap;
    // The other categories hold 1 and 0, so the total of held + 1 agrees with the sum from the
    // start.
    Spirited hero(c.held + 1, {1, int16_t(c.held), 0});
    EXPECT_EQ(kRules.Add(&hero.pc, c.category, c.points, c.cap), c.result);
    EXPECT_EQ(hero.Categories(), (std::vector<int16_t>{1, int16_t(c.heldAfter), 0}));
    EXPECT_EQ(hero.pc.moraleTotal, c.heldAfter + 1);
    EXPECT_EQ(cap.Lines(), c.lines);
  }
}

TEST(MoraleTest, DisplayAndClear) {
  testsupport::PrintCapture cap;
  Spirited hero(9, {4, 5, 0});
  Spirited low(0, {0, 0});
  Spirited none(4, {});
  Spirited unset(4, {});
  unset.pc.moraleCategories = std::make_unique<CCountedArray>();
  EXPECT_EQ(kRules.Display(&hero.pc), 1);
  EXPECT_EQ(kRules.Display(&low.pc), 1);
  EXPECT_EQ(kRules.Display(&none.pc), 1);
  EXPECT_EQ(kRules.Display(nullptr), 1);
  // Having no categories, or no character, is accepted in silence, but an array without a size is
  // an error. Five calls therefore print three lines.
  EXPECT_EQ(kRules.Display(&unset.pc), 0);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "Morale: 9 (4 5 0)",
                             "Morale: 0",
                             "ERROR (CPCMorale::Display): List not initialized",
                         }));

  // Clear keeps the array and its length and only zeroes the values. Unlike Display, it accepts an
  // array without a size, and unlike Display it refuses a null character.
  EXPECT_EQ(kRules.Clear(&hero.pc), 1);
  EXPECT_EQ(hero.pc.moraleTotal, 0);
  EXPECT_EQ(hero.Categories(), (std::vector<int16_t>{0, 0, 0}));
  EXPECT_EQ(kRules.Clear(&none.pc), 1);
  EXPECT_EQ(none.pc.moraleTotal, 0);
  EXPECT_EQ(kRules.Clear(&unset.pc), 1);
  EXPECT_EQ(kRules.Clear(nullptr), 0);
}

}  // namespace
