#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "VFSupport.h"
#include "display/MVDisplay.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;
using testsupport::TempDir;

// A map whose cell (x, y) holds tile ID id(x, y).
std::unique_ptr<CTileMap> MakeMap(int width, int height, uint16_t (*id)(int x, int y)) {
  auto map = std::make_unique<CTileMap>();
  CBArray* grid = map->CreateArray();
  EXPECT_TRUE(grid && grid->Init(width, height, 2));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint16_t tile = id(x, y);
      grid->SetCell(&tile, x, y);
    }
  map->startX = 0;
  map->startY = 0;
  return map;
}

// A map drawn as text: '#' tile 2, any other character tile 1.
std::unique_ptr<CTileMap> MakeMap(const std::vector<std::string>& rows) {
  static const std::vector<std::string>* s_rows;
  s_rows = &rows;
  return MakeMap(int(rows[0].size()), int(rows.size()), [](int x, int y) -> uint16_t {
    return (*s_rows)[size_t(y)][size_t(x)] == '#' ? 2 : 1;
  });
}

uint16_t Numbered(int x, int y) { return uint16_t(1 + x + 16 * y); }

class MVDisplayTest : public ::testing::Test {
 protected:
  void Start(CTileMap* map, int rows = 12) {
    ASSERT_TRUE(d.SetRows(rows));
    ASSERT_TRUE(d.Init(0, 0, 1));
    ASSERT_TRUE(d.SetMap(map));
  }
  void Expect(int column, int row, uint16_t tile, uint16_t overlay = 0) {
    EXPECT_EQ(d.GetViewTile(column, row), tile) << column << "," << row;
    EXPECT_EQ(d.GetViewOverlay(column, row), overlay) << column << "," << row;
  }

  CMVDisplay d;
};

TEST_F(MVDisplayTest, ViewCellsForEachFacing) {
  auto map = MakeMap(9, 9, Numbered);
  Start(map.get(), 3);
  // (column, row) -> map cell, for the party at (4, 4).
  for (uint8_t facing = 0; facing < 4; ++facing) {
    ASSERT_TRUE(d.SetPosition(4, 4, facing));
    ASSERT_TRUE(d.CreateScreenTileMap());
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) {
        const int x[4] = {4 - 1 + c, 4 + r, 4 + 1 - c, 4 - r};
        const int y[4] = {4 - r, 4 - 1 + c, 4 + r, 4 + 1 - c};
        EXPECT_EQ(d.GetViewTile(c, r), Numbered(x[facing], y[facing]))
            << int(facing) << ": " << c << "," << r;
      }
  }
}

