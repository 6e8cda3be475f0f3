// The script console on the demo end to end, headless, as ExeMain runs at a fixed local time on
// the key script tests/e2e/keys/script-console.txt: a new game, Shift+F12, script commands typed
// one a line on the game's own engine, and an empty line back to the prompt; and a copy of the
// demo without CHEAT, where Shift+F12 does nothing. A shot after every step shows what the
// window showed then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"

namespace {

using e2e::Lines;
using e2e::Tail;

class DemoScriptConsoleTest : public e2e::DemoPlayFixture {};

TEST_F(DemoScriptConsoleTest, CommandsTypedOneALineRunOnTheGame) {
  ASSERT_EQ(Run("script-console.txt"), 1);
  for (const e2e::Shot& shot : shots_) {
    SCOPED_TRACE(shot.step);
    for (const std::string& row : shot.main) {
      EXPECT_NE(row.find("ERROR"), 0u) << row;
      EXPECT_NE(row.find("WARNING"), 0u) << row;
    }
  }
  EXPECT_EQ(Tail(After("key SHIFT+F12").main, 8),
            (Lines{"CMD:", "*** Script Console ***", "!!: Repeat", "e: Edit previous command",
                   "t: Display tag", "<Return>: Exit", "", ">"}));
  const Lines typed = {"> Message \"The bell tower  stands quiet.\"",
                       "The bell tower  stands quiet.",
                       "> !!",
                       "The bell tower  stands quiet.",
                       "> GOTO 7",
                       "Tag: 7",
                       "> t",
                       "Tag: 7",
                       "> Bogus",
                       "Invalid command Bogus",
                       ">"};
  EXPECT_EQ(Tail(After("key ENTER", 4).main, typed.size()), typed);
  // The empty line leaves, with the prompt on the next line.
  EXPECT_EQ(Tail(After("key ENTER", 5).main, 3), (Lines{"Invalid command Bogus", ">", "CMD:"}));
}

class DemoWithoutCheatTest : public e2e::DemoPlayFixture {
 protected:
  DemoWithoutCheatTest() {
    std::string config = testsupport::ReadFile(play_.File("DATA1/scenario1.dat"));
    const size_t at = config.find("\nCHEAT\n");
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) config.erase(at + 1, 6);
    play_.Write("DATA1/scenario1.dat", config);
  }
};

TEST_F(DemoWithoutCheatTest, ShiftF12DoesNothing) {
  ASSERT_EQ(Run("script-console.txt"), 1);
  const Lines before = After("key 1").main;
  ASSERT_FALSE(Tail(before, 1).empty());
  EXPECT_EQ(Tail(before, 1).back(), "CMD:");
  EXPECT_EQ(After("key SHIFT+F12").main, before);
}

}  // namespace
