// The village crier end to end, headless, as ExeMain runs at a fixed local time on the key
// script tests/e2e/keys/crier.txt: his tales listed by a template and the one asked for told,
// the dog that barks once, his farewell, the warning his mine tale leaves on the mine road, and
// the village's greeting of a loaded game, which a new game does not get.
#include <gtest/gtest.h>

#include <string>

#include "DemoPlayFixture.h"

namespace {

using e2e::Lines;
using e2e::Tail;

constexpr const char* kGreeting = "Welcome back to Brindlemoor.";

class DemoCrierTest : public e2e::DemoPlayFixture {};

bool Shows(const Lines& rows, const std::string& text) {
  for (const std::string& row : rows)
    if (row == text) return true;
  return false;
}

TEST_F(DemoCrierTest, TheCriersTalesHisWarningAndTheGreetingOfALoadedGame) {
  ASSERT_EQ(Run("crier.txt"), 1);
  for (const e2e::Shot& shot : shots_) {
    SCOPED_TRACE(shot.step);
    for (const std::string& row : shot.main) EXPECT_EQ(row.find("ERROR"), std::string::npos) << row;
  }
  EXPECT_FALSE(Shows(After("key 1").main, kGreeting));
  EXPECT_EQ(Tail(After("key LEFT").main, 4),
            (Lines{"CMD: WEST", "1. MARSH", "2. MINE", "Hear which tale?"}));
  EXPECT_EQ(
      Tail(After("key ENTER").main, 6),
      (Lines{"Hear which tale? 2", "Deep in the old mine the roof gave way, and the ring was lost.",
             "A dog barks somewhere.", "The crier bows: mind the road, traveller.",
             "He rings his bell and turns back to the inn.", "CMD:"}));
  EXPECT_EQ(Tail(After("key UP 4", 1).main, 3),
            (Lines{"CMD: NORTH", "The crier's warning echoes: beware the rockfall.", "CMD:"}));
  EXPECT_TRUE(Shows(After("key ENTER", 2).main, kGreeting));
}

}  // namespace
