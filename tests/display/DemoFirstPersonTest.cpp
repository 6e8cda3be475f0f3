// The demo scenario's first-person views of Brindlemoor and the old mine, as the build makes
// them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "display/MVDisplay.h"
#include "display/MapSet.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;

class DemoFirstPersonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::Reset();
    ASSERT_TRUE(CreateMainWindow(0, 0, 640, 480));
    PrintCapture cap;
    ASSERT_EQ(LoadVSets(&tiles, &frames, 1), 1);
    ASSERT_EQ(LoadCVMDisplayConfig(&d, 1), 1);
    ASSERT_EQ(LoadCreateMap(&town, 1, 1), 1);
    ASSERT_TRUE(d.Init(0, 0, 2));
    ASSERT_TRUE(d.SetSets(tiles.get(), frames.get()));
    ASSERT_TRUE(d.SetMap(town.get()));
    EXPECT_EQ(cap.Lines(), std::vector<std::string>{});
  }
  // The colour at (x, y) counted from the top of the view, as red, green, blue.
  uint32_t At(int x, int y) {
    uint8_t cell[4], r, g, b;
    d.GetImage()->GetCell(cell, x, 127 - y);
    UnpackRGB(cell, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
  }

  ChangeDir here{ORVEL_SCENARIO_DIR};
  std::unique_ptr<CVTileSet> tiles;
  std::unique_ptr<CVFrameSet> frames;
  std::unique_ptr<CTileMap> town, mine;
  CMVDisplay d;
};

constexpr uint32_t kCeiling = 0x342E28, kPath = 0xB09464, kWallFace = 0x968C80, kDoor = 0x7E4E26,
                   kSideWall = 0x766E64;

TEST_F(DemoFirstPersonTest, EveryCellOfTheTownHasAVectorTile) {
  int width, height;
  town->grid->GetDims(&width, &height, nullptr);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint16_t id;
      town->grid->GetCell(&id, x, y);
      EXPECT_NE(tiles->GetByID(id), nullptr) << x << "," << y;
    }
}

TEST_F(DemoFirstPersonTest, AlongThePathFromTheStart) {
  // The start looks east down the path: the background's rock above, the
  // path underfoot, at the far end the gap in the east wall.
  ASSERT_EQ(d.GetRows(), 8);
  PrintCapture cap;
  ASSERT_EQ(d.FullRedraw(), 1);
  EXPECT_TRUE(cap.Lines().empty());
  EXPECT_EQ(At(128, 2), kCeiling);
  EXPECT_EQ(At(128, 120), kPath);
  if (const char* shot = std::getenv("ORVEL_FP_SHOT"))
    plat::headless::WritePng(GetMainWindow(), shot);
}

TEST_F(DemoFirstPersonTest, FacingADoor) {
  // North from the path below the inn: its door one cell ahead.
  ASSERT_TRUE(d.SetPosition(11, 4, 0));
  ASSERT_EQ(d.FullRedraw(), 1);
  EXPECT_EQ(At(124, 64), kDoor);
  EXPECT_EQ(At(70, 40), kWallFace);  // the wall beside it, one cell ahead
  if (const char* shot = std::getenv("ORVEL_FP_SHOT2"))
    plat::headless::WritePng(GetMainWindow(), shot);
}

TEST_F(DemoFirstPersonTest, TheLadderAtTheFootOfTheMine) {
  // From the foot of the ladder north along the corridor: the ladder's rungs stand against the
  // rock on the left.
  ASSERT_EQ(LoadCreateMap(&mine, 1, 3), 1);
  ASSERT_TRUE(d.SetMap(mine.get()));
  ASSERT_EQ(d.FullRedraw(), 1);
  EXPECT_EQ(At(32, 77), kSideWall);
  ASSERT_NE(d.CreateOverlay(), nullptr);
  ASSERT_TRUE(d.SetOverlayTile(mine->startX, mine->startY, 22));
  ASSERT_EQ(d.FullRedraw(), 1);
  EXPECT_EQ(At(32, 77), kDoor);
  EXPECT_EQ(At(128, 120), kPath);
}

// Wherever the party stands in the mine and whichever way it looks, what is drawn ahead ends
// within the view: between the near side walls the view's top line is the rock overhead and its
// bottom line the floor underfoot. Looking west along the warden's chamber from 8 3 to 10 3, its
// far wall beyond the view's depth, the side walls are drawn on the last row, where a wall's face
// shrinks to a single pixel: its fills must not run from there to the view's top.
TEST_F(DemoFirstPersonTest, NothingInTheMineRunsOffToTheViewsEdge) {
  ASSERT_EQ(LoadCreateMap(&mine, 1, 3), 1);
  ASSERT_TRUE(d.SetMap(mine.get()));
  int width, height;
  mine->grid->GetDims(&width, &height, nullptr);
  constexpr uint16_t kOpen = 5;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint16_t id;
      mine->grid->GetCell(&id, x, y);
      if (id != kOpen) continue;
      for (uint8_t facing = 0; facing < 4; ++facing) {
        SCOPED_TRACE(testing::Message() << x << " " << y << " facing " << int(facing));
        ASSERT_TRUE(d.SetPosition(x, y, facing));
        ASSERT_EQ(d.FullRedraw(), 1);
        int strays = 0;
        for (int column = 64; column < 192; ++column)
          strays += (At(column, 0) != kCeiling) + (At(column, 127) != kPath);
        EXPECT_EQ(strays, 0);
      }
    }
}

}  // namespace
