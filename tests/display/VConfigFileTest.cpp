/*
 * Checks how the lines of VConfig.dat change a display before it is initialised. Reading goes from
 * top to bottom and stops at the first bad value, while earlier values stay in the display. The
 * fixture therefore shares one display among the loads of a test, and a later load starts from
 * what the earlier ones left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "display/MVDisplay.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;
using testsupport::TempDir;

class VConfigFileTest : public ::testing::Test {
 protected:
  int Load(const std::string& text) {
    dir.Write("DATA1/VConfig.dat", text);
    return LoadCVMDisplayConfig(&d, 1);
  }
  std::vector<int> Size() {
    int w = 0, h = 0;
    d.GetSize(&w, &h);
    return {w, h, d.GetRows()};
  }

  TempDir dir;
  ChangeDir here{dir.path()};
  CMVDisplay d;
};

TEST_F(VConfigFileTest, ValuesGoToTheDisplay) {
  // Comment lines and unknown keys such as OTHER: are passed over without failing the load.
  ASSERT_EQ(Load("# view\nSIZE: 128 64\nROWS: 6\nROFFSET: 2 3\nSIDE: 32 16\nOTHER: 1\n"), 1);
  EXPECT_EQ(Size(), (std::vector<int>{128, 64, 6}));
}

TEST_F(VConfigFileTest, BadValuesStopTheReading) {
  // The default display is 256 x 128 with 12 rows, so 257 and 129 are the first values past the
  // edge. The cases at the int limit would overflow if offset and side were added as ints. In the
  // first case the valid SIZE: behind the bad line must not take effect.
  const std::pair<const char*, const char*> cases[] = {
      {"ROWS: 0", "ROWS: 0\nSIZE: 10 10\n"},
      {"SIZE: without height", "SIZE: 10\n"},
      {"SIDE: negative", "SIDE: -1 2\n"},
      {"ROFFSET: not a number", "ROFFSET: x 1\n"},
      {"BORDER: other word", "BORDER: FANCY\n"},
      {"BORDER: TILE without its ID", "BORDER: TILE\n"},
      // Beyond the image, of the size read so far.
      {"SIDE: at the int limit", "SIDE: 2147483647 2147483647\n"},
      {"ROFFSET: at the int limit", "ROFFSET: 2147483647 0\nSIDE: 1 0\n"},
      {"SIDE: one past the width", "SIDE: 257 0\n"},
      {"ROFFSET: one past the height", "ROFFSET: 0 129\n"},
  };
  for (const auto& [what, text] : cases) {
    PrintCapture cap;
    EXPECT_EQ(Load(text), 0) << what;
    EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR (LoadCVMDisplayConfig): Failed"})
        << what;
    EXPECT_EQ(Size(), (std::vector<int>{256, 128, 12})) << what;
  }
  // What was read before the bad line stays.
  EXPECT_EQ(Load("ROWS: 5\nSIZE: 0 1\n"), 0);
  EXPECT_EQ(Size(), (std::vector<int>{256, 128, 5}));
  // The image is the one of the size read before.
  EXPECT_EQ(Load("SIZE: 64 32\nROFFSET: 64 32\nSIDE: 64 32\n"), 1);
  EXPECT_EQ(Load("SIZE: 64 32\nSIDE: 64 33\n"), 0);
}

// The border is seen in what DrawBorder leaves: the default lines are white
// along the first row, any other mode leaves it black here.
TEST_F(VConfigFileTest, BorderModes) {
  const std::pair<const char*, bool> cases[] = {
      {"", true},
      {"BORDER: NONE\n", false},
      {"BORDER: FRAME 0\n", false},
      {"BORDER: 0\n", false},
      {"BORDER: TILE 0\n", false},
  };
  for (const auto& [text, lines] : cases) {
    // A new display for each case keeps the border mode of one from reaching the next.
    CMVDisplay display;
    dir.Write("DATA1/VConfig.dat", text);
    ASSERT_EQ(LoadCVMDisplayConfig(&display, 1), 1) << text;
    ASSERT_TRUE(display.Init(0, 0, 1));
    ASSERT_EQ(display.DrawBorder(), 1) << text;
    uint8_t cell[4];
    // The cell at column 10 of row 0 lies on the default border line; one colour byte is enough to
    // tell white from black.
    display.GetImage()->GetCell(cell, 10, 0);
    EXPECT_EQ(cell[0] == 255, lines) << text;
  }
}

TEST_F(VConfigFileTest, NoFileOrNoDisplay) {
  PrintCapture cap;
  EXPECT_EQ(LoadCVMDisplayConfig(&d, 1), 0);
  EXPECT_TRUE(cap.Lines().empty());
  // A null display and a data number of 0 each print the error, unlike the missing file above.
  EXPECT_EQ(LoadCVMDisplayConfig(nullptr, 1), 0);
  EXPECT_EQ(LoadCVMDisplayConfig(&d, 0), 0);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"ERROR (LoadCVMDisplayConfig): Failed",
                                                   "ERROR (LoadCVMDisplayConfig): Failed"}));
}

}  // namespace
