// Frames, animation and the overhead display's picture in the window.
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "display/MapSet.h"
#include "display/TileSetFile.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "framework/TextInputHandler.h"
#include "framework/Window.h"

namespace {

using namespace displaytest;
using testsupport::RegionChecksum;
using testsupport::ViewPicture;

// A display over a map of the fixture's tiles, its frames built.
struct View {
  // The map starts at its middle cell, so a view of the map's own size shows it cell for cell.
  // With {"~.x"} and a 3 x 1 view the start is (3 / 2, 1 / 2) = (1, 0) and view column 0 shows map
  // column 1 - 1 + 0 = 0.
  View(const std::vector<std::string>& rows, int columns, int viewRows)
      : map(MakeMap(rows, int(rows[0].size()) / 2, int(rows.size()) / 2)) {
    // A constructor cannot use ASSERT_EQ, which returns a value from the function, so a failing
    // step is reported and the next ones still run. The tile IDs must be there before CreateSFMap
    // turns them into frames.
    EXPECT_EQ(display.SetView(0, 0, columns, viewRows, 1), 1);
    EXPECT_EQ(display.SetSets(&sets.tiles, &sets.frames), 1);
    EXPECT_EQ(display.SetMap(map.get()), 1);
    EXPECT_EQ(display.CreateSTMap(), 1);
    EXPECT_EQ(display.CreateSFMap(), 1);
  }
  const uint8_t* Frame(uint16_t id) { return sets.frames.GetByID(id); }
  // The display is given plain pointers to the sets and the map. Members are destroyed in reverse
  // order, so it must stay declared after them.
  Sets sets;
  std::unique_ptr<CTileMap> map;
  CMDisplay display;
};

TEST(MDisplayRenderTest, FramesOfTheViewCells) {
  View v({"~.x"}, 3, 1);
  EXPECT_EQ(v.display.GetViewFrame(0, 0), v.Frame(3));
  EXPECT_EQ(v.display.GetViewFrame(1, 0), v.Frame(1));
  // A missing frame shows the blank frame; the tile is still there.
  EXPECT_EQ(v.display.GetViewFrame(2, 0), v.display.GetBlankFrame());
  EXPECT_EQ(v.display.GetViewTile(2, 0), v.sets.tiles.GetByID(kNoFrame));
  // Tile ID 0 and IDs with no tile have no tile.
  v.display.SetViewTile(0, 0, 0);
  v.display.SetViewTile(1, 0, 12);
  // Only the frames are built again. CreateSTMap would refill the view from the map and lose the
  // two IDs just written.
  ASSERT_EQ(v.display.CreateSFMap(), 1);
  EXPECT_EQ(v.display.GetViewTile(0, 0), nullptr);
  EXPECT_EQ(v.display.GetViewTile(1, 0), nullptr);
  EXPECT_EQ(v.display.GetViewFrame(1, 0), v.display.GetBlankFrame());

  CMDisplay bare;  // no per-cell maps, no map
  EXPECT_EQ(bare.CreateSTMap(), 0);
  EXPECT_EQ(bare.CreateSFMap(), 0);
}

// Steps run from 0 to 23 and wrap both ways: -1 gives 23, 49 gives 49 - 48 = 1, 1 - 3 = -2 gives
// 22, and 22 + 2 = 24 gives 0. A divisor of 0 is refused.
TEST(MDisplayRenderTest, AnimationSteps) {
  CMDisplay d;
  EXPECT_EQ(d.SetAnimFrame(-1), 1);
  EXPECT_EQ(d.GetSixthField(), 23);
  d.SetAnimFrame(49);
  EXPECT_EQ(d.GetSixthField(), 1);
  d.AdjustAnimFrame(-3);
  EXPECT_EQ(d.GetSixthField(), 22);
  d.AdjustAnimFrame(2);
  EXPECT_EQ(d.GetSixthField(), 0);
  EXPECT_EQ(d.SetAnimDivisor(0), 0);
}

TEST(MDisplayRenderTest, AnimateStepsOnTheDivisorsTicksAndKeepsTheTiles) {
  plat::headless::Reset();
  ASSERT_EQ(CreateMainWindow(0, 0, 64, 64), 1);
  View v({"~~~~~", "~~#~~", "~~.~~", "~~~~~", "~~~~~"}, 5, 5);
  v.display.SetViewTile(0, 4, kFloor);  // a tile the game wrote
  ASSERT_EQ(v.display.ApplyLOS(), 1);   // blanks the top row beyond the wall
  const std::vector<std::string> seen = {"     ", "~~#~~", "~~.~~", "~~~~~", ".~~~~"};
  ASSERT_EQ(Seen(v.display), seen);
  ASSERT_EQ(v.display.SetAnimDivisor(3), 1);
  // None of these ticks is a multiple of 3. Animate still returns 1, as having nothing to do is no
  // failure.
  for (int tick : {1, 2, 4}) {
    EXPECT_EQ(v.display.Animate(tick), 1);
    EXPECT_EQ(v.display.GetSixthField(), 0) << tick;
  }
  EXPECT_EQ(v.display.Animate(3), 1);
  EXPECT_EQ(v.display.GetSixthField(), 1);
  // The floor written at (0, 4) and the blanked top row are both still there, though the map has
  // water in those cells. A step must renew the frames from the view's own tile IDs, not from the
  // map.
  EXPECT_EQ(Seen(v.display), seen);
  EXPECT_EQ(v.display.GetViewFrame(0, 1), v.Frame(4));  // water's second frame
  EXPECT_EQ(v.display.GetViewFrame(1, 0), v.display.GetBlankFrame());
  // Off, nothing moves.
  v.display.SetAnimate(0);
  // Tick 6 is a multiple of the divisor 3, so only the switch keeps the step at 1.
  EXPECT_EQ(v.display.Animate(6), 1);
  EXPECT_EQ(v.display.GetSixthField(), 1);
  // Step 23 goes round to 0.
  v.display.SetAnimate(1);
  v.display.SetAnimFrame(23);
  EXPECT_EQ(v.display.Animate(0), 1);
  EXPECT_EQ(v.display.GetSixthField(), 0);
  EXPECT_EQ(v.display.GetViewFrame(0, 1), v.Frame(3));
}

// The demo town seen through a 5 x 5 view at scale 2: cells beyond its edges
// show grass (FILL 1), east of it the edge column (ECHO), corners grass.
class DemoViewTest : public ::testing::Test {
 protected:
  static constexpr int kColumns = 5, kRows = 5, kScale = 2, kLeft = 8, kTop = 6;
  void SetUp() override {
    plat::headless::Reset();
    ASSERT_EQ(CreateMainWindow(0, 0, 400, 400), 1);
    testsupport::ChangeDir here(ORVEL_SCENARIO_DIR);
    ASSERT_EQ(LoadFSTS(&tiles, &frames, 1, nullptr), 1);
    ASSERT_EQ(LoadCreateMap(&town, 1, 1), 1);
    town->grid->GetDims(&width, &height, nullptr);
    ASSERT_EQ(display.SetView(kLeft, kTop, kColumns, kRows, kScale), 1);
    ASSERT_EQ(display.SetSets(tiles.get(), frames.get()), 1);
    ASSERT_EQ(display.SetMap(town.get()), 1);
  }
  uint16_t ExpectedTile(int x, int y) const {
    // The east edge is tried first: a cell beyond it in a valid row is moved back to the last
    // column and read from the map. A corner such as (width, -1) is not moved and falls through to
    // tile 1.
    if (x >= width && y >= 0 && y < height) x = width - 1;
    if (x < 0 || y < 0 || x >= width || y >= height) return 1;
    uint16_t id = 0;
    town->grid->GetCell(&id, x, y);
    return id;
  }
  // The checksum of the picture the view should show around (px, py).
  uint64_t Expected(int px, int py, int step) {
    std::vector<const uint8_t*> cells;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        uint16_t frame = 0;
        // The view's centre is cell (2, 2), so for (1, 1) the first cell is (1 - 2 + 0, 1 - 2 + 0)
        // = (-1, -1), which is beyond the edge. Each expected ID must have a tile in the set, as
        // the result is used at once.
        tiles->GetByID(ExpectedTile(px - kColumns / 2 + c, py - kRows / 2 + r))
            ->GetFrame(step, &frame);
        cells.push_back(frames->GetByID(frame));
      }
    plat::headless::Frame f = ViewPicture(cells, kColumns, kRows, 32, 32, kScale);
    return RegionChecksum(f, 0, 0, f.width, f.height);
  }
  uint64_t Shown() {
    plat::headless::Frame f = plat::headless::ReadFrame(GetMainWindow());
    // The view covers 5 * 32 * 2 = 320 pixels each way from (8, 6), which fits in the 400 x 400
    // window.
    return RegionChecksum(f, kLeft, kTop, kColumns * 32 * kScale, kRows * 32 * kScale);
  }
  // Each step uses the result of the one before: tile IDs, frames, buffer, window. The chain stops
  // at the first failure and gives 0.
  int Redraw() {
    return display.CreateSTMap() && display.CreateSFMap() && display.RenderFSBuffer() &&
           display.Display();
  }
  std::unique_ptr<CTileSet> tiles;
  std::unique_ptr<CBArraySet> frames;
  std::unique_ptr<CTileMap> town;
  int width = 0, height = 0;
  CMDisplay display;
};