TEST_F(MVDisplayTest, CellsBeyondTheNorthEdgeComeFromItsBorder) {
  auto map = MakeMap(9, 9, Numbered);
  auto* border = new CMapBorder;
  map->SetBorder(kSideN, border);
  Start(map.get());
  ASSERT_TRUE(d.SetPosition(5, 5, 0));
  CBArray* overlay = d.CreateOverlay();
  ASSERT_TRUE(overlay);
  ASSERT_TRUE(d.SetOverlayTile(5, 7, 99));
  const struct {
    uint8_t fill;
    uint16_t tile[6], overlay[6];  // rows 6..11, map rows -1..-6
  } cases[] = {
      {kBorderFillNone, {0, 0, 0, 0, 0, 0}, {}},
      {kBorderFillTile, {77, 77, 77, 77, 77, 77}, {}},
      {kBorderFillEcho, {6, 6, 6, 6, 6, 6}, {}},
      {kBorderFillWrap,
       {Numbered(5, 8), Numbered(5, 7), Numbered(5, 6), Numbered(5, 5), Numbered(5, 4),
        Numbered(5, 3)},
       {0, 99, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    border->fillMode = c.fill;
    border->fillTile = 77;
    ASSERT_TRUE(d.CreateScreenTileMap());
    for (int r = 0; r <= 5; ++r) Expect(1, r, Numbered(5, 5 - r));
    for (int r = 6; r < 12; ++r) Expect(1, r, c.tile[r - 6], c.overlay[r - 6]);
  }
  // No record beyond a corner: nothing there.
  ASSERT_TRUE(d.SetPosition(0, 0, 0));
  ASSERT_TRUE(d.CreateScreenTileMap());
  Expect(0, 1, 0);
}

TEST_F(MVDisplayTest, PositionAndFacingChecks) {
  auto map = MakeMap(9, 9, Numbered);
  map->startX = 2;
  map->startY = 3;
  map->startFacing = 2;
  Start(map.get());
  int x, y;
  uint8_t facing;
  d.GetPosition(&x, &y, &facing);
  EXPECT_EQ(x * 100 + y * 10 + facing, 232);
  EXPECT_EQ(d.SetPosition(4, 4, 255), 1);  // moves without turning
  d.GetPosition(&x, &y, &facing);
  EXPECT_EQ(x * 100 + y * 10 + facing, 442);
  EXPECT_EQ(d.SetPosition(5, 5, 4), 0);
  EXPECT_EQ(d.SetPosition(9, 0, 1), 0);
  d.GetPosition(&x, &y, &facing);
  EXPECT_EQ(x * 100 + y * 10 + facing, 442);
  map->startX = -1;
  EXPECT_EQ(d.SetMap(map.get()), 0);  // a start outside the map
}

TEST_F(MVDisplayTest, OverlayFollowsItsMap) {
  auto map = MakeMap(4, 3, Numbered);
  Start(map.get());
  EXPECT_EQ(d.SetOverlayTile(1, 1, 5), 0);  // none yet
  ASSERT_TRUE(d.CreateOverlay());
  EXPECT_EQ(d.SetOverlayTile(4, 0, 5), 0);
  ASSERT_TRUE(d.SetOverlayTile(1, 1, 5));
  ASSERT_TRUE(d.MoveOverlayTile(1, 1, 2, 2));
  ASSERT_TRUE(d.MoveOverlayTile(2, 2, 2, 2));  // onto itself it stays
  uint16_t id = 0;
  d.GetOverlay()->GetCell(&id, 2, 2);
  EXPECT_EQ(id, 5);
  d.GetOverlay()->GetCell(&id, 1, 1);
  EXPECT_EQ(id, 0);
  // Another display's overlay must fit the map; it is never freed here.
  CBArray shared, small;
  ASSERT_TRUE(shared.Init(4, 3, 2));
  ASSERT_TRUE(small.Init(3, 3, 2));
  EXPECT_EQ(d.SetOverlay(&small), 0);
  ASSERT_EQ(d.SetOverlay(&shared), 1);
  EXPECT_EQ(d.DetachOverlay(), nullptr);
  ASSERT_TRUE(d.CreateOverlay());
  std::unique_ptr<CBArray> kept = d.DetachOverlay();
  ASSERT_NE(kept, nullptr);  // made here: the caller's now
  // Given back, it is the display's own again and goes with the next map (ASan).
  ASSERT_TRUE(kept->SetCell(&id, 3, 2));
  CBArray* given = kept.get();
  ASSERT_EQ(d.AdoptOverlay(std::move(kept)), 1);
  EXPECT_EQ(d.GetOverlay(), given);
  auto wrongSize = std::make_unique<CBArray>();
  ASSERT_TRUE(wrongSize->Init(2, 2, 2));
  EXPECT_EQ(d.AdoptOverlay(std::move(wrongSize)), 0);
  EXPECT_EQ(d.GetOverlay(), given);
  ASSERT_EQ(d.SetOverlay(&shared), 1);
  ASSERT_TRUE(d.SetMap(map.get()));
  EXPECT_EQ(d.GetOverlay(), nullptr);
}

// Every piece of tiles 1 (open) and 2 (blocking) draws one white cell at a
// place of its own; at row r it lands at that row's origin and scale.
class MVDisplayRowsTest : public MVDisplayTest {
 protected:
  static constexpr int kDot[7][2] = {{128, 10}, {10, 64},  {245, 64}, {20, 40},
                                     {235, 40}, {40, 100}, {215, 100}};
  void SetUp() override {
    std::string text = "FS: 8\n";
    for (int p = 0; p < 7; ++p)
      text += "F: " + std::to_string(p + 1) + " 1\nLINE " + std::to_string(kDot[p][0]) + " " +
              std::to_string(kDot[p][1]) + " " + std::to_string(kDot[p][0]) + " " +
              std::to_string(kDot[p][1]) + "\n";
    frames = vftest::LoadText(dir, text);
    ASSERT_TRUE(frames);
    ASSERT_TRUE(tiles.Init(4, 0));
    for (uint16_t id : {1, 2}) {
      auto* t = new CVTile;
      ASSERT_TRUE(t->Init(7, 1));
      for (int p = 0; p < 7; ++p) t->SetFrame(p, 0, uint16_t(p + 1));
      t->view = id == 2 ? kViewBlocked : kViewUnblocked;
      ASSERT_TRUE(tiles.AddToFreeSlot(id, t));
    }
    d.SetBorder(kFPBorderNone, 0);
  }
  // Whether piece p was drawn at row r (scale 1 / 2^r at the row's origin).
  bool Drawn(int p, int r) {
    static constexpr int kOrigin[5][2] = {{0, 0}, {64, 32}, {96, 48}, {112, 56}, {120, 60}};
    const float s = 1.0f / float(1 << r);
    const int x = kOrigin[r][0] + int(float(kDot[p][0]) * s);
    const int y = kOrigin[r][1] + int(float(kDot[p][1]) * s);
    uint8_t cell[4], white[4];
    d.GetImage()->GetCell(cell, x, y);
    return std::equal(cell, cell + 3, PackRGB(white, 255, 255, 255));
  }
  // The (piece, row) pairs drawn, rows 0..4.
  std::vector<std::pair<int, int>> DrawnPieces() {
    std::vector<std::pair<int, int>> drawn;
    for (int r = 0; r < 5; ++r)
      for (int p = 0; p < 7; ++p)
        if (Drawn(p, r)) drawn.emplace_back(p, r);
    return drawn;
  }
  void Show(const std::vector<std::string>& rows, int x, int y) {
    map = MakeMap(rows);
    Start(map.get(), 5);
    ASSERT_TRUE(d.SetSets(&tiles, frames.get()));
    ASSERT_TRUE(d.SetPosition(x, y, 0));
    ASSERT_TRUE(d.CreateScreenTileMap());
    ASSERT_TRUE(d.Render());
  }

  TempDir dir;
  ChangeDir here{dir.path()};
  std::unique_ptr<CVFrameSet> frames;
  CVTileSet tiles;
  std::unique_ptr<CTileMap> map;
};

TEST_F(MVDisplayRowsTest, OpenViewDrawsEveryRow) {
  Show({".....", ".....", ".....", ".....", ".....", "....."}, 2, 5);
  std::vector<std::pair<int, int>> expected;
  for (int r = 0; r < 5; ++r)
    for (int p = 0; p < 7; ++p) {
      // The far row has no farther cell for the side faces.
      if ((p == 3 || p == 4) && r == 4) continue;
      expected.emplace_back(p, r);
    }
  EXPECT_EQ(DrawnPieces(), expected);
}

TEST_F(MVDisplayRowsTest, BlockerTwoAheadLimitsEveryColumn) {
  Show({".....", ".....", ".....", "..#..", ".....", "....."}, 2, 5);
  // Rows 0..2 only; the side faces at the blocked far row are dropped.
  EXPECT_EQ(DrawnPieces(), (std::vector<std::pair<int, int>>{{0, 0},
                                                             {1, 0},
                                                             {2, 0},
                                                             {3, 0},
                                                             {4, 0},
                                                             {5, 0},
                                                             {6, 0},
                                                             {0, 1},
                                                             {1, 1},
                                                             {2, 1},
                                                             {3, 1},
                                                             {4, 1},
                                                             {5, 1},
                                                             {6, 1},
                                                             {0, 2}}));
}

TEST_F(MVDisplayRowsTest, BlockingOwnCellDropsTheOwnFacesBeside) {
  Show({".....", ".....", ".....", ".....", ".....", "..#.."}, 2, 5);
  const auto drawn = DrawnPieces();
  for (int p : {1, 2, 5, 6})
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), std::pair{p, 0}), 0) << p;
  for (int p : {0, 3, 4})
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), std::pair{p, 0}), 1) << p;
}

