// The inn's cat on the demo end to end, headless, as ExeMain runs at a fixed local time on the
// key script tests/e2e/keys/inn-cat.txt: the scenario's hero steps onto the inn's hearth three
// times, and the hearth's script counts the visits in the character's flag 5 through ScriptVal
// until the cat purrs; the inn's yard greets the party once each time it comes in; the save
// keeps the count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoPlayFixture.h"

namespace {

using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;

class DemoInnCatTest : public e2e::DemoPlayFixture {};

TEST_F(DemoInnCatTest, TheCatCountsTheVisitsUntilItPurrs) {
  ASSERT_EQ(Run("inn-cat.txt"), 1);
  for (const Shot& shot : shots_) {
    SCOPED_TRACE(shot.step);
    for (const std::string& row : shot.main) {
      EXPECT_EQ(row.find("ERROR"), std::string::npos) << row;
      EXPECT_NE(row.rfind("WARNING", 0), 0u) << row;
    }
  }
  // The inn's word on the step into its yard, the cat's on each step onto the hearth; the steps
  // inside the yard say nothing more, until the party has left it and comes back.
  EXPECT_EQ(Tail(After("key UP 4").main, 4), (Lines{"Smoke and ale: the inn.", "CMD: NORTH",
                                                     "The cat ignores you. Visit 1.", "CMD:"}));
  EXPECT_EQ(Tail(After("key UP", 0).main, 3),
            (Lines{"The cat ignores you. Visit 1.", "CMD: NORTH", "CMD:"}));
  EXPECT_EQ(Tail(After("key DOWN", 0).main, 4),
            (Lines{"CMD: NORTH", "CMD: SOUTH", "The cat ignores you. Visit 2.", "CMD:"}));
  EXPECT_EQ(Tail(After("key DOWN", 1).main, 4),
            (Lines{"CMD: NORTH", "CMD: SOUTH", "The cat finally purrs.", "CMD:"}));
  EXPECT_EQ(Tail(After("key DOWN 2").main, 3), (Lines{"CMD: SOUTH", "CMD: SOUTH", "CMD:"}));
  EXPECT_EQ(Tail(After("key UP", 2).main, 3),
            (Lines{"CMD: NORTH", "Smoke and ale: the inn.", "CMD:"}));

  EXPECT_EQ(LinesOf(Saved("pc.dat"), "FLAGS: "), Lines{"FLAGS: 16; 5 3"});
}

}  // namespace
