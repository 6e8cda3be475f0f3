// The script console on the demo end to end, headless, as ExeMain runs at a fixed local time on
// the key script tests/e2e/keys/script-console.txt: a new game, Shift+F12, script commands typed
// one a line on the game's own engine, and an empty line back to the prompt; AutoSave and a zoom
// battle left by ExitZM typed there; and a copy of the demo without CHEAT, where Shift+F12 does
// nothing and F11 answers. A shot after every step shows what the window showed then.
#include <gtest/gtest.h>

#include <filesystem>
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

// The village is kept in memory when left; saving there leaves it the current map all the same.
TEST_F(DemoScriptConsoleTest, AutoSaveKeepsThePartyOnItsMap) {
  ASSERT_EQ(Run("autosave.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  EXPECT_EQ(Tail(After("key RIGHT 2").main, 3), (Lines{"CMD: EAST", "CMD: EAST", "CMD:"}));
  const auto saved = testsupport::ReadTree(play_.File("save/Default1"));
  ASSERT_FALSE(saved.empty());

  // The same play without the AutoSave saves the same world.
  std::filesystem::remove_all(play_.File("save"));
  std::string keys =
      testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/tests/e2e/keys/autosave.txt");
  const std::string typed = "text AutoSave\nkey ENTER\n";
  ASSERT_NE(keys.find(typed), std::string::npos);
  keys.erase(keys.find(typed), typed.size());
  std::vector<e2e::Shot> plain;
  ASSERT_EQ(e2e::RunKeysWithShots(keys, play_.path(), screen_, &plain, &start_), 1);
  EXPECT_EQ(testsupport::ReadTree(play_.File("save/Default1")), saved);

  // Loaded, the party stands where it was saved, and saved again the world is the same.
  std::vector<e2e::Shot> loaded;
  ASSERT_EQ(e2e::RunKeysWithShots("key 3\nkey Q\nkey Y\nkey Y\n", play_.path(), screen_, &loaded,
                                  &start_),
            1);
  e2e::ExpectNoErrorRows(loaded);
  EXPECT_EQ(testsupport::ReadTree(play_.File("save/Default1")), saved);
}

// The battle ends with the zoom map however it is left: the marsh's border is an exit again.
TEST_F(DemoScriptConsoleTest, ExitZMEndsTheBattle) {
  ASSERT_EQ(Run("exit-zm.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  EXPECT_EQ(Tail(After("key ENTER", 2).main, 3), (Lines{"> CheckZoom ACTIVE 9", "Tag: 9", ">"}));
  EXPECT_EQ(Tail(After("key ENTER", 4).main, 2), (Lines{"> CheckZoom ACTIVE 9", ">"}));
  EXPECT_EQ(Tail(After("key N").main, 2), (Lines{"Are you sure you wish to exit? NO", "CMD:"}));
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

TEST_F(DemoWithoutCheatTest, TheTestKeyAnswersAllTheSame) {
  ASSERT_EQ(Run("test-key.txt"), 1);
  EXPECT_EQ(Tail(After("key F11").main, 2), (Lines{"CMD: F11: Test key", "CMD:"}));
}

TEST_F(DemoWithoutCheatTest, ShiftF12DoesNothing) {
  ASSERT_EQ(Run("script-console.txt"), 1);
  const Lines before = After("key 1").main;
  ASSERT_FALSE(Tail(before, 1).empty());
  EXPECT_EQ(Tail(before, 1).back(), "CMD:");
  EXPECT_EQ(After("key SHIFT+F12").main, before);
}

}  // namespace