TEST_F(MVDisplayRowsTest, BordersAndMissingFrames) {
  Show({"...", "..."}, 1, 1);
  // Coloured lines round the edge.
  d.SetBorder(kFPBorderLines, 0);
  ASSERT_TRUE(d.DrawBorder());
  const auto rows = vftest::Rows(*d.GetImage());
  EXPECT_EQ(rows[0], std::string(256, 'W'));
  EXPECT_EQ(rows[127], std::string(256, 'W'));
  uint8_t cell[4], r, g, b;
  d.GetImage()->GetCell(cell, 0, 64);
  UnpackRGB(cell, &r, &g, &b);
  EXPECT_EQ(r * 1000000 + g * 1000 + b, 31191000);
  d.GetImage()->GetCell(cell, 255, 1);
  UnpackRGB(cell, &r, &g, &b);
  EXPECT_EQ(r * 1000000 + g * 1000 + b, 159000255);
  // A tile border whose tile gives frame 0 draws nothing and fails nothing.
  tiles.GetByID(1)->SetFrame(0, 0, 0);
  d.SetBorder(kFPBorderTile, 1);
  EXPECT_EQ(d.DrawBorder(), 1);
  d.SetBorder(kFPBorderTile, 2);
  ASSERT_TRUE(d.DrawBorder());
  EXPECT_TRUE(Drawn(0, 0));
  d.SetBorder(kFPBorderFrame, 9);  // not in the set
  EXPECT_EQ(d.DrawBorder(), 0);
  // A piece naming a frame that is not there fails the render.
  d.SetBorder(kFPBorderNone, 0);
  tiles.GetByID(1)->SetFrame(0, 0, 9);
  EXPECT_EQ(d.Render(), 0);
}

