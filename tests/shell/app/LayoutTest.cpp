// The layout of a created game from main.cfg, the frame size, and the screen and client sizes
// of the headless machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "ShellFixture.h"
#include "framework/BArraySet.h"
#include "framework/TextDisplay.h"
#include "platform/Headless.h"

namespace {

class LayoutTest : public ShellTest {
 protected:
  // Starts on the configuration with overhead frames of that size.
  void StartWithFrames(const std::string& config, int frameWidth, int frameHeight) {
    ASSERT_EQ(Start(("FONTSIZE: 1\nSBFONTSIZE: 1\n" + config).c_str()), 1);
    ui->ohFrameSet = std::make_unique<CBArraySet>();
    ASSERT_TRUE(ui->ohFrameSet->Init(frameWidth, frameHeight, 4, 1, 0));
  }
  static int CellWidth(const TextDisplay& d) {
    int16_t width = 0, height = 0;
    d.GetCellSize(&width, &height);
    return width;
  }
  static int CellHeight(const TextDisplay& d) {
    int16_t width = 0, height = 0;
    d.GetCellSize(&width, &height);
    return height;
  }
};

TEST_F(LayoutTest, TheMapTheMainTextDisplayAndTheSidebarFallIntoPlace) {
  struct Case {
    const char* config;  // after the font sizes; the window is 800 x 650 unless it says
    int screenWidth, screenHeight;
    int frameWidth, frameHeight;
    int scale, mapX, mapY;
    int mainTop;         // the top of the main text display below the map
    bool mainMoved;      // the main text display's origin went there
    bool sidebarPlaced;  // the sidebar went to the right edge
    bool mainFitted;     // the main text display was fitted left of the sidebar
  } cases[] = {
      // a = 1024 x 0.5 / 32 = 16 is not below b = 768 x 0.5 / 32 = 12.
      {"SCALERATIO: 0.5 0.5\nSCREENSIZE: 2 1\n", 1024, 768, 32, 32, 12, 0, 0, 396, true, true,
       true},
      // a = 8 below b = 12.
      {"SCALERATIO: 0.25 0.5\nSCREENSIZE: 2 1\n", 1024, 768, 32, 32, 8, 0, 0, 264, true, true,
       true},
      // Only the x ratio: SCALE stands.
      {"SCALE: 3\nSCALERATIO: 0.5 0\nSCREENSIZE: 2 1\n", 1024, 768, 32, 32, 3, 0, 0, 99, true, true,
       true},
      // Only the y ratio: b alone.
      {"SCALE: 3\nSCALERATIO: 0 0.5\nSCREENSIZE: 2 1\n", 1024, 768, 32, 32, 12, 0, 0, 396, true,
       true, true},
      // Only y is derived: (650 - 5 x 16) x 0.5 = 285; SCREENPOS x stands.
      {"SCREENPOS: 7 9\nSCREENPOSREL: -1 0.5\n", 1024, 768, 16, 16, 1, 7, 285, 285 + 81, true, true,
       true},
      // Both: (800 - 3 x 5 x 10) x 0.25 = 162.5 and (650 - 3 x 5 x 20) x 0.5 = 175, truncated.
      {"SCALE: 3\nSCREENPOSREL: 0.25 0.5\n", 1024, 768, 10, 20, 3, 162, 175, 175 + 303, true, true,
       true},
      // The top is map y + (rows x frame height + 1) x scale: 10 + (9 x 32 + 1) x 2.
      {"SCREENPOS: 0 10\nSCREENSIZE: 11 9\nSCALE: 2\n", 1024, 768, 32, 32, 2, 0, 10, 588, true,
       true, true},
      {"TDNOAUTO: x\nSCREENSIZE: 3 3\n", 1024, 768, 32, 32, 1, 0, 0, 97, false, true, false},
      // The sidebar's edge is never computed: the width limit is negative and refused.
      {"SBNOAUTO: x\nSCREENSIZE: 3 3\n", 1024, 768, 32, 32, 1, 0, 0, 97, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    ui.reset();
    plat::headless::Reset();
    plat::headless::SetScreenSize(c.screenWidth, c.screenHeight);
    StartWithFrames(c.config, c.frameWidth, c.frameHeight);
    ASSERT_EQ(ui->CreateSidebar(), 1);
    TextDisplay& td = *ui->mainText;
    const int columnsBefore = td.GetColumns(), rowsBefore = td.GetRows();
    const int tdYBefore = ui->tdY;

    EXPECT_EQ(ui->TileRationScale(), 1);
    EXPECT_EQ(ui->SetPosition(), 1);
    ui->PlaceTextDisplays();

    EXPECT_EQ(ui->scale, c.scale);
    EXPECT_EQ(ui->mapX, c.mapX);
    EXPECT_EQ(ui->mapY, c.mapY);
    EXPECT_EQ(ui->mapPixelWidth, c.scale * ui->viewColumns * c.frameWidth);
    EXPECT_EQ(ui->mapPixelHeight, c.scale * ui->viewRows * c.frameHeight);
    EXPECT_EQ(ui->tdTopBelowMap, c.mainTop);
    EXPECT_EQ(ui->tdY, c.mainMoved ? c.mainTop : tdYBefore);
    const TextDisplay& sb = *ui->sideText;
    const int sbLeft = 800 - ui->sbColumns * CellWidth(sb);
    EXPECT_EQ(ui->sbLeft, c.sidebarPlaced ? sbLeft : 0);
    EXPECT_EQ(ui->sbX, c.sidebarPlaced ? sbLeft : 0);
    EXPECT_EQ(ui->sbY, c.sidebarPlaced ? c.mainTop : 0);
    EXPECT_EQ(ui->tdWidthLimit, c.mainMoved ? ui->sbLeft - CellWidth(sb) : 0);
    if (c.mainFitted) {
      EXPECT_EQ(td.GetColumns(), std::min<int>(ui->tdColumns, ui->tdWidthLimit / CellWidth(td)));
      EXPECT_EQ(td.GetRows(), std::min<int>(ui->tdRows, (650 - c.mainTop) / CellHeight(td)));
      EXPECT_EQ(td.GetLinesPerPause(), td.GetRows() - 1);
    } else {
      EXPECT_EQ(td.GetColumns(), columnsBefore);
      EXPECT_EQ(td.GetRows(), rowsBefore);
    }
  }
}

TEST_F(LayoutTest, AnotherDisplayIsCentredOnTheMapWithTruncatedHalvesAndNeverBelowZero) {
  StartWithFrames("SCREENPOS: 7 3\nSCREENSIZE: 5 5\n", 32, 32);
  int x = -1, y = -1;
  {
    testsupport::PrintCapture capture;
    EXPECT_EQ(ui->GetDisplayPosition(&x, &y, 10, 10), 0);
    EXPECT_EQ(capture.Lines(),
              std::vector<std::string>{"ERROR (GetDisplayPosition): MD size not set"});
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
  }
  ASSERT_EQ(ui->SetPosition(), 1);  // 160 x 160 pixels at 7, 3
  struct Case {
    int width, height, x, y;
  } cases[] = {
      {160, 160, 7, 3},
      {61, 100, 7 + 49, 3 + 30},
      // (160 - 171) / 2 is -5, not -6; 3 - 20 is held at 0.
      {171, 200, 2, 0},
      {400, 400, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(ui->GetDisplayPosition(&x, &y, c.width, c.height), 1);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST_F(LayoutTest, WithoutFramesTheLayoutSaysSo) {
  ASSERT_EQ(Start("SCREENSIZE: 3 3\n"), 1);
  testsupport::PrintCapture capture;
  EXPECT_EQ(ui->TileRationScale(), 0);
  EXPECT_EQ(ui->SetPosition(), 0);
  EXPECT_EQ(ui->TextAutoPosition(), 0);
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{"ERROR (TileRationScale): Frameset not created",
                                      "ERROR (TextAutoPosition): Frameset not created"}));
}

}  // namespace