TEST_F(DemoViewTest, CellsAndBufferDrawTheTileImages) {
  // Both buffer modes must give the same picture, so they share one expectation.
  for (uint8_t mode : {0, 1}) {
    SCOPED_TRACE(int(mode));
    ASSERT_EQ(display.SetFSBMode(mode), 1);
    // The north-west corner with the pond, then the path through the east wall.
    for (auto [x, y] : {std::pair{1, 1}, std::pair{width - 2, 7}}) {
      // At x = width - 2 the view's last column is width - 2 + 2 = width, one cell beyond the east
      // edge, so the echoed column is checked too.
      ASSERT_EQ(display.SetPosition(x, y), 1);
      // The Animate call of the pass before left the step at 1.
      display.SetAnimFrame(0);
      ASSERT_EQ(Redraw(), 1);
      EXPECT_EQ(Shown(), Expected(x, y, 0)) << x << "," << y;
      // Tick 0 is a multiple of any divisor, so this steps to 1. Animate also brings the new
      // picture to the window, with no Redraw here.
      ASSERT_EQ(display.Animate(0), 1);
      EXPECT_EQ(Shown(), Expected(x, y, 1)) << x << "," << y;
    }
  }
  // If both steps looked alike, the check after Animate would pass even with nothing moving.
  EXPECT_NE(Expected(1, 1, 0), Expected(1, 1, 1));  // the pond moves
}