TEST_F(MVDisplayRowsTest, FullRedrawReportsItsFailingStep) {
  plat::headless::Reset();
  ASSERT_TRUE(CreateMainWindow(0, 0, 320, 200));
  Show({"...", "..."}, 1, 1);
  PrintCapture cap;
  EXPECT_EQ(d.FullRedraw(), 1);
  tiles.GetByID(1)->SetFrame(0, 0, 9);
  EXPECT_EQ(d.FullRedraw(), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (FullRedraw vector): Render failed"));
  ASSERT_TRUE(d.SetBlank(1));  // only the border: nothing fails
  EXPECT_EQ(d.FullRedraw(), 1);
}

TEST_F(MVDisplayRowsTest, AnimationStepsOnDivisorTicks) {
  Show({"...", "..."}, 1, 1);
  d.SetAnimFrame(22);
  std::vector<int> frames;
  for (int tick = 0; tick < 3; ++tick) {
    d.Animate(tick);
    frames.push_back(d.GetAnimFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{23, 0, 1}));
  ASSERT_TRUE(d.SetAnimDivisor(3));
  EXPECT_EQ(d.SetAnimDivisor(0), 0);
  frames.clear();
  for (int tick = 1; tick <= 6; ++tick) {
    d.Animate(tick);
    frames.push_back(d.GetAnimFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 1, 2, 2, 2, 3}));
  d.SetAnimate(0);
  d.Animate(9);
  EXPECT_EQ(d.GetAnimFrame(), 3);
  d.SetAnimFrame(-1);
  EXPECT_EQ(d.GetAnimFrame(), 23);
}

// FNV-1a of each 64 x 32 block of the image.
std::vector<uint32_t> RegionSums(const CBArray& image) {
  std::vector<uint32_t> sums;
  for (int by = 0; by < 128; by += 32)
    for (int bx = 0; bx < 256; bx += 64) {
      uint32_t h = 2166136261u;
      for (int y = by; y < by + 32; ++y)
        for (int x = bx; x < bx + 64; ++x) {
          uint8_t cell[4];
          image.GetCell(cell, x, y);
          for (uint8_t b : cell) h = (h ^ b) * 16777619u;
        }
      sums.push_back(h);
    }
  return sums;
}

