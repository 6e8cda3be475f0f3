/*
 * Hands window messages straight to the application object and checks who takes them: the input
 * filter, the F9 switch, the timed wait, the key handler of the current mode or the default
 * procedure. TestHandler is put into the mode table, logs its calls in g_calls and answers
 * g_answer, so a test can see what got through and can play a failing handler. The timer tests
 * follow the ticks by the frame counter and by the steps of displays that they build themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PrintCapture.h"
#include "ShellFixture.h"
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/Headless.h"
#include "platform/KeyCodes.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

namespace {

constexpr uintptr_t kF9 = vk::F1 + 8;

// What the test handler in the mode table was given.
struct Call {
  uint32_t message;
  uintptr_t key;
};
std::vector<Call> g_calls;
int g_answer = 1;

int TestHandler(CGameUI&, uint32_t message, uintptr_t key) {
  g_calls.push_back({message, key});
  return g_answer;
}

class MessageDispatchTest : public ShellTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(Start(nullptr), 1);
    // These globals outlive a test, so the log and the answer are reset here; otherwise one test
    // would see another's calls.
    g_calls.clear();
    g_answer = 1;
  }
  // Bypasses the message queue and returns the handled flag: 1 means the message was taken, 0 that
  // it goes on to the default procedure.
  int Send(uint32_t message, uintptr_t wParam = 0) {
    MessageResult result = 0;
    int handled = ui->HandleMessage(GetMainWindow(), message, wParam, 0, &result);
    EXPECT_EQ(result, 0);
    return handled;
  }
  int Tick() { return Send(plat::kMsgTimer, plat::kTimerGame); }
};

// Passes every message on to the application object and notes what it answered to keys.
struct Recorder : CMessageHandler {
  CGameUI* ui = nullptr;
  std::vector<int> keyAnswers;
  std::vector<int> keyDepths;
  int HandleMessage(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam,
                    MessageResult* result) override {
    int handled = ui->HandleMessage(w, message, wParam, lParam, result);
    if (message == plat::kMsgKeyDown) {
      keyAnswers.push_back(handled);
      // Read before the wait that delivered the key has ended, so a depth of 1 places the key
      // inside ASleep.
      keyDepths.push_back(GetASleepDepth());
    }
    return handled;
  }
};

TEST_F(MessageDispatchTest, AKeyReachesTheHandlerOfTheModeAndThenTheDefaultProcedure) {
  ui->modeKeys[uimode::FIRSTPERSON] = TestHandler;
  ui->uiControl->uiMode = uimode::FIRSTPERSON;
  // TestHandler answers 1 here, yet the result is 0: a handler's success does not keep the key
  // from the default procedure.
  EXPECT_EQ(Send(plat::kMsgKeyDown, 'X'), 0);
  // Paint is validated and goes on to the handler too.
  EXPECT_EQ(Send(plat::kMsgPaint), 0);
  // What the input filter takes stops there.
  EXPECT_EQ(Send(plat::kMsgKeyDown, vk::Shift), 1);
  EXPECT_EQ(Send(plat::kMsgChar, 'x'), 1);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].message, uint32_t(plat::kMsgKeyDown));
  EXPECT_EQ(g_calls[0].key, uintptr_t('X'));
  EXPECT_EQ(g_calls[1].message, uint32_t(plat::kMsgPaint));
}

TEST_F(MessageDispatchTest, KeysRunNothingInModesWithoutAHandlerOrWithoutAGame) {
  testsupport::PrintCapture cap;
  for (uint8_t mode : {0, 2, 3, 4, 5, 9}) {
    ui->uiControl->uiMode = mode;
    EXPECT_EQ(Send(plat::kMsgKeyDown, 'X'), 0) << int(mode);
  }
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(MessageDispatchTest, AKeyDuringATimedWaitIsDroppedAndHandled) {
  ui->modeKeys[uimode::MAINMENU] = TestHandler;
  Recorder recorder;
  recorder.ui = ui.get();
  SetMessageHandler(&recorder);
  // Queued before the wait begins, so ASleep finds it while it handles messages; the empty g_calls
  // at the end shows that the main menu's handler did not get the key.
  plat::headless::InjectMessage({GetMainWindow(), plat::kMsgKeyDown, 'X', 0});
  EXPECT_EQ(ASleep(10), 1);
  SetMessageHandler(ui.get());
  EXPECT_EQ(recorder.keyAnswers, std::vector<int>{1});
  EXPECT_EQ(recorder.keyDepths, std::vector<int>{1});
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(MessageDispatchTest, F9WithoutAGameIsHandledAndChangesNothing) {
  ui->modeKeys[uimode::MAINMENU] = TestHandler;
  for (uint8_t mode : {uimode::MAINMENU, uimode::OVERHEAD}) {
    ui->uiControl->uiMode = mode;
    EXPECT_EQ(Send(plat::kMsgKeyDown, kF9), 1);
  }
  EXPECT_EQ(ui->textOnly, 0);
  EXPECT_EQ(ui->displaysOn, 1);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(MessageDispatchTest, F9InAMapModeMovesTheMainTextDisplayOverTheWholeWindowAndBack) {
  ui = nullptr;
  ASSERT_EQ(Start("FONTSIZE: 1\nTDSIZE: 64 40\n"), 1);  // at 0 450
  TextDisplay& td = *ui->mainText;
  const int rows = td.GetRows();
  int16_t cw = 0, ch = 0;
  td.GetCellSize(&cw, &ch);
  // With the 15-pixel cell of font size 1, the 200 pixels below 450 hold 13 rows although 40 were
  // asked for. The whole 650 pixels would hold 43, so F9 brings the full 40.
  ASSERT_EQ(rows, (650 - 450) / ch);
  ui->game = std::make_unique<CGame>();
  ui->ohDisplay = std::make_unique<CMDisplay>();
  ui->game->ohDisplay = ui->ohDisplay.get();
  ui->uiControl->uiMode = uimode::OVERHEAD;
  EXPECT_EQ(Send(plat::kMsgKeyDown, kF9), 1);
  EXPECT_EQ(ui->textOnly, 1);
  EXPECT_EQ(ui->displaysOn, 0);
  EXPECT_EQ(td.GetRows(), std::min(650 / ch, 40));
  EXPECT_EQ(td.GetLinesPerPause(), td.GetRows() - 1);
  EXPECT_EQ(ui->ohDisplay->GetAnimate(), 0);
  EXPECT_EQ(Send(plat::kMsgKeyDown, kF9), 1);
  EXPECT_EQ(ui->textOnly, 0);
  EXPECT_EQ(ui->displaysOn, 1);
  EXPECT_EQ(td.GetRows(), rows);
  EXPECT_EQ(ui->ohDisplay->GetAnimate(), 1);
  // Not in the main menu.
  ui->uiControl->uiMode = uimode::MAINMENU;
  EXPECT_EQ(Send(plat::kMsgKeyDown, kF9), 1);
  EXPECT_EQ(ui->textOnly, 0);
}

TEST_F(MessageDispatchTest, DestroySetsTheQuitFlag) {
  EXPECT_EQ(IsQuitting(), 0);
  EXPECT_EQ(Send(plat::kMsgDestroy), 1);
  EXPECT_EQ(IsQuitting(), 1);
}

TEST_F(MessageDispatchTest, AFailedHandlerIsReportedWithoutAPromptWhileNoGameRuns) {
  ui->modeKeys[uimode::MAINMENU] = TestHandler;
  g_answer = 0;
  testsupport::PrintCapture cap;
  // The failure shows in the printed line alone; the return value is 0 just as after a success.
  EXPECT_EQ(Send(plat::kMsgKeyDown, 'X'), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR (GAME UI): Error in game routine"});
}

TEST_F(MessageDispatchTest, AFailedHandlerIsFollowedByThePromptWhileAGameRuns) {
  ui->modeKeys[uimode::OVERHEAD] = TestHandler;
  ui->uiControl->uiMode = uimode::OVERHEAD;
  ui->game = std::make_unique<CGame>();
  g_answer = 0;
  testsupport::PrintCapture cap;
  EXPECT_EQ(Send(plat::kMsgKeyDown, 'X'), 0);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"ERROR (GAME UI): Error in game routine", "CMD:"}));
}

TEST_F(MessageDispatchTest, TheFrameCounterRunsToItsMaximumAndBackToZero) {
  // The counter runs through 0 to 23: tick 23 brings it to 23, tick 24 back to 0 and tick 25 to 1.
  for (int i = 0; i < 25; ++i) EXPECT_EQ(Tick(), 1);
  EXPECT_EQ(ui->frameCounter, 1);
  // Whatever the timer.
  EXPECT_EQ(Send(plat::kMsgTimer, 7), 1);
  EXPECT_EQ(ui->frameCounter, 2);
}

TEST_F(MessageDispatchTest, OnlyTheMapModesAnimateTheirDisplay) {
  ui->ohDisplay = std::make_unique<CMDisplay>();
  ui->fpDisplay = std::make_unique<CMVDisplay>();
  ui->vmDisplay = std::make_unique<CMDisplay>();
  for (uint8_t mode : {uimode::NONE, uimode::MAINMENU, uimode::PICTURE}) {
    ui->uiControl->uiMode = mode;
    Tick();
  }
  EXPECT_EQ(ui->frameCounter, 3);
  EXPECT_EQ(ui->ohDisplay->GetSixthField(), 0);
  EXPECT_EQ(ui->fpDisplay->GetAnimFrame(), 0);
  EXPECT_EQ(ui->vmDisplay->GetSixthField(), 0);
  ui->frameCounter = 0;
  // One first-person tick and two map-view ticks must reach their own display and neither of the
  // others.
  ui->uiControl->uiMode = uimode::FIRSTPERSON;
  Tick();
  ui->uiControl->uiMode = uimode::VIEWMAP;
  Tick();
  Tick();
  EXPECT_EQ(ui->ohDisplay->GetSixthField(), 0);
  EXPECT_EQ(ui->fpDisplay->GetAnimFrame(), 1);
  EXPECT_EQ(ui->vmDisplay->GetSixthField(), 2);
}

TEST_F(MessageDispatchTest, ACounterMaximumOfZeroOrLessPassesZeroOnEveryTick) {
  struct Case {
    int max;
    int steps;  // of a display with divisor 3 after four ticks
  };
  // With a maximum of 23 the four ticks pass 0, 1, 2 and 3, of which 0 and 3 divide by 3, giving 2
  // steps. With 0 or -5 each tick passes 0, which divides every time, giving 4 steps, and the
  // counter stays at 0.
  for (Case c : {Case{23, 2}, Case{0, 4}, Case{-5, 4}}) {
    SCOPED_TRACE(c.max);
    ui->ohDisplay = std::make_unique<CMDisplay>();
    ASSERT_EQ(ui->ohDisplay->SetAnimDivisor(3), 1);
    ui->uiControl->uiMode = uimode::OVERHEAD;
    ui->frameCounterMax = c.max;
    ui->frameCounter = 0;
    for (int i = 0; i < 4; ++i) Tick();
    EXPECT_EQ(ui->ohDisplay->GetSixthField(), c.steps);
    EXPECT_EQ(ui->frameCounter, c.max > 0 ? 4 : 0);
  }
}

TEST_F(MessageDispatchTest, TheEndMenuRunsThroughItsHookAndClearsTheRequest) {
  // The hook captures nothing, so its count has to be static; it is set to 0 separately because a
  // static is initialised just once in a process.
  static int runs;
  runs = 0;
  ui->uiControl->endMenuRequest = 1;
  ui->endMenu = [](CGameUI& u) {
    ++runs;
    EXPECT_EQ(u.uiControl->endMenuRequest, 1);  // cleared only afterwards
  };
  ui->CheckEndMenu();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ui->uiControl->endMenuRequest, 0);
  // The first call cleared the request, so this one must not run the hook again.
  ui->CheckEndMenu();
  EXPECT_EQ(runs, 1);
}

}  // namespace
