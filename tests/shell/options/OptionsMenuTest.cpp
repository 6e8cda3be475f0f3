// The options menu of play on F2, its advanced options and the bug-fix repairs, on a new game of
// the demo: the settings changed only by answers they take, the way back to the title screen
// without a save, and the draw mode that cannot be switched on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CommandGame.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "display/MDisplay.h"
#include "framework/Debug.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/KeyCodes.h"
#include "shell/commands/CommandFrame.h"
#include "world/GameUIControl.h"

namespace {

using Lines = std::vector<std::string>;

constexpr uintptr_t kF2 = vk::F1 + 1;

const Lines kMenu = {
    "CMD: OPTIONS",
    "*** Options ***",
    "Q: Quit Game",
    "M: Quit to Main Menu",
    "S: Save Game",
    "L: Load Game",
    "R: Restart Game (from current save)",
    "N: Toggle Sound",
    "A: Toggle Animation",
    "P: Toggle Text Pause",
    "V: Set Verbosity",
    "I: Inventory options",
    "K: Reorder Known Spell List",
    "C: Casting options",
    "F1: Output help to text file",
    "F2: Advanced options",
};

const Lines kAdvanced = {
    "*** Advanced Options ***",    "B: Bug fix options",  "D: Toggle Debug Messages",
    "R: Toggle Redraw Debug Mode", "W: Toggle Draw Mode",
};

class OptionsMenuTest : public CommandGameTest {
 protected:
  // What F2 in play printed on the keys after it, from the prompt the last command left.
  Lines Options(const std::string& keys) {
    Keys(keys);
    testsupport::PrintCapture cap;
    game().PromptCommand();
    Key(kF2);
    return cap.Lines();
  }
  // The lines after the options menu's own.
  Lines AfterMenu(const std::string& keys) {
    Lines printed = Options(keys);
    if (printed.size() < kMenu.size()) return printed;
    EXPECT_EQ(Lines(printed.begin(), printed.begin() + long(kMenu.size())), kMenu);
    return Lines(printed.begin() + long(kMenu.size()), printed.end());
  }
  // The lines after the advanced options' own, which follow "> " of the options menu.
  Lines AfterAdvanced(const std::string& keys) {
    Lines printed = AfterMenu("key F2\n" + keys);
    if (printed.empty() || printed.size() < kAdvanced.size()) return printed;
    EXPECT_EQ(printed.front(), "> ADVANCED OPTIONS");
    EXPECT_EQ(Lines(printed.begin() + 1, printed.begin() + long(kAdvanced.size()) + 1), kAdvanced);
    return Lines(printed.begin() + long(kAdvanced.size()) + 1, printed.end());
  }
  uint8_t Shown() { return ui->ohDisplay->GetAnimate(); }
};

// The verbosity's lines on the answer, with "Done" when the level was set.
Lines Verbosity(const std::string& answer, bool done) {
  Lines lines = {"> Set Verbosity (current 2)", "1: Minimum messages",  "2: Standard messages",
                 "3: Extra messages",           "4: Advanced messages", "Level? " + answer};
  if (done) lines.push_back("Done");
  lines.push_back("CMD:");
  return lines;
}

TEST_F(OptionsMenuTest, EachSettingChangesOnlyWithTheAnswerItTakes) {
  const struct {
    const char* what;
    uint8_t displaysOn, animate;
    const char* keys;
    Lines printed;
    uint8_t verbosity, animateAfter, shownAfter;
  } cases[] = {
      {"V 0", 1, 1, "key V\ntext 0\nkey ENTER\n", Verbosity("0", false), 2, 1, 1},
      {"V 5", 1, 1, "key V\ntext 5\nkey ENTER\n", Verbosity("5", false), 2, 1, 1},
      // Its low byte.
      {"V 260", 1, 1, "key V\ntext 260\nkey ENTER\n", Verbosity("260", true), 4, 1, 1},
      {"A off", 1, 1, "key A\n", {"> Toggle Animation", "Animation: 0", "CMD:"}, 2, 0, 0},
      {"A on", 1, 0, "key A\n", {"> Toggle Animation", "Animation: 1", "CMD:"}, 2, 1, 1},
      // The map displays keep what they had while they are off.
      {"A with the displays off",
       0,
       1,
       "key A\n",
       {"> Toggle Animation", "Animation: 0", "CMD:"},
       2,
       0,
       1},
      {"R declined",
       1,
       1,
       "key R\nkey N\n",
       {"> Restart", "Are you sure you want to restart? NO", "CMD:"},
       2,
       1,
       1},
      {"Q declined",
       1,
       1,
       "key Q\nkey N\n",
       {"> Quit", "Are you sure you want to quit? NO", "CMD:"},
       2,
       1,
       1},
      {"M declined",
       1,
       1,
       "key M\nkey N\n",
       {"> Main Menu", "Are you sure you want to quit? NO", "CMD:"},
       2,
       1,
       1},
      {"a key the menu does not bind", 1, 1, "key X\n", {">", "CMD:"}, 2, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetVerbosity(game(), 2);
    game().SetAnimate(c.animate);
    game().SetDisplayAnimation(1);
    ui->displaysOn = c.displaysOn;
    EXPECT_EQ(AfterMenu(c.keys), c.printed);
    EXPECT_EQ(GetVerbosity(game()), c.verbosity);
    EXPECT_EQ(game().GetAnimate(), c.animateAfter);
    EXPECT_EQ(Shown(), c.shownAfter);
    ASSERT_NE(ui->game, nullptr);
    EXPECT_EQ(IsQuitting(), 0);
    EXPECT_EQ(TurnsTaken(), 0);
  }
}

TEST_F(OptionsMenuTest, QuitToMainMenuFreesTheGameWithoutASave) {
  ASSERT_EQ(game().SaveGame(), 1);
  StandAt(7, 7);  // a save now would show
  const std::map<std::string, std::string> before = testsupport::ReadTree(dir.File("save"));
  Keys("key M\nkey Y\n");
  Key(kF2);
  EXPECT_EQ(ui->game, nullptr);
  EXPECT_EQ(ui->sideText, nullptr);
  EXPECT_EQ(ui->uiControl->uiMode, uimode::MAINMENU);
  EXPECT_EQ(GetTextDisplay(), ui->fullText.get());
  const Lines title = FullLines(*ui);
  ASSERT_FALSE(title.empty());
  EXPECT_NE(title.front().find("Orvel Engine"), std::string::npos);
  const Lines main = MainLines(*ui);
  ASSERT_GE(main.size(), 3u);
  // The line end after the answer.
  EXPECT_EQ(Lines(main.end() - 3, main.end()),
            (Lines{"> Main Menu", "Are you sure you want to quit? YES", ""}));
  EXPECT_EQ(testsupport::ReadTree(dir.File("save")), before);
  EXPECT_EQ(IsQuitting(), 0);
  // The main menu takes the keys again.
  Keys("key ENTER\n");
  Key('1');
  ASSERT_NE(ui->game, nullptr);
  EXPECT_EQ(ui->uiControl->uiMode, uimode::OVERHEAD);
}

TEST_F(OptionsMenuTest, QuitAgreedEndsTheEngine) {
  EXPECT_EQ(AfterMenu("key Q\nkey Y\n"), (Lines{"> Quit", "Are you sure you want to quit? YES"}));
  EXPECT_EQ(IsQuitting(), 1);
}

TEST_F(OptionsMenuTest, TheDrawModeSwitchesBackAndForthAndReportsWhenItCannot) {
  const uint8_t before = ui->ohDisplay->GetFSBMode();
  const char* now = before ? "Standard Mode" : "FSB Mode";
  const char* back = before ? "FSB Mode" : "Standard Mode";
  EXPECT_EQ(AfterAdvanced("key W\n"), (Lines{"> Toggle Draw Mode", now, "CMD:"}));
  EXPECT_EQ(ui->ohDisplay->GetFSBMode(), !before);
  EXPECT_EQ(AfterAdvanced("key W\n"), (Lines{"> Toggle Draw Mode", back, "CMD:"}));
  EXPECT_EQ(ui->ohDisplay->GetFSBMode(), before);

  // Without frames the display has no whole-view buffer to draw into: no prompt follows.
  auto bare = std::make_unique<CMDisplay>();
  ui->ohDisplay.swap(bare);
  const Lines failed = AfterAdvanced("key W\n");
  ui->ohDisplay.swap(bare);
  EXPECT_EQ(failed, (Lines{"> Toggle Draw Mode", "Failed to initialize FSB mode"}));
}

TEST_F(OptionsMenuTest, TheAdvancedOptionsSwitchTheDebugChannelsAndRunTheRepairs) {
  const int debug = ToggleDBG();
  ToggleDBG();
  const char* on = debug ? "DBG ON" : "DBG OFF";
  const char* off = debug ? "DBG OFF" : "DBG ON";
  EXPECT_EQ(AfterAdvanced("key D\n"), (Lines{"> Toggle DBG", on, "CMD:"}));
  EXPECT_EQ(AfterAdvanced("key D\n"), (Lines{"> Toggle DBG", off, "CMD:"}));
  const uint8_t redraw = game().redrawDebug;
  EXPECT_EQ(
      AfterAdvanced("key R\n"),
      (Lines{"> Toggle Redraw DBG", redraw ? "Redraw debug off" : "Redraw debug on", "CMD:"}));
  EXPECT_NE(game().redrawDebug, redraw);
  EXPECT_EQ(AfterAdvanced("key Z\n"), (Lines{">", "CMD:"}));

  const Lines bugFixes = {"> BUG FIX OPTIONS",
                          "*** Bug Fix Options ***",
                          "1: Remove invalid exit point",
                          "2: Recalculate attribute-related values",
                          "3: Restore lost flags from party member",
                          "4: Recalculate encumbrance"};
  // The weight repair, counted again, and options outside 1 to 4.
  const struct {
    const char* answer;
    bool repairs;
  } answers[] = {{"4", true}, {"9", false}, {"0", false}, {"", false}};
  // The repair's pause after its explanation, and its question.
  const std::string proceed = "key SPACE\nkey Y\n";
  for (const auto& a : answers) {
    SCOPED_TRACE(a.answer);
    game().activeChar->weight = 999;
    Lines printed = AfterAdvanced(std::string("key B\ntext ") + a.answer + "\nkey ENTER\n" +
                                  (a.repairs ? proceed : ""));
    ASSERT_GE(printed.size(), bugFixes.size() + 2);
    EXPECT_EQ(Lines(printed.begin(), printed.begin() + long(bugFixes.size())), bugFixes);
    EXPECT_EQ(printed[bugFixes.size()], *a.answer ? "> " + std::string(a.answer) : ">");
    EXPECT_EQ(printed.back(), "CMD:");
    EXPECT_EQ(printed.size() > bugFixes.size() + 2, a.repairs);
    EXPECT_EQ(game().activeChar->weight == 999, !a.repairs);
  }
}

}  // namespace
