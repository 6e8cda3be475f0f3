/*
 * Draws vector frames through VFDisplayRun and the menu of VFDisplayTool, then checks the pixels
 * in the headless window. Each test writes a VFDisplay.cfg beside the frames that SetUp put in
 * DATA1, runs, and reads single pixels or a checksum of the image area. Messages about bad values
 * are read from the console, which lies above the image and so does not change the checksum. Time
 * is the headless clock, so delays can be compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ConsoleSupport.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "framework/Print.h"
#include "framework/Window.h"
#include "platform/Headless.h"
#include "shell/tools/VFDisplayTool.h"

namespace {

using plat::headless::Frame;
using testsupport::RetainedLines;
using Lines = std::vector<std::string>;

// Frame 1 a small box, 2 most of the image, 3 to 5 small boxes in other colours.
constexpr const char* kFrames =
    "FS: 8\n"
    "F: 1 2\nCOLOR 200 100 50\nBOX 0 0 9 9\n"
    "F: 2 2\nCOLOR 10 200 10\nBOX 0 0 199 99\n"
    "F: 3 2\nCOLOR 250 0 0\nBOX 0 0 9 9\n"
    "F: 4 2\nCOLOR 0 250 0\nBOX 0 0 9 9\n"
    "F: 5 2\nCOLOR 0 0 250\nBOX 0 0 9 9\n";

// Colours are 0xRRGGBB. kBox is the colour of frame 1: 200, 100, 50 is C8, 64, 32 in hexadecimal.
constexpr uint32_t kLeftEdge = 0x1FBF00, kRightEdge = 0x9F00FF, kWhite = 0xFFFFFF;
constexpr uint32_t kBox = 0xC86432;
// kLeft and kTop are in window pixels, kWidth and kHeight in image pixels. The image covers 258 *
// 3 = 774 by 128 * 3 = 384 window pixels and ends at (804, 474), inside the 840 x 480 window.
constexpr int kScale = 3, kLeft = 30, kTop = 90, kWidth = 258, kHeight = 128;

// Notes the clock and the image at every game tick.
struct TickRecorder : consoletest::ShellStandIn {
  std::vector<std::pair<uint64_t, uint64_t>> ticks;
  int HandleMessage(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam,
                    MessageResult* result) override {
    // Recorded before the message is passed on, so the checksum is of the picture that stood when
    // the tick came.
    if (message == plat::kMsgTimer && wParam == plat::kTimerGame)
      ticks.emplace_back(plat::headless::Clock(),
                         testsupport::RegionChecksum(plat::headless::ReadFrame(w), kLeft, kTop,
                                                     kWidth * kScale, kHeight * kScale));
    return ShellStandIn::HandleMessage(w, message, wParam, lParam, result);
  }
};

// A window wide enough for the default image at its default place, the console above it.
class VFDisplayToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the reset comes before the window is made, and the console binds to the
    // main window, so that must exist first.
    plat::headless::Reset();
    ASSERT_EQ(CreateMainWindow(0, 0, 840, 480), 1);
    ValidateMainWindow();
    consoletest::OpenConsole(d, 80, 5, 100);
    shell.input = &h;
    SetMessageHandler(&shell);
    SetTextInputHandler(&h);
    dir.Write("DATA1/VFSET.dat", kFrames);
  }
  void TearDown() override {
    // The handlers are members of the fixture. They are taken out here so that no pointer to them
    // is left when the test object is destroyed.
    SetMessageHandler(nullptr);
    SetTextInputHandler(nullptr);
    SetTextDisplay(nullptr);
  }
  void Config(const std::string& text) { dir.Write("DATA1/VFDisplay.cfg", text); }
  // Image pixel (x, y), y counted from the bottom row, as the window shows it.
  static uint32_t Pixel(const Frame& f, int x, int y) {
    // The rows are turned over: y = 0 is at 90 + 127 * 3 + 1 = 472, near the bottom. The + 1 takes
    // the middle of the 3 x 3 block that one image pixel fills.
    return f.At(kLeft + x * kScale + 1, kTop + (kHeight - 1 - y) * kScale + 1);
  }
  Frame Shown() const { return plat::headless::ReadFrame(GetMainWindow()); }
  uint64_t ImageSum() const {
    return testsupport::RegionChecksum(Shown(), kLeft, kTop, kWidth * kScale, kHeight * kScale);
  }
  Lines Printed() const { return RetainedLines(d); }

  TextDisplay d;
  TextInputHandler h{&d};
  TickRecorder shell;
  VFDisplayTest test;
  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
};

TEST_F(VFDisplayToolTest, WithoutAConfigurationOnlyTheEdgesAreDrawn) {
  ASSERT_EQ(VFDisplayRun(&test, 1, 0), 1);
  const Frame f = Shown();
  EXPECT_EQ(Pixel(f, 0, 64), kLeftEdge);
  EXPECT_EQ(Pixel(f, kWidth - 1, 64), kRightEdge);
  EXPECT_EQ(Pixel(f, 100, 0), kWhite);
  EXPECT_EQ(Pixel(f, 100, kHeight - 1), kWhite);
  // Samples the inside on a grid and leaves out the outermost rows and columns, which hold the
  // edges. ASSERT stops at the first wrong pixel rather than printing hundreds.
  for (int x = 1; x < kWidth - 1; x += 7)
    for (int y = 1; y < kHeight - 1; y += 5) ASSERT_EQ(Pixel(f, x, y), 0u) << x << " " << y;
  // The renderer is given up when a run ends, after a success as well as after the failures tested
  // below.
  EXPECT_FALSE(test.renderer);
  EXPECT_TRUE(Printed().empty());
}

TEST_F(VFDisplayToolTest, AnOffsetOutsideTheImageStartsAtZero) {
  Config("TESTFRID: 1\nROFFSET: 300 0\n");
  ASSERT_EQ(VFDisplayRun(&test, 1, 0), 1);
  EXPECT_EQ(Printed(), (Lines{"ERROR: Invalid X offset of 300, resetting to 0"}));
  const Frame f = Shown();
  // The box spans 0 to 9, so with the offset back at 0 its last column is 9, and 10 is black
  // again.
  EXPECT_EQ(Pixel(f, 0, 5), kBox);
  EXPECT_EQ(Pixel(f, 9, 0), kBox);
  EXPECT_EQ(Pixel(f, 10, 5), 0u);

  // 128 is the first row outside an image of 128 rows, which are 0 to 127.
  Config("TESTFRID: 1\nROFFSET: 0 128\n");
  ASSERT_EQ(VFDisplayRun(&test, 1, 0), 1);
  EXPECT_EQ(Printed().back(), "ERROR: Invalid Y offset of 128, resetting to 0");
}

// A place beyond the window would show nothing, and times the scale it overflowed.
TEST_F(VFDisplayToolTest, APlaceBeyondTheWindowStartsAtZero) {
  // The window is 840 x 480: 280 x 160 at the scale of 3.
  const struct {
    const char* pos;
    Lines printed;
  } cases[] = {
      {"POS: 10 30", {}},
      {"POS: -280 160", {}},
      {"POS: 281 0", {"ERROR: Invalid X position of 281, resetting to 0"}},
      {"POS: 1111111111 -1111111111",
       {"ERROR: Invalid X position of 1111111111, resetting to 0",
        "ERROR: Invalid Y position of -1111111111, resetting to 0"}},
  };
  // The limits themselves, -280 and 160, are accepted and 281 is the first value refused. X and Y
  // are checked apart, so the last case gives two messages.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pos);
    // Each case is compared with all that is printed, so the lines of the case before have to go.
    d.Clear();
    Config(std::string("TESTFRID: 1\n") + c.pos + "\n");
    ASSERT_EQ(VFDisplayRun(&test, 1, 0), 1);
    EXPECT_EQ(Printed(), c.printed);
  }
}

TEST_F(VFDisplayToolTest, TheDepthShiftNeverGoesBelowZero) {
  Config("CWALLID: 2\n");
  ASSERT_EQ(VFDisplayRun(&test, 1, 0), 1);
  const uint64_t nearest = ImageSum();
  Config("CWALLID: 2\nDIST: 1\n");
  ASSERT_EQ(VFDisplayRun(&test, 1, 0), 1);
  const uint64_t second = ImageSum();
  EXPECT_NE(second, nearest);
  // Offset (1, 1), then one step further at half the scale.
  EXPECT_EQ(Pixel(Shown(), 65, 33), 0x0AC80Au);
  // The pixel just left of the box, which shows that 65 is its first column.
  EXPECT_EQ(Pixel(Shown(), 64, 33), 0u);

  // Each DOWN takes one from the shift, which starts at 0. The "+" belongs to the text, so a
  // negative shift reads "+-1".
  ASSERT_TRUE(plat::headless::SetKeyScript("key DOWN\nkey DOWN\nkey ESC\n"));
  VFDisplayTool(1);
  const Lines printed = Printed();
  EXPECT_NE(std::find(printed.begin(), printed.end(), "POS: +-1"), printed.end());
  EXPECT_NE(std::find(printed.begin(), printed.end(), "POS: +-2"), printed.end());
  // The distance of 1 with a shift of -2 would be -1. It is held at 0, so the picture equals the
  // one drawn without a DIST.
  ASSERT_EQ(VFDisplayRun(&test, 1, -2), 1);
  EXPECT_EQ(ImageSum(), nearest);
}

TEST_F(VFDisplayToolTest, AnAnimationShowsItsFramesOneDelayApart) {
  // The first 3 is the count, followed by the frames 3, 4 and 5.
  Config("AFRAMES: 3 3 4 5\nADELAY: 200\n");
  // The timer gives the recorder its ticks, one every 100 ms. They fall between the frame changes
  // at 200 and 400 ms as well as on them.
  ASSERT_EQ(SetGameTimer(100), 1);
  const uint64_t start = plat::headless::Clock();
  ASSERT_EQ(VFDisplayRun(&test, 1, 0), 1);
  KillGameTimer();
  // Three frames have two delays between them, 2 * 200 ms. The last frame stays up and is not
  // waited on.
  EXPECT_EQ(plat::headless::Clock() - start, 400u);
  EXPECT_EQ(Pixel(Shown(), 5, 5), 0x0000FAu);
  // What was shown at 100, 300 ms: the first and the second frame.
  std::vector<uint64_t> at100, at300;
  for (const auto& [time, sum] : shell.ticks) {
    if (time - start == 100) at100.push_back(sum);
    if (time - start == 300) at300.push_back(sum);
  }
  // Exactly one tick at each time, which also makes the [0] below valid.
  ASSERT_EQ(at100.size(), 1u);
  ASSERT_EQ(at300.size(), 1u);
  EXPECT_NE(at100[0], at300[0]);
  EXPECT_NE(at300[0], ImageSum());
}

TEST_F(VFDisplayToolTest, AMissingFrameFailsTheRunAndFreesEverything) {
  // kFrames has no frame 9. It is named as a wall, as the second step of an animation, as the
  // border and as the second left wall, so some of the runs fail after a valid frame was named.
  for (const char* config :
       {"CWALLID: 9\n", "AFRAMES: 2 3 9\nADELAY: 0\n", "BORDER: 9\n", "LWALLID: 1 9\nDIST: 2\n"}) {
    SCOPED_TRACE(config);
    Config(config);
    EXPECT_EQ(VFDisplayRun(&test, 1, 0), 0);
    EXPECT_FALSE(test.renderer);
  }
  ASSERT_TRUE(plat::headless::SetKeyScript("key ENTER\nkey ESC\n"));
  VFDisplayTool(1);
  // This is all the console holds, so the four failed runs above printed nothing: the error line
  // comes from the menu.
  EXPECT_EQ(Printed(), (Lines{"*** Vector Frame Display ***", "RETURN: Display", "ESCAPE: Exit", "",
                              "Displaying", "ERROR in display"}));
  // Escape painted the image black.
  EXPECT_EQ(Pixel(Shown(), 0, 64), 0u);
}

TEST_F(VFDisplayToolTest, DChoosesTheScenarioOfTheNextRuns) {
  // The first ENTER ends the prompt for the ID, the second displays and ESC leaves.
  ASSERT_TRUE(plat::headless::SetKeyScript("key D\ntext 2\nkey ENTER\nkey ENTER\nkey ESC\n"));
  VFDisplayTool(1);
  const Lines printed = Printed();
  // Without this, end() - 3 could point before the first line.
  ASSERT_GE(printed.size(), 3u);
  // DATA2 has no frames.
  EXPECT_EQ(Lines(printed.end() - 3, printed.end()), (Lines{"", "Displaying", "ERROR in display"}));
  EXPECT_NE(std::find(printed.begin(), printed.end(), "Data ID?"), printed.end());
}

TEST_F(VFDisplayToolTest, TooManyDistancesAreCapped) {
  Config("LWALLID: 1 1\nRWALLID: 1 1\nTESTFRID: 1\nDIST: 2000000000\n");
  ASSERT_EQ(VFDisplayRun(&test, 1, 0), 1);
  // The value is cut to 31 and the run goes on and succeeds, with one message although both walls
  // and the test frame are set.
  EXPECT_EQ(Printed(), (Lines{"ERROR: Invalid distance 2000000000, using 31"}));
  Config("TESTFRID: 1\nTESTFRDIST: 40 2\n");
  ASSERT_EQ(VFDisplayRun(&test, 1, 5), 1);
  // The message names the 40 of the configuration, not the 45 it would be with the shift of 5.
  EXPECT_EQ(Printed().back(), "ERROR: Invalid distance 40, using 31");
}

TEST_F(VFDisplayToolTest, AReadThatFailsKeepsWhatWasRead) {
  // The count 0 ends the read: the test frame after it is never set.
  Config("CWALLID: 2\nAFRAMES: 0\nTESTFRID: 1\n");
  ASSERT_EQ(VFDisplayRun(&test, 1, 0), 1);
  // The colour of frame 2, the wall read before the failure. Had TESTFRID been read, frame 1 would
  // be expected over it here.
  EXPECT_EQ(Pixel(Shown(), 5, 5), 0x0AC80Au);
  // A value that is not a number ends the read in the same way, and the run still gives 1.
  Config("CWALLID: 2\nDIST: x\nTESTFRID: 1\n");
  ASSERT_EQ(VFDisplayRun(&test, 1, 0), 1);
  EXPECT_EQ(Pixel(Shown(), 5, 5), 0x0AC80Au);
  // The smallest count there is: no wall, the test frame at the nearest distance.
  Config("TESTFRID: 1\nDIST: -2147483648\n");
  ASSERT_EQ(VFDisplayRun(&test, 1, 0), 1);
  EXPECT_EQ(Pixel(Shown(), 5, 5), kBox);
}

// The demo's corridor: the mine's walls three cells deep, the water's waves in the last.
TEST_F(VFDisplayToolTest, TheDemosCorridorDrawsWithoutAMessage) {
  // SetUp already wrote a VFSET.dat to this folder. Without overwrite_existing the copy would
  // throw on it.
  std::filesystem::copy(
      std::string(ORVEL_SCENARIO_DIR) + "/DATA1", dir.File("DATA1"),
      std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  ASSERT_EQ(SetGameTimer(100), 1);
  ASSERT_EQ(VFDisplayRun(&test, 1, 0), 1);
  KillGameTimer();
  EXPECT_TRUE(Printed().empty());
  // The two steps of the animation differ; the walls are there in both.
  std::vector<uint64_t> sums;
  for (const auto& tick : shell.ticks) sums.push_back(tick.second);
  // front() on an empty vector is undefined, so a run without a tick has to stop here.
  ASSERT_FALSE(sums.empty());
  EXPECT_NE(sums.front(), ImageSum());
  EXPECT_NE(Pixel(Shown(), 20, 64), 0u);
}

}  // namespace
