/*
 * Exercises the main window's message pump, sleep, quit state, clipboard, blit, clock and timer
 * functions on the headless platform, whose screen size, clipboard text and local time a test can
 * set. The fixture resets that platform and installs a recording handler before each test. Message
 * tests post to the queue, run a pump or a sleep, and compare what the handler recorded; drawing
 * tests read the window's pixels back. Most tests must create the main window first, and those
 * that count or fetch messages validate it so that a pending paint does not mix in.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "framework/System.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace {

using plat::headless::Frame;

// Records what reaches the main window.
struct RecordingHandler : CMessageHandler {
  std::vector<uint32_t> seen;
  // Kept as a maximum taken inside the handler, because the depth is back at 0 once the sleep
  // returns and could not be observed from the test body.
  uint8_t depthSeen = 0;
  int HandleMessage(WindowHandle, uint32_t message, uintptr_t, intptr_t, MessageResult*) override {
    seen.push_back(message);
    depthSeen = std::max(depthSeen, GetASleepDepth());
    return 0;
  }
};

int g_otherWindowMessages = 0;
intptr_t OtherWindowProc(plat::WindowId, uint32_t message, uintptr_t, intptr_t) {
  // Counts only the posted user message, so other messages the window receives do not disturb the
  // totals.
  if (message == plat::kMsgUser) ++g_otherWindowMessages;
  return 0;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::Reset();
    SetMessageHandler(&handler);
  }
  // The handler is a member of the fixture, so it must be uninstalled before the fixture is
  // destroyed.
  void TearDown() override { SetMessageHandler(nullptr); }
  RecordingHandler handler;
};

TEST_F(WindowTest, OtherWindowMessagesAreDroppedByPumpButDispatchedBySleep) {
  ASSERT_EQ(CreateMainWindow(0, 0, 320, 200), 1);
  plat::WindowId other = plat::CreateWindow("other", 10, 10, false, false, OtherWindowProc);
  ASSERT_NE(other, 0u);
  ValidateMainWindow();
  plat::ValidateWindow(other);

  plat::PostMessage(other, plat::kMsgUser, 0, 0);
  plat::PostMessage(0, plat::kMsgUser, 0, 0);  // a thread message
  plat::PostMessage(GetMainWindow(), plat::kMsgUser, 0, 0);
  EXPECT_EQ(PumpMessage(), 1);
  EXPECT_EQ(g_otherWindowMessages, 0);
  EXPECT_EQ(handler.seen, std::vector<uint32_t>{plat::kMsgUser});

  plat::PostMessage(other, plat::kMsgUser, 0, 0);
  plat::PostMessage(GetMainWindow(), plat::kMsgUser, 0, 0);
  EXPECT_EQ(ASleep(250), 1);
  // One, not two: the message posted before the pump was removed by it rather than left queued for
  // the sleep.
  EXPECT_EQ(g_otherWindowMessages, 1);
  // One message from the pump and one from the sleep; nothing else that ended the wait reached the
  // handler.
  EXPECT_EQ(handler.seen.size(), 2u);
  EXPECT_EQ(handler.depthSeen, 1);
  EXPECT_EQ(GetASleepDepth(), 0);
  EXPECT_GE(plat::headless::Clock(), 250u);
}

TEST_F(WindowTest, QuitDuringSleepEndsTheWaitAndIsPostedAgain) {
  ASSERT_EQ(CreateMainWindow(0, 0, 320, 200), 1);
  plat::PostQuitMessage(0);
  EXPECT_EQ(ASleep(1000), 1);
  EXPECT_EQ(GetASleepDepth(), 0);
  EXPECT_EQ(IsQuitting(), 1);
  plat::Message m;
  EXPECT_FALSE(plat::GetMessage(&m));  // the outer loop sees the quit too
  // False means no wait timer is left, so the interrupted sleep removed its own.
  EXPECT_FALSE(plat::KillTimer(GetMainWindow(), plat::kTimerWait));
}

TEST_F(WindowTest, QuitDuringPumpIsPostedAgain) {
  ASSERT_EQ(CreateMainWindow(0, 0, 320, 200), 1);
  plat::PostQuitMessage(0);
  EXPECT_EQ(PumpMessage(), 1);
  EXPECT_EQ(IsQuitting(), 1);
  plat::Message m;
  EXPECT_FALSE(plat::GetMessage(&m));
}

// A second run in the same process (as a test plays several) starts without the first's quit.
TEST_F(WindowTest, ANewMainWindowStartsARunThatIsNotQuitting) {
  ASSERT_EQ(CreateMainWindow(0, 0, 320, 200), 1);
  QuitApp();
  ASSERT_EQ(IsQuitting(), 1);
  plat::headless::Reset();
  ASSERT_EQ(CreateMainWindow(0, 0, 320, 200), 1);
  EXPECT_EQ(IsQuitting(), 0);
}

TEST_F(WindowTest, FullScreenIgnoresTheGivenSize) {
  plat::headless::SetScreenSize(1111, 777);
  ASSERT_EQ(CreateMainWindow(1, 1, 100, 100), 1);
  int w = 0, h = 0;
  ASSERT_EQ(GetClientSize(&w, &h), 1);
  EXPECT_EQ(w, 1111);
  EXPECT_EQ(h, 777);
  int sw = 0, sh = 0;
  EXPECT_EQ(GetScreenSize(&sw, &sh), 1);
  EXPECT_EQ(sw, 1111);
}

TEST_F(WindowTest, ClipboardIsCutAt1023Characters) {
  plat::headless::SetClipboardText(std::string(5000, 'x'));
  char* text = nullptr;
  int length = -1;
  ASSERT_EQ(GetClipboardText(&text, &length), 1);
  EXPECT_EQ(length, 1023);
  EXPECT_EQ(std::string(text), std::string(1023, 'x'));
  // The caller owns the returned text and releases it with free.
  std::free(text);

  plat::headless::SetClipboardText("");
  EXPECT_EQ(GetClipboardText(&text, &length), 0);
  // Before the failing call text held the freed pointer and length held 1023, so the call must
  // overwrite both.
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(GetClipboardText(nullptr, &length), 0);
}

TEST_F(WindowTest, ScaledBlitShowsTheLastBufferRowOnTop) {
  ASSERT_EQ(CreateMainWindow(0, 0, 100, 100), 1);
  ValidateMainWindow();
  std::vector<uint8_t> pixels(10 * 10 * 4, 0);
  for (int x = 0; x < 10; ++x) {
    // Bytes run blue, green, red, unused, so offset 2 is red.
    pixels[(9 * 10 + x) * 4 + 2] = 0xFF;  // last row red
    pixels[(0 * 10 + x) * 4 + 0] = 0xFF;  // first row blue
  }
  ASSERT_EQ(DisplayScaledBitmap(pixels.data(), 10, 10, 5, 7, 3, 3), 1);
  Frame f = plat::headless::ReadFrame(GetMainWindow());
  // Scale 3 turns 10 x 10 into 30 x 30, covering x 5 to 34 and y 7 to 36. The red row fills y 7 to
  // 9, and y 36 falls in shown row (36 - 7) / 3 = 9, which is buffer row 0, blue.
  EXPECT_EQ(f.At(5, 7), 0xFF0000u);
  EXPECT_EQ(f.At(34, 9), 0xFF0000u);
  EXPECT_EQ(f.At(5, 10), 0u);
  EXPECT_EQ(f.At(34, 36), 0x0000FFu);
  EXPECT_EQ(f.At(35, 36), 0u);  // just outside the 30 x 30 block
  EXPECT_EQ(f.At(5, 37), 0u);
  EXPECT_EQ(f.At(4, 7), 0u);

  // Clipped at the window's edge without harm.
  EXPECT_EQ(DisplayScaledBitmap(pixels.data(), 10, 10, 90, -20, 3, 3), 1);
  EXPECT_EQ(DisplayScaledBitmap(nullptr, 10, 10, 0, 0, 1, 1), 0);
}

TEST_F(WindowTest, BlitWithoutWindowSetsTheLastError) {
  std::vector<uint8_t> pixels(4, 0);
  EXPECT_EQ(DisplayScaledBitmap(pixels.data(), 1, 1, 0, 0, 1, 1), 0);
  EXPECT_STREQ(GetLastErrorText(),
               "ERROR (DisplayScaledBitmap): Failed to get DC from given Window handle");
}

TEST_F(WindowTest, TimeSeedIsZeroWhenSecondOrMillisecondIs) {
  // The seed is the product of both fields, as in 7 * 3 = 21, so a zero in either gives 0.
  struct Case {
    int second, millisecond, seed;
  } cases[] = {{0, 500, 0}, {30, 0, 0}, {59, 999, 59 * 999}, {7, 3, 21}};
  for (const Case& c : cases) {
    plat::headless::SetLocalTime({2026, 12, 15, 10, 20, c.second, c.millisecond});
    EXPECT_EQ(GetTimeSeed(), c.seed) << c.second << " " << c.millisecond;
  }
  char stamp[64];
  plat::headless::SetLocalTime({2026, 12, 15, 9, 5, 7, 42});
  GetTimeStampString(stamp, sizeof stamp);
  EXPECT_STREQ(stamp, "H:9 M:5 S:7 MS:42");
}

TEST_F(WindowTest, GameTimerTicksThroughTheQueue) {
  ASSERT_EQ(CreateMainWindow(0, 0, 64, 64), 1);
  ValidateMainWindow();
  ASSERT_EQ(SetGameTimer(1000), 1);
  plat::Message m;
  // With no other message waiting, fetching one moves the headless clock on to the timer's due
  // time.
  ASSERT_TRUE(plat::GetMessage(&m));
  EXPECT_EQ(m.id, plat::kMsgTimer);
  EXPECT_EQ(m.wParam, plat::kTimerGame);
  EXPECT_EQ(plat::headless::Clock(), 1000u);
  EXPECT_EQ(KillGameTimer(), 1);
  EXPECT_EQ(KillGameTimer(), 0);
}

TEST_F(WindowTest, ForceRedrawErasesAndRepaints) {
  ASSERT_EQ(CreateMainWindow(1, 0, 40, 30), 1);
  ValidateMainWindow();
  // A colour other than white, so the final pixel check proves the erase.
  plat::FillRect(GetMainWindow(), 0, 0, 40, 30, 0x123456);
  plat::PostMessage(GetMainWindow(), plat::kMsgUser, 0, 0);
  EXPECT_EQ(ForceRedraw(), 1);
  ASSERT_GE(handler.seen.size(), 2u);
  EXPECT_EQ(handler.seen.back(), plat::kMsgPaint);
  // The handler did not validate, so the default procedure did, erasing to white.
  EXPECT_EQ(plat::headless::ReadFrame(GetMainWindow()).At(3, 3), 0xFFFFFFu);
  EXPECT_EQ(SendPaintMessage(), 0);
}

}  // namespace
