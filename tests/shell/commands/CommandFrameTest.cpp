// The frame of every player command on a game in play on the demo: the reply to an unbound key,
// the switches of the options menu, the questions a command asks, refusals and the end of the
// turn, and the shell's services that the world calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandGame.h"
#include "PrintCapture.h"
#include "data/items/Inventory.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "shell/commands/CommandFrame.h"
#include "world/game/ShellServices.h"

namespace {

using Lines = std::vector<std::string>;

// The tests call the frame's functions directly, without a bound key. They look at the printed
// lines and at TurnsTaken, which counts the turns since it was last asked.
class CommandFrameTest : public CommandGameTest {};

TEST_F(CommandFrameTest, AnUnboundKeyIsIllegalOnlyInPlay) {
  const struct {
    uint8_t inPlay;
    Lines printed;
  } cases[] = {{0, {}}, {1, {"-ILLEGAL COMMAND!", "CMD:"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.inPlay));
    game().inPlay = c.inPlay;
    testsupport::PrintCapture cap;
    // The return is 1 in both cases, so the printed lines are the only sign of whether the key was
    // answered.
    EXPECT_EQ(IllegalCommand(game()), 1);
    EXPECT_EQ(cap.Lines(), c.printed);
  }
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(CommandFrameTest, TextPauseSwitchesTheMainDisplaysAutoPause) {
  TextDisplay& main = *ui->mainText;
  // Turned on again it pauses only while cheat mode is off.
  for (uint8_t cheat : {0, 1}) {
    SCOPED_TRACE(int(cheat));
    // Both the option and the display's own flag are set, so that each pass starts from the same
    // state and the first switch turns them off.
    game().TEXTPAUSE = 1;
    main.SetAutoPause(1);
    game().cheatMode = cheat;
    testsupport::PrintCapture cap;
    EXPECT_EQ(ToggleTextPause(game()), 1);
    EXPECT_EQ(game().TEXTPAUSE, 0);
    EXPECT_EQ(main.GetAutoPause(), 0);
    EXPECT_EQ(ToggleTextPause(game()), 1);
    EXPECT_EQ(game().TEXTPAUSE, 1);
    // The option itself comes back on either way. Only the display's flag depends on cheat mode,
    // so the two may differ.
    EXPECT_EQ(main.GetAutoPause(), cheat ? 0 : 1);
    EXPECT_EQ(cap.Lines(), (Lines{"Text pause off", "Text pause on"}));
  }
}

TEST_F(CommandFrameTest, TheSwitchesSayHowTheyStandNow) {
  const struct {
    const char* name;
    int (*toggle)(CGame&);
    // A pointer to the member the switch changes, so that one loop can set and read a different
    // field for each row.
    uint8_t CGame::*value;
    const char* on;
    const char* off;
  } switches[] = {
      {"sound", ToggleSound, &CGame::soundOn, "Sound on", "Sound off"},
      {"redraw debug", ToggleRedrawDebug, &CGame::redrawDebug, "Redraw debug on",
       "Redraw debug off"},
  };
  for (const auto& s : switches) {
    SCOPED_TRACE(s.name);
    // Starting from on makes the first message the "off" one, which is the order expected below.
    game().*s.value = 1;
    testsupport::PrintCapture cap;
    EXPECT_EQ(s.toggle(game()), 1);
    EXPECT_EQ(game().*s.value, 0);
    EXPECT_EQ(s.toggle(game()), 1);
    EXPECT_EQ(game().*s.value, 1);
    EXPECT_EQ(cap.Lines(), (Lines{s.off, s.on}));
  }
  SetVerbosity(game(), 4);
  EXPECT_EQ(GetVerbosity(game()), 4);
  EXPECT_EQ(game().VERBOSITY, 4);
}

TEST_F(CommandFrameTest, SoundOffKeepsTheStepsQuiet) {
  ToggleSound(game());
  // A muted sound still reports success, so a caller cannot tell it from a played one; the
  // difference is in the time it takes. The test relies on the sound being on at the start.
  EXPECT_EQ(game().PlaySound(2, 0), 1);
  EXPECT_EQ(SoundTime(), 0u);
  ToggleSound(game());
  EXPECT_EQ(game().PlaySound(2, 0), 1);
  EXPECT_EQ(SoundTime(), kStepMs);
}

TEST_F(CommandFrameTest, ADirectionIsAnsweredOnTheCommandsLineOrCancelsAtThePrompt) {
  const struct {
    const char* key;
    bool allowHere;
    bool chosen;
    // Compared only when a direction was chosen. A cancelled question promises nothing about them.
    int dx, dy;
    Lines printed;
  } cases[] = {
      {"UP", false, true, 0, -1, {"GET NORTH"}},
      {"LEFT", false, true, -1, 0, {"GET WEST"}},
      {"SPACE", true, true, 0, 0, {"GET HERE"}},
      {"SPACE", false, false, 0, 0, {"GET NOT HERE!", "CMD:"}},
      {"X", true, false, 0, 0, {"GET NOTHING!", "CMD:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.allowHere ? " here" : ""));
    Keys(std::string("key ") + c.key + "\n");
    testsupport::PrintCapture cap;
    ASSERT_TRUE(StartCommand(game(), "GET "));
    // 9 is no step a direction can give, so a value left unwritten would be noticed.
    int dx = 9, dy = 9;
    EXPECT_EQ(AskDirection(game(), &dx, &dy, c.allowHere), c.chosen);
    // A chosen direction leaves the line open for the command to go on with, while a cancelled one
    // closes it and prints the prompt.
    EXPECT_EQ(cap.Lines(), c.printed);
    if (c.chosen) {
      EXPECT_EQ(dx, c.dx);
      EXPECT_EQ(dy, c.dy);
    }
  }
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(CommandFrameTest, ARelativeDirectionTurnsWithTheFacing) {
  game().facing = 1;  // east
  // One key for each of the three questions. Facing east, up gives 1,0 and left gives 0,-1, which
  // is north.
  Keys("key UP\nkey LEFT\nkey Q\n");
  testsupport::PrintCapture cap;
  int dx = 0, dy = 0;
  EXPECT_TRUE(AskRelativeDirection(game(), &dx, &dy));
  EXPECT_EQ(dx, 1);
  EXPECT_EQ(dy, 0);
  // The answer leaves its line open, so without this the next word would be joined to it.
  PrintNewLine();
  EXPECT_TRUE(AskRelativeDirection(game(), &dx, &dy));
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, -1);
  PrintNewLine();
  EXPECT_FALSE(AskRelativeDirection(game(), &dx, &dy));
  EXPECT_EQ(cap.Lines(), (Lines{"AHEAD", "LEFT", "NOTHING!", "CMD:"}));
}

// Shown on the main display, two lines to a page: a list printed with its pauses on would take
// the answer's keys for them.
TEST_F(CommandFrameTest, AnItemListScrollsFreelyAndThePauseIsBackForTheAnswer) {
  TextDisplay& main = *ui->mainText;
  ASSERT_TRUE(StartCommandLine(game(), "USE:"));
  main.SetPauseCallback(OnTextDisplayPause, 2);
  game().TEXTPAUSE = 1;
  // Sets the display's pause from the TEXTPAUSE option, which is why the option is switched on
  // first.
  game().RestoreAutoPause();
  // Lines printed so far would otherwise count toward the page of two.
  main.ResetPauseCount();
  ASSERT_EQ(main.GetAutoPause(), 1);
  Keys("text 2\nkey ENTER\n");
  int number = 0;
  CItemObj* entry = nullptr;
  EXPECT_TRUE(AskInvItem(game(), 1, kCategoryAll, "0: None", &number, &entry));
  EXPECT_EQ(number, 2);
  ASSERT_NE(entry, nullptr);
  // The printed numbers must be those GetListedInvItem uses, counted from 1, with 0 left for the
  // extra line on top.
  EXPECT_EQ(entry, game().GetListedInvItem(kCategoryAll, 2));
  EXPECT_EQ(main.GetAutoPause(), 1);
  const Lines shown = MainLines(*ui);
  ASSERT_GE(shown.size(), 6u);
  EXPECT_EQ(Lines(shown.end() - 6, shown.end()),
            (Lines{"CMD: USE:", "0: None", "1: Torch", "2: Gold coin", "3: Rations", "2"}));
}

TEST_F(CommandFrameTest, AnEmptyAnswerCancelsAtThePrompt) {
  // One ENTER for the item question and one for the number.
  Keys("key ENTER\nkey ENTER\n");
  int number = 7;
  CItemObj* entry = nullptr;
  {
    testsupport::PrintCapture cap;
    EXPECT_FALSE(AskInvItem(game(), 1, kCategoryAll, "0: None", &number, &entry));
    // The empty answer's line, then the prompt.
    EXPECT_EQ(cap.Lines(),
              (Lines{"0: None", "1: Torch", "2: Gold coin", "3: Rations", "", "CMD:"}));
  }
  {
    testsupport::PrintCapture cap;
    EXPECT_FALSE(AskNumber(game(), &number));
    EXPECT_EQ(cap.Lines(), (Lines{"", "CMD:"}));
  }
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(CommandFrameTest, ARefusalPromptsAndACommandThatActedEndsTheTurn) {
  {
    testsupport::PrintCapture cap;
    EXPECT_EQ(RefuseCommand(game(), "NOT HERE!"), 1);
    EXPECT_EQ(cap.Lines(), (Lines{"NOT HERE!", "CMD:"}));
  }
  EXPECT_EQ(TurnsTaken(), 0);
  // Outside zoom combat the second argument makes no difference: even a command that is free there
  // takes a turn.
  EXPECT_EQ(EndCommand(game(), true), 1);
  EXPECT_EQ(TurnsTaken(), 1);
  // On a zoom-combat map the commands that are free there only redraw what they changed and
  // prompt.
  game().zoomAttack = 1;
  game().redrawPending = 1;
  {
    testsupport::PrintCapture cap;
    EXPECT_EQ(EndCommand(game(), true), 1);
    EXPECT_EQ(cap.Lines(), Lines{"CMD:"});
  }
  EXPECT_EQ(game().redrawPending, 0);
  EXPECT_EQ(TurnsTaken(), 0);
  // A command that is not free takes its turn on a zoom-combat map too.
  EXPECT_EQ(EndCommand(game(), false), 1);
  EXPECT_EQ(TurnsTaken(), 1);
}

TEST_F(CommandFrameTest, TheWorldReachesThePromptAndThePassCommandThroughTheShell) {
  const ShellServices* shell = GetShellServices();
  // Fatal, as the functions are called through this pointer.
  ASSERT_NE(shell, nullptr);
  testsupport::PrintCapture cap;
  EXPECT_EQ(shell->reprompt(game()), 1);
  EXPECT_EQ(TurnsTaken(), 0);
  EXPECT_EQ(shell->passTurn(game()), 1);
  EXPECT_EQ(TurnsTaken(), 1);
  // The prompt leaves its line open, so the pass command's word lands behind it, and a new prompt
  // follows once the turn is over.
  EXPECT_EQ(cap.Lines(), (Lines{"CMD: PASS", "CMD:"}));
}

}  // namespace
