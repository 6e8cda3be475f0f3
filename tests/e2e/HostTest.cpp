// The host program, run headless with a key script, as a player's machine runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ConsoleSupport.h"
#include "TestSupport.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace {

using testsupport::TempDir;

// The demo's title screen as its full-screen display draws it: a console of the window's
// size in the built-in font at size 1 (the demo's FSFONTSIZE).
class TitleScreen {
 public:
  TitleScreen() {
    plat::headless::Reset();
    EXPECT_EQ(CreateMainWindow(0, 0, 800, 650), 1);
    ValidateMainWindow();
    consoletest::OpenConsole(fs_, 128, 51, 60);
    EXPECT_EQ(fs_.AutoTextSize(0, 0), 1);
  }
  // The row whose text starts at column with the text; -1 when none.
  int RowOf(const plat::headless::Frame& shot, int column, const std::string& text) const {
    for (int row = 0; row < fs_.GetRows(); ++row)
      if (consoletest::PictureShows(shot, fs_, 0, 0, row, column, text)) return row;
    return -1;
  }
  int Centred(const std::string& text) const { return (fs_.GetColumns() - int(text.size())) / 2; }
  // The column of the menu: that of its centred first entry.
  int Menu() const { return Centred("1: Start new game (default character)"); }

 private:
  TextDisplay fs_;
};

TEST(HostTest, TheDemoOpensOnTheTitleScreenAndEndsOnTheAnswerToQuit) {
  TempDir dir;
  // F1 would draw the menu again over the answer, were it ever read.
  dir.Write("keys.txt", "key Q\nkey Y\nkey F1\n");
  int status = testsupport::RunHost(ORVEL_SCENARIO_DIR, {{"ORVEL_VIDEO", "headless"},
                                                         {"ORVEL_KEYS", dir.File("keys.txt")},
                                                         {"ORVEL_SHOT", dir.File("end.png")}});
  EXPECT_EQ(status, 0);
  plat::headless::Frame shot;
  ASSERT_TRUE(testsupport::ReadPng(dir.File("end.png"), &shot));
  EXPECT_EQ(shot.width, 800);
  EXPECT_EQ(shot.height, 650);
  TitleScreen screen;
  const int top = screen.RowOf(shot, screen.Centred("Orvel Engine"), "Orvel Engine");
  ASSERT_GE(top, 0);
  // The credit line whole, within the window's columns.
  const std::string credit = "A small engine for tiled worlds and their tales";
  EXPECT_GE(screen.Centred(credit), 0);
  EXPECT_EQ(screen.RowOf(shot, screen.Centred(credit), credit), top + 2);
  EXPECT_EQ(screen.RowOf(shot, screen.Centred("Scenario ID: 1"), "Scenario ID: 1"), top + 5);
  EXPECT_EQ(screen.RowOf(shot, screen.Centred("Brindlemoor"), "Brindlemoor"), top + 6);
  EXPECT_EQ(screen.RowOf(shot, screen.Menu(), "Q: Quit"), top + 15);
  EXPECT_EQ(screen.RowOf(shot, screen.Menu(), "CHOICE: Q"), top + 17);
  EXPECT_EQ(screen.RowOf(shot, screen.Menu(), "Are you sure you want to quit? YES"), top + 18);
}

TEST(HostTest, AKeyScriptThatCannotBeUsedTypesNothingAndFailsTheRun) {
  TempDir dir;
  dir.Write("bad.txt", "key Q\nshot " + dir.File("typed.png") + "\nkey RIHGT\n");
  for (const char* script : {"bad.txt", "missing.txt"}) {
    SCOPED_TRACE(script);
    int status = testsupport::RunHost(ORVEL_SCENARIO_DIR, {{"ORVEL_VIDEO", "headless"},
                                                           {"ORVEL_KEYS", dir.File(script)},
                                                           {"ORVEL_SHOT", dir.File("end.png")}});
    EXPECT_NE(status, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.File("typed.png")));
    plat::headless::Frame shot;
    ASSERT_TRUE(testsupport::ReadPng(dir.File("end.png"), &shot));
    TitleScreen screen;
    // The menu waits for its answer.
    EXPECT_GE(screen.RowOf(shot, screen.Menu(), "Q: Quit"), 0);
    EXPECT_EQ(screen.RowOf(shot, screen.Menu(), "CHOICE: Q"), -1);
  }
}

TEST(HostTest, WithoutAScenarioTheTitleScreenComesUpAndTheEndOfTheScriptClosesTheWindow) {
  TempDir dir;
  dir.Write("keys.txt", "wait 5000\nkey F1\n");
  int status = testsupport::RunHost(dir.path(), {{"ORVEL_VIDEO", "headless"},
                                                 {"ORVEL_KEYS", dir.File("keys.txt")},
                                                 {"ORVEL_SHOT", dir.File("end.png")}});
  EXPECT_EQ(status, 0);
  plat::headless::Frame shot;
  ASSERT_TRUE(testsupport::ReadPng(dir.File("end.png"), &shot));
  // The default main.cfg: the full-screen display at size 2, no title.
  plat::headless::Reset();
  ASSERT_EQ(CreateMainWindow(0, 0, 800, 650), 1);
  TextDisplay fs;
  consoletest::OpenConsole(fs, 128, 51, 50);
  ASSERT_EQ(fs.SetDefaultFont(2), 1);
  ASSERT_EQ(fs.AutoTextSize(0, 0), 1);
  const std::string line = "Scenario ID: 1";
  bool shown = false;
  for (int row = 0; row < fs.GetRows() && !shown; ++row)
    shown = consoletest::PictureShows(shot, fs, 0, 0, row, (fs.GetColumns() - 14) / 2, line);
  EXPECT_TRUE(shown);
}

}  // namespace
