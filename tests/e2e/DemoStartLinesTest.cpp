// What start-up has to say shows on the title screen, the first screen the player sees, headless
// on the demo: a main.cfg that cannot be read and a save\game.dat that is refused, read back from
// shots of the window. A save name longer than the prompt takes is named for what it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ShotRun.h"
#include "TestSupport.h"
#include "platform/Headless.h"
#include "shell/app/GameUI.h"

namespace {

namespace fs = std::filesystem;
using e2e::Lines;
using e2e::Shows;

// The title screen's rows in the shot after each step of a key script, played in a copy of the
// demo that `change` has changed first.
class DemoStartLinesTest : public ::testing::Test {
 protected:
  ~DemoStartLinesTest() override { plat::headless::Reset(); }

  std::vector<Lines> TitleRows(const std::function<void()>& change, const std::string& keys) {
    testsupport::TempDir play;
    testsupport::ChangeDir cd(play.path());
    fs::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", "DATA1", fs::copy_options::recursive);
    fs::create_directory("save");
    change();
    // Where the title's display sits with what main.cfg there is.
    std::unique_ptr<e2e::ScreenText> title;
    {
      plat::headless::Reset();
      CGameUI ui;
      EXPECT_EQ(ui.Start(), 1);
      title = std::make_unique<e2e::ScreenText>(*ui.fullText, 0, 0);
    }
    plat::headless::Reset();
    std::vector<e2e::Shot> shots;
    EXPECT_EQ(e2e::RunKeysWithShots(keys, play.path(), screen, &shots), 1);
    std::vector<Lines> rows;
    for (const e2e::Shot& shot : shots) {
      EXPECT_TRUE(shot.taken) << shot.step;
      rows.push_back(title->Rows(shot.picture));
    }
    plat::headless::Reset();
    return rows;
  }

  e2e::DemoScreen screen;
};

// The rows above the title's block, up to the first empty one, joined where a line wrapped.
std::string TopText(const Lines& rows) {
  std::string text;
  for (const std::string& row : rows) {
    if (row.empty()) break;
    text += (text.empty() ? "" : " ") + row;
  }
  return text;
}

TEST_F(DemoStartLinesTest, WhatStartUpSaysStaysOnTheTitleScreenAsItIsDrawnAgain) {
  const std::string noConfig = "ERROR: Unable to read config file \"DATA1\\main.cfg\"";
  const std::string gameDat = "ERROR (LoadGameState): Save file save\\game.dat ";
  const struct {
    const char* what;
    std::function<void()> change;
    std::string said;
  } cases[] = {
      {"no main.cfg", [] { fs::remove("DATA1/main.cfg"); }, noConfig},
      {"game.dat a folder", [] { fs::create_directory("save/game.dat"); },
       gameDat + "is not a regular file"},
      {"game.dat too large",
       [] {
         std::ofstream("save/game.dat").close();
         fs::resize_file("save/game.dat", (uint64_t(64) << 20) + 1);
       },
       gameDat + "is too large"},
      {"both",
       [] {
         fs::remove("DATA1/main.cfg");
         fs::create_directory("save/game.dat");
       },
       noConfig + " " + gameDat + "is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // F1 draws the title screen again; ESC at the save name prompt of 4 goes back to it.
    const std::vector<Lines> shots = TitleRows(c.change,
                                               "key F1\nkey 4\nkey ESC\nkey ENTER\n"
                                               "key SPACE\n");
    ASSERT_EQ(shots.size(), 5u);
    for (size_t i : {0u, 4u}) {
      SCOPED_TRACE(i);
      EXPECT_EQ(TopText(shots[i]), c.said) << testing::PrintToString(shots[i]);
      EXPECT_TRUE(Shows(shots[i], "Orvel Engine"));
      EXPECT_TRUE(Shows(shots[i], "1: Start new game (default character)"));
      EXPECT_TRUE(Shows(shots[i], "CHOICE:"));
    }
  }
}

// What start-up said was of that start: once a game was made and left, or another scenario
// chosen, the title screen is drawn without it.
TEST_F(DemoStartLinesTest, WhatStartUpSaysGoesOnceAGameIsMadeOrAnotherScenarioChosen) {
  const std::string said = "ERROR (LoadGameState): Save file save\\game.dat is not a regular file";
  const struct {
    const char* what;
    std::string keys;  // from the title screen back to it
  } cases[] = {
      // A new game with the scenario's hero, left for the title by the options menu, whose
      // first window-full asks for a key.
      {"a game made", "key 1\nkey F2\nkey SPACE\nkey M\nkey Y\n"},
      {"another scenario chosen", "key S\ntext 2\nkey ENTER\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Lines> shots = TitleRows(
        [] {
          fs::create_directory("save/game.dat");
          fs::copy("DATA1", "DATA2", fs::copy_options::recursive);
        },
        "key F1\n" + c.keys + "key F1\n");
    ASSERT_GE(shots.size(), 2u);
    EXPECT_EQ(TopText(shots.front()), said) << testing::PrintToString(shots.front());
    EXPECT_EQ(TopText(shots.back()), "") << testing::PrintToString(shots.back());
    EXPECT_TRUE(Shows(shots.back(), "1: Start new game (default character)"));
  }
}

// Nothing said, the title's block stands where it always has.
TEST_F(DemoStartLinesTest, AStartThatSaysNothingLeavesTheTopOfTheTitleScreenBlank) {
  const std::vector<Lines> shots = TitleRows([] {}, "key F1\n");
  ASSERT_EQ(shots.size(), 1u);
  ASSERT_FALSE(shots[0].empty());
  EXPECT_EQ(TopText(shots[0]), "");
  EXPECT_TRUE(Shows(shots[0], "Orvel Engine"));
}

// The prompt ends by itself once its text is full; the rest of the name, up to its Enter, is
// passed over instead of reaching the menu as keys, and the refusal stays until a key.
TEST_F(DemoStartLinesTest, ASaveNameLongerThanThePromptTakesIsRefusedByName) {
  const std::string refusal = "Save name too long (at most 511 characters), cancelled";
  const std::vector<Lines> shots =
      TitleRows([] {}, "key 4\ntext " + std::string(10000, 'x') + "\nkey ENTER\nkey SPACE\n");
  ASSERT_EQ(shots.size(), 4u);
  for (size_t i : {1u, 2u}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Shows(shots[i], refusal)) << testing::PrintToString(shots[i]);
  }
  EXPECT_TRUE(Shows(shots[2], "[Press any key to continue]"));
  EXPECT_FALSE(Shows(shots[3], refusal));
  EXPECT_TRUE(Shows(shots[3], "CHOICE:"));
}

}  // namespace