// The view of a small map against the same frames drawn by hand at the
// origins and scales of rows 0..3, in the order the view draws them (the
// floors ahead overlap the side faces).
TEST_F(MVDisplayTest, RenderMatchesTheFramesDrawnRowByRow) {
  TempDir dir;
  ChangeDir here(dir.path());
  auto frames = vftest::LoadText(dir,
                                 "FS: 12\n"
                                 "F: 99 2\nCOLOR 20 20 60\nBOX 0 0 255 127\n"
                                 "F: 10 2\nCOLOR 150 140 128\nBOX 8 8 247 119\n"
                                 "F: 11 2\nCOLOR 118 110 100\nBOX 0 0 63 127\n"
                                 "F: 12 2\nCOLOR 110 118 100\nBOX 192 0 255 127\n"
                                 "F: 14 2\nCOLOR 90 90 140\nBOX 192 32 255 95\n"
                                 "F: 16 2\nCOLOR 250 250 0\nLINE 191 32 191 95\n"
                                 "F: 20 2\nCOLOR 176 148 100\nBOX 0 0 255 31\n"
                                 "F: 22 2\nCOLOR 40 84 170\nBOX 192 0 255 31\n");
  ASSERT_TRUE(frames);
  CVTileSet tiles;
  ASSERT_TRUE(tiles.Init(2, 0));
  auto* wall = new CVTile;
  ASSERT_TRUE(wall->Init(7, 1));
  const uint16_t wallFrames[7] = {10, 11, 12, 0, 14, 0, 16};
  for (int p = 0; p < 7; ++p) wall->SetFrame(p, 0, wallFrames[p]);
  wall->view = kViewBlocked;
  auto* floor = new CVTile;
  ASSERT_TRUE(floor->Init(7, 1));
  floor->SetFrame(0, 0, 20);
  floor->SetFrame(2, 0, 22);
  ASSERT_TRUE(tiles.AddToFreeSlot(2, wall) && tiles.AddToFreeSlot(1, floor));

  auto map = MakeMap({"#####", "#...#", "#.#.#", "#...#", "#####"});
  Start(map.get(), 6);
  ASSERT_TRUE(d.SetSets(&tiles, frames.get()));
  d.SetBorder(kFPBorderFrame, 99);
  ASSERT_TRUE(d.SetPosition(1, 3, 0));
  ASSERT_TRUE(d.CreateScreenTileMap());
  ASSERT_TRUE(d.Render());

  // Looking north from (1, 3): walls all along the left, the wall of row 0
  // ahead at row 3, on the right open, wall, open, wall.
  auto expected = vftest::BlackImage(256, 128);
  CVFRenderer r;
  ASSERT_TRUE(r.SetImage(expected.get()));
  r.SetFrameSet(frames.get());
  const struct {
    uint16_t frame;
    int row;
  } steps[] = {
      {99, -1},                             // the border
      {11, 2},  {11, 1}, {11, 0},           // left: own faces, none at the blocked far row
      {14, 2},  {22, 2},                    // right, row 2: the wall beyond, the open floor
      {12, 1},  {16, 1},                    // row 1: a wall with the open cell behind
      {14, 0},  {22, 0},                    // row 0: the wall beyond, the open floor
      {10, 3},  {20, 2}, {20, 1}, {20, 0},  // ahead, far to near
  };
  const int origin[4][2] = {{0, 0}, {64, 32}, {96, 48}, {112, 56}};
  for (const auto& step : steps) {
    const int row = step.row < 0 ? 0 : step.row;
    const float scale = 1.0f / float(1 << row);
    ASSERT_TRUE(r.RenderFrameID(step.frame, origin[row][0], origin[row][1], scale, scale))
        << step.frame;
  }
  EXPECT_EQ(RegionSums(*d.GetImage()), RegionSums(*expected));
}

TEST(MVDisplaySetup, SizesBeforeInitOnly) {
  CMVDisplay d;
  EXPECT_EQ(d.SetRows(0), 0);
  EXPECT_EQ(d.SetRows(kMaxFPRows + 1), 0);
  EXPECT_EQ(d.SetSize(0, 5), 0);
  EXPECT_EQ(d.SetROffset(-1, 0), 0);
  EXPECT_EQ(d.SetSide(0, -1), 0);
  ASSERT_EQ(d.SetSize(64, 32), 1);
  ASSERT_EQ(d.Init(0, 0, 1), 1);
  EXPECT_EQ(d.SetSize(32, 32), 0);
  EXPECT_EQ(d.SetRows(3), 0);
  int w = 0, h = 0;
  d.GetSize(&w, &h);
  EXPECT_EQ(w * 1000 + h, 64032);
  EXPECT_EQ(d.CreateScreenTileMap(), 0);  // no map
  EXPECT_EQ(d.CreateOverlay(), nullptr);
}

}  // namespace
