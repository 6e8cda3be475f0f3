/*
 * Runs the headless platform without a display: a key script supplies the input, a simulated clock
 * drives the timers, and frames are read back as pixels. The fixture resets this global state and
 * opens a window; a test then sets a script, timer or caret and takes messages with
 * plat::GetMessage, which also moves the clock on when a timer is what comes next. Tests that look
 * at the exact order of messages validate the window first, since an invalid one keeps yielding
 * paint messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Headless.h"
#include "platform/KeyCodes.h"

namespace {

std::vector<plat::Message> g_seen;
// Forwards each message after recording it, so the window gets the platform's default handling and
// the tests need none of their own.
intptr_t RecordProc(plat::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) {
  g_seen.push_back({w, m, wp, lp});
  return plat::DefaultWindowProc(w, m, wp, lp);
}

// Gives each test a reset platform and a 64 by 48 window. Tests that go through several scripts
// call SetUp again between them, so it must stay repeatable.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Also puts the clock back to 0, which the tests comparing Clock() with fixed times rely on.
    plat::headless::Reset();
    g_seen.clear();
    window = plat::CreateWindow("t", 64, 48, false, false, RecordProc);
    ASSERT_NE(window, 0u);
  }
  // Dispatches until the quit message; the keys and characters seen, as text.
  std::string RunKeys() {
    plat::Message m;
    std::string out;
    // Writes the kind, the decimal wParam and a space, so a plain A key reads "D65 C97 U65 ": key
    // code 65 down, character 97 ('a'), key code 65 up.
    auto note = [&](char kind) {
      out.push_back(kind);
      out.append(std::to_string(m.wParam));
      out.push_back(' ');
    };
    while (plat::GetMessage(&m)) {
      plat::DispatchMessage(m);
      if (m.id == plat::kMsgKeyDown) note('D');
      if (m.id == plat::kMsgChar) note('C');
      if (m.id == plat::kMsgKeyUp) note('U');
      if (m.id == plat::kMsgClose) out.append("close ");
    }
    return out;
  }
  plat::WindowId window = 0;
};

TEST_F(HeadlessTest, KeyScriptStepsBecomeMessages) {
  // Key codes ignore case while characters follow the modifiers: A is key 65 but gives 97 alone
  // and 65 with Shift (16). Ctrl (17) turns V, 86, into the control character 86 - 64 = 22. F2 and
  // PGUP produce no character. A count repeats the whole down, character and up. Text presses
  // Shift where a character needs it, so "!" becomes Shift with key 49 and character 33.
  struct Case {
    const char* script;
    const char* want;
  } cases[] = {
      {"key A", "D65 C97 U65 close "},
      {"key shift+a", "D16 D65 C65 U65 U16 close "},
      {"key ENTER 2", "D13 C13 U13 D13 C13 U13 close "},
      {"key SHIFT+TAB", "D16 D9 C9 U9 U16 close "},
      {"key CTRL+V", "D17 D86 C22 U86 U17 close "},
      {"key F2\nkey PGUP", "D113 U113 D33 U33 close "},
      {"# comment\n\nkey ESC\r\n", "D27 C27 U27 close "},
      {"text Hi!", "D16 D72 C72 U72 U16 D73 C105 U73 D16 D49 C33 U49 U16 close "},
      {"key NUM7\nkey 0x41", "D103 C55 U103 D65 C97 U65 close "},
  };
  for (const Case& c : cases) {
    // Starts over, so that no message, key state or clock time of the last script reaches this
    // one.
    SetUp();
    ASSERT_TRUE(plat::headless::SetKeyScript(c.script));
    EXPECT_EQ(RunKeys(), c.want) << c.script;
  }
}

// A run on ORVEL_KEYS and one whose script a test sets start on the script's start time, which
// the clock keeps; without one the clock starts at noon and moves with the run.
TEST_F(HeadlessTest, AScriptsStartSetsTheLocalTimeTheRunStartsAt) {
  testsupport::TempDir dir;
  dir.Write("start.txt", "# at two seconds past noon\nstart 12:00:02.250\nwait 5000\nkey A\n");
  dir.Write("none.txt", "wait 5000\nkey A\n");
  struct Case {
    const char* file;
    bool fromEnvironment;
    int second, millisecond;  // of 12:00 on 1 January 2026, once the run is over
  } cases[] = {
      {"start.txt", true, 2, 250},
      {"start.txt", false, 2, 250},
      {"none.txt", true, 5, 0},
      {"none.txt", false, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.fromEnvironment ? " from ORVEL_KEYS" : " set"));
    // Ends the core made by SetUp, so that UseHeadless starts a new one. The variable has to be
    // set before that call, which is when it is read.
    plat::Shutdown();
    if (c.fromEnvironment) setenv("ORVEL_KEYS", dir.File(c.file).c_str(), 1);
    plat::UseHeadless();
    // Cleared at once, so that the cases loading their script themselves do not inherit it.
    unsetenv("ORVEL_KEYS");
    if (!c.fromEnvironment) {
      ASSERT_TRUE(plat::headless::LoadKeyScript(dir.File(c.file)));
    }
    // The window from SetUp went with the core that was shut down.
    window = plat::CreateWindow("t", 64, 48, false, false, RecordProc);
    EXPECT_EQ(RunKeys(), "D65 C97 U65 close ");
    const plat::LocalTime t = plat::GetLocalTime();
    EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute}),
              (std::vector<int>{2026, 1, 1, 12, 0}));
    // Both scripts wait 5000 ms: the clock with a start still reads 12:00:02.250, the other has
    // gone from 12:00:00.000 to 12:00:05.000.
    EXPECT_EQ(t.second, c.second);
    EXPECT_EQ(t.millisecond, c.millisecond);
  }
}

TEST_F(HeadlessTest, BadKeyScriptLinesAreReported) {
  // In turn an unknown key, a missing key, a count of zero, an unknown command, a negative wait
  // and a shot without a file name.
  for (const char* bad : {"key NOSUCHKEY", "key", "key A 0", "jump 3", "wait -5", "shot"}) {
    std::string error;
    EXPECT_FALSE(plat::headless::SetKeyScript(bad, &error)) << bad;
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  }
}

// A run started with ORVEL_KEYS: a script that cannot be used types nothing, and the run ends
// as failed.
TEST_F(HeadlessTest, ABadKeyScriptFileTypesNothingAndFailsTheRun) {
  testsupport::TempDir dir;
  dir.Write("good.txt", "key A\n");
  dir.Write("empty.txt", "");
  dir.Write("bad.txt", "key A\nkey B\nkey NOSUCHKEY\n");
  struct Case {
    const char* file;
    const char* typed;
    bool runOk;
    const char* message;
  } cases[] = {
      {"good.txt", "D65 C97 U65 close ", true, ""},
      {"empty.txt", "close ", true, ""},
      {"bad.txt", "close ", false, "orvel: key script line 3: unknown key: key NOSUCHKEY\n"},
      {"missing.txt", "close ", false, "orvel: cannot read key script "},
      {".", "close ", false, "orvel: cannot read key script "},  // a folder
  };
  // In bad.txt two good lines come before the bad one; neither may be typed, so the script is
  // checked whole before any key is sent.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    plat::Shutdown();
    setenv("ORVEL_KEYS", dir.File(c.file).c_str(), 1);
    // Capturing has to begin before UseHeadless, where the script is read, and lasts until
    // Shutdown has given the run's result.
    testing::internal::CaptureStderr();
    plat::UseHeadless();  // reads the script
    g_seen.clear();
    window = plat::CreateWindow("t", 64, 48, false, false, RecordProc);
    std::string typed = RunKeys();
    bool runOk = plat::Shutdown();
    std::string message = testing::internal::GetCapturedStderr();
    unsetenv("ORVEL_KEYS");
    EXPECT_EQ(typed, c.typed);
    EXPECT_EQ(runOk, c.runOk);
    // Only the beginning is compared, because the message for an unreadable file goes on past the
    // text in the table.
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
  }
}

TEST_F(HeadlessTest, TimedWaitPassesBeforeTheNextKeyIsTyped) {
  ASSERT_TRUE(plat::headless::SetKeyScript("key A\nkey B"));
  // Without this a paint message could come before the first key.
  plat::ValidateWindow(window);
  plat::Message m;
  ASSERT_TRUE(plat::GetMessage(&m));
  EXPECT_EQ(m.id, plat::kMsgKeyDown);
  ASSERT_TRUE(plat::GetMessage(&m));  // the character
  ASSERT_TRUE(plat::GetMessage(&m));  // the key-up
  // Key B is still in the script, but a running wait timer holds it back: the next message is the
  // tick, with the clock moved from 0 to 300.
  plat::SetTimer(window, plat::kTimerWait, 300);
  ASSERT_TRUE(plat::GetMessage(&m));
  EXPECT_EQ(m.id, plat::kMsgTimer);
  EXPECT_EQ(plat::headless::Clock(), 300u);
  plat::KillTimer(window, plat::kTimerWait);
  ASSERT_TRUE(plat::GetMessage(&m));
  EXPECT_EQ(m.id, plat::kMsgKeyDown);
  EXPECT_EQ(m.wParam, 0x42u);
}

// Shots are no input: a polling wait passes over them to the step after, so a script plays the
// same with shots between its steps or without.
TEST_F(HeadlessTest, APollingWaitTakesOneScriptStepAndTheLastBeforeTheClose) {
  testsupport::TempDir dir;
  const std::string shot = "shot " + dir.File("s.png") + "\n";
  // The same two keys, first plain, then with shots before, between and after them.
  for (const std::string& script :
       {std::string("key A\nkey B"), shot + "key A\n" + shot + "key B\n" + shot}) {
    SCOPED_TRACE(script);
    SetUp();
    ASSERT_TRUE(plat::headless::SetKeyScript(script));
    plat::ValidateWindow(window);
    // One polling wait: the key-downs and the close that came before its tick.
    auto pollingWait = [&] {
      // Messages are taken but not dispatched. Characters and key-ups add nothing to the text, and
      // the loop ends at the tick, 250 ms after the timer was set.
      plat::SetTimer(window, plat::kTimerPollWait, 250);
      std::string seen;
      plat::Message m;
      while (plat::GetMessage(&m) && m.id != plat::kMsgTimer)
        seen += m.id == plat::kMsgKeyDown ? "D" + std::to_string(m.wParam) + " "
                : m.id == plat::kMsgClose ? "close "
                                          : "";
      plat::KillTimer(window, plat::kTimerPollWait);
      return seen;
    };
    EXPECT_EQ(pollingWait(), "D65 ");
    EXPECT_EQ(plat::headless::Clock(), 250u);
    EXPECT_EQ(pollingWait(), "D66 ");  // the last step: the wait still ends with its tick
    EXPECT_EQ(plat::headless::Clock(), 500u);
    EXPECT_EQ(pollingWait(), "close ");
  }
}

TEST_F(HeadlessTest, WaitStepLetsTheGameTimerTick) {
  // With a period of 1000 the ticks fall at 1000, 2000 and 3000; the one at 4000 would come after
  // the wait of 3500 is over, so the key is seen after three.
  ASSERT_TRUE(plat::headless::SetKeyScript("wait 3500\nkey A"));
  plat::ValidateWindow(window);
  plat::SetTimer(window, plat::kTimerGame, 1000);
  int ticksBeforeKey = 0;
  plat::Message m;
  while (plat::GetMessage(&m) && m.id != plat::kMsgKeyDown)
    if (m.id == plat::kMsgTimer) ++ticksBeforeKey;
  EXPECT_EQ(ticksBeforeKey, 3);
}

// A period of 0 would be due at every get and let no other message through.
TEST_F(HeadlessTest, ATimerWithoutAPeriodIsRefused) {
  plat::ValidateWindow(window);
  EXPECT_FALSE(plat::SetTimer(window, plat::kTimerGame, 0));
  ASSERT_TRUE(plat::SetTimer(window, plat::kTimerGame, 50));
  EXPECT_FALSE(plat::SetTimer(window, plat::kTimerGame, 0));  // the timer set keeps its period
  // A posted message goes ahead of a timer that is not yet due. The tick after it arrives at 50,
  // which shows that the refused call left the period alone.
  plat::PostMessage(window, plat::kMsgUser, 0, 0);
  plat::Message m;
  ASSERT_TRUE(plat::GetMessage(&m));
  EXPECT_EQ(m.id, plat::kMsgUser);
  ASSERT_TRUE(plat::GetMessage(&m));
  EXPECT_EQ(m.id, plat::kMsgTimer);
  EXPECT_EQ(plat::headless::Clock(), 50u);
  EXPECT_TRUE(plat::KillTimer(window, plat::kTimerGame));
}

TEST_F(HeadlessTest, KillingATimerDropsItsPendingTick) {
  plat::ValidateWindow(window);
  plat::SetTimer(window, 7, 10);
  // Makes the timer due, so the kill has to drop two ticks: this one and the one posted by hand
  // below.
  plat::headless::AdvanceClock(10);
  plat::PostMessage(window, plat::kMsgTimer, 7, 0);  // a tick already queued
  plat::KillTimer(window, 7);
  // Posted after the kill, so it comes first only if the tick queued ahead of it is gone.
  plat::PostMessage(window, plat::kMsgUser, 0, 0);
  plat::Message m;
  ASSERT_TRUE(plat::GetMessage(&m));
  EXPECT_EQ(m.id, plat::kMsgUser);
}

TEST_F(HeadlessTest, EraseFillsTheBackgroundAndPaintRepeatsUntilValid) {
  plat::ValidateWindow(window);
  plat::FillRect(window, 0, 0, 64, 48, 0x00FF00);
  // Without erasing, the green pixels must survive. Taking a paint message does not validate the
  // window, so a second one follows.
  plat::InvalidateWindow(window, false);
  plat::Message m;
  ASSERT_TRUE(plat::GetMessage(&m));
  EXPECT_EQ(m.id, plat::kMsgPaint);
  ASSERT_TRUE(plat::GetMessage(&m));
  EXPECT_EQ(m.id, plat::kMsgPaint);  // still invalid
  plat::ValidateWindow(window);
  EXPECT_EQ(plat::headless::ReadFrame(window).At(0, 0), 0x00FF00u);
  // Asking for the erase brings back the black background, so the green is gone.
  plat::InvalidateWindow(window, true);
  plat::ValidateWindow(window);
  EXPECT_EQ(plat::headless::ReadFrame(window).At(0, 0), 0u);
}

TEST_F(HeadlessTest, CaretShowsWhenEveryHideIsMatched) {
  // Two wide and three high, at (10, 10) it covers x 10 to 11 and y 10 to 12: (11, 12) is its last
  // pixel and (12, 12) lies just outside.
  ASSERT_TRUE(plat::CreateCaret(window, 2, 3));
  plat::SetCaretPos(10, 10);
  EXPECT_EQ(plat::headless::ReadFrame(window).At(10, 10), 0u);  // created hidden
  EXPECT_TRUE(plat::ShowCaret());
  EXPECT_EQ(plat::headless::ReadFrame(window).At(11, 12), 0xFFFFFFu);
  EXPECT_EQ(plat::headless::ReadFrame(window).At(12, 12), 0u);
  // Hides are counted: two of them need two shows, and after the first show the caret is still
  // off. Once none is open, a further show returns false.
  EXPECT_TRUE(plat::HideCaret());
  EXPECT_TRUE(plat::HideCaret());
  EXPECT_TRUE(plat::ShowCaret());
  EXPECT_EQ(plat::headless::ReadFrame(window).At(10, 10), 0u);  // one hide still open
  EXPECT_TRUE(plat::ShowCaret());
  EXPECT_EQ(plat::headless::ReadFrame(window).At(10, 10), 0xFFFFFFu);
  EXPECT_FALSE(plat::ShowCaret());  // shows do not pile up
  EXPECT_TRUE(plat::DestroyCaret());
  EXPECT_EQ(plat::headless::ReadFrame(window).At(10, 10), 0u);
}

TEST_F(HeadlessTest, ShotWritesThePicture) {
  testsupport::TempDir dir;
  plat::FillRect(window, 4, 4, 8, 8, 0x336699);
  ASSERT_TRUE(plat::headless::WritePng(window, dir.File("a.png")));
  plat::headless::Frame f;
  // Decodes the file again, so the colours checked are those written to disk and not those in the
  // window.
  ASSERT_TRUE(testsupport::ReadPng(dir.File("a.png"), &f));
  EXPECT_EQ(f.width, 64);
  EXPECT_EQ(f.At(5, 5), 0x336699u);
  EXPECT_EQ(f.At(3, 3), 0u);
}

}  // namespace