TEST_F(DemoViewTest, ClearShowsTheViewBlack) {
  for (uint8_t mode : {0, 1}) {
    ASSERT_EQ(display.SetFSBMode(mode), 1);
    // Tiles must be on the window first, or a Clear that did nothing could pass on a black window.
    ASSERT_EQ(Redraw(), 1);
    ASSERT_EQ(display.Clear(), 1);
    std::vector<const uint8_t*> black(kColumns * kRows, nullptr);
    plat::headless::Frame f = ViewPicture(black, kColumns, kRows, 32, 32, kScale);
    EXPECT_EQ(Shown(), RegionChecksum(f, 0, 0, f.width, f.height)) << int(mode);
  }
}

TEST_F(DemoViewTest, AGrownViewGetsABufferOfItsSize) {
  ASSERT_EQ(display.SetFSBMode(1), 1);
  // This makes a buffer for the 5 x 5 view, which the larger view must then not go on using.
  ASSERT_EQ(Redraw(), 1);
  // The negative place and the scale of 0 keep the old values; only the size changes, to 7 x 6.
  ASSERT_EQ(display.SetView(-1, -1, kColumns + 2, kRows + 1, 0), 1);
  // The centre is now cell (3, 3), so the bottom-right cell (6, 5) shows map cell (4 - 3 + 6, 4 -
  // 3 + 5) = (7, 6).
  ASSERT_EQ(display.SetPosition(4, 4), 1);
  ASSERT_EQ(Redraw(), 1);
  plat::headless::Frame f = plat::headless::ReadFrame(GetMainWindow());
  // The new bottom-right cell shows map cell (7, 6).
  uint16_t frame = 0;
  tiles->GetByID(ExpectedTile(7, 6))->GetFrame(0, &frame);
  // Frame rows are stored bottom up, so the top row is the last of the 32, at 4 bytes a pixel.
  const uint8_t* p = frames->GetByID(frame) + (31 * 32) * 4;  // its top-left pixel
  // The cell starts at x = 8 + 6 * 64 = 392 in a window 400 wide, so most of it is cut off. Its
  // top-left pixel is still inside.
  EXPECT_EQ(f.At(kLeft + 6 * 64, kTop + 5 * 64), uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
}

TEST_F(DemoViewTest, CellImagesAndAnOverlayFrameRegionCutToTheView) {
  EXPECT_EQ(display.DisplayCellImage(nullptr, 0, 0), 0);
  EXPECT_EQ(display.DisplayCellImage(frames->GetByID(2), 5, 0), 0);
  EXPECT_EQ(display.DisplayCellImage(frames->GetByID(2), 4, 4), 1);

  ASSERT_EQ(Redraw(), 1);
  CTile hero, mark;
  hero.InitFrames(1);
  hero.SetFrame(0, 6);
  mark.InitFrames(1);
  mark.SetFrame(0, 8);
  mark.view = kViewEmptyMark;
  // A region of 3 x 3 cells from (3, 3): only its top-left 2 x 2 lie in the view.
  const CTile* region[9] = {&hero, nullptr, nullptr, nullptr, &mark};
  EXPECT_EQ(display.SetOLFrameRegion(region, 5, 0, 6, 0, nullptr), 0);  // starts outside
  EXPECT_EQ(display.SetOLFrameRegion(region, 3, 3, 2, 3, nullptr), 0);  // reversed
  CBArraySet small;
  ASSERT_EQ(small.Init(8, 8, 4, 4, 0), 1);
  EXPECT_EQ(display.SetOLFrameRegion(region, 3, 3, 5, 5, &small), 0);  // frames of another size
  // The corners are inclusive, and entries keep the region's full width of 3 even when it is cut.
  // Entry 4 is therefore row 1, column 1, and lands on view cell (4, 4).
  ASSERT_EQ(display.SetOLFrameRegion(region, 3, 3, 5, 5, nullptr), 1);
  // View cell (3, 4) is entry 3 of the region, which is null, so the ground tile there must stay.
  const CTile* ground = display.GetViewTile(3, 4);
  ASSERT_EQ(display.Animate(0), 1);
  EXPECT_EQ(display.GetViewFrame(3, 3), frames->GetByID(6));
  EXPECT_EQ(display.GetViewTile(3, 3), &hero);
  EXPECT_EQ(display.GetViewFrame(4, 4), frames->GetByID(8));
  EXPECT_EQ(display.GetViewTile(4, 4), nullptr);  // the empty mark is no tile
  EXPECT_EQ(display.GetViewTile(3, 4), ground);
  // A null region takes the overlay off. The display hands out the address of hero itself and
  // outlives this test's locals, so it must not keep the region.
  ASSERT_EQ(display.SetOLFrameRegion(nullptr, 0, 0, 0, 0, nullptr), 1);
  ASSERT_EQ(display.Animate(0), 1);
  EXPECT_NE(display.GetViewTile(3, 3), &hero);
}

// Keys for the benchmark's questions: every message goes to the input handler.
struct InputShell : CMessageHandler {
  // Not owned, and used without a check, so it must be set before the first message arrives.
  TextInputHandler* input = nullptr;
  int HandleMessage(WindowHandle, uint32_t message, uintptr_t wParam, intptr_t,
                    MessageResult*) override {
    if (message == plat::kMsgPaint) ValidateMainWindow();
    return input->HandleMessage(message, wParam);
  }
};

TEST_F(DemoViewTest, Benchmark) {
  TextDisplay console;
  ASSERT_EQ(console.SetWindow(GetMainWindow(), 0, 0), 1);
  ASSERT_EQ(console.SetSize(60, 20), 1);
  ASSERT_EQ(console.InitBuffer(40), 1);
  ASSERT_EQ(console.SetDefaultFont(1), 1);
  TextInputHandler input(&console);
  InputShell shell;
  shell.input = &input;
  SetMessageHandler(&shell);
  SetTextInputHandler(&input);
  SetTextDisplay(&console);
  auto lines = [&] {
    std::vector<std::string> shown;
    for (int i = 0; i < console.GetLinesUsed(); ++i) {
      std::string text = console.GetRingLine(i);
      // For a line of spaces only, find_last_not_of gives npos, and npos + 1 is 0, so the whole
      // line is erased.
      shown.push_back(text.erase(text.find_last_not_of(' ') + 1));
    }
    while (!shown.empty() && shown.back().empty()) shown.pop_back();
    return shown;
  };

  // The keys must be waiting before UIBenchmark asks: 5 answers the choice and 3 the number of
  // iterations.
  ASSERT_TRUE(plat::headless::SetKeyScript("text 5\nkey ENTER\ntext 3\nkey ENTER\n"));
  EXPECT_EQ(display.UIBenchmark(), 1);
  std::vector<std::string> shown = lines();
  ASSERT_GE(shown.size(), 10u);
  EXPECT_EQ(shown[0], "*** CMDisplay Benchmarks ***");
  EXPECT_EQ(shown[5], "5) FSB display test");
  EXPECT_EQ(shown[6], "Choice: 5");
  EXPECT_EQ(shown[7], "Iterations: 3");
  // With a start position of 0, rfind can match only at the front, so this checks the prefix and
  // leaves the time itself open.
  EXPECT_EQ(shown[8].rfind("Start time: H:", 0), 0u) << shown[8];
  EXPECT_EQ(shown[9].rfind("End time: H:", 0), 0u) << shown[9];
  EXPECT_EQ(display.GetFSBMode(), 0);  // as it was
  EXPECT_EQ(display.GetAnimate(), 1);

  // Without frames the buffer cannot be made.
  console.Clear();
  CMDisplay bare;
  ASSERT_TRUE(plat::headless::SetKeyScript("text 5\nkey ENTER\ntext 3\nkey ENTER\n"));
  EXPECT_EQ(bare.UIBenchmark(), 0);
  shown = lines();
  // The error stands where the start time stood in the good run, so both questions were answered
  // before the mode change failed.
  EXPECT_EQ(shown[8], "ERROR (UIBenchmark): SetFSBMode failed");

  console.Clear();
  // Choice 0 leaves at once and counts as success; no iterations are asked for.
  ASSERT_TRUE(plat::headless::SetKeyScript("text 0\nkey ENTER\n"));
  EXPECT_EQ(display.UIBenchmark(), 1);
  EXPECT_EQ(lines().back(), "Choice: 0");

  // The shell, input handler and console are locals, so the global pointers to them are cleared
  // before they go out of scope.
  SetMessageHandler(nullptr);
  SetTextInputHandler(nullptr);
  SetTextDisplay(nullptr);
}

}  // namespace
