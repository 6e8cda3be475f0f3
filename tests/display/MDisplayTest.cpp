// The overhead display's set-up, view cells, coordinates, borders and overlay.
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "display/MDisplay.h"

namespace {

using namespace displaytest;

std::vector<uint16_t> ViewTiles(const CMDisplay& display) {
  int columns = 0, rows = 0;
  display.GetViewSize(&columns, &rows);
  std::vector<uint16_t> ids;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      uint16_t id = 0;
      display.GetSTMap()->GetCell(&id, c, r);
      ids.push_back(id);
    }
  return ids;
}

TEST(MDisplayTest, ViewSizeAndScreenPlace) {
  CMDisplay d;
  int a = -1, b = -1;
  EXPECT_EQ(d.GetViewSize(&a, &b), 1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(d.GetSTMap(), nullptr);
  // The default size still gets its per-cell maps.
  ASSERT_EQ(d.SetView(0, 0, 1, 1, 1), 1);
  EXPECT_NE(d.GetSTMap(), nullptr);

  ASSERT_EQ(d.SetView(10, 20, 5, 3, 2), 1);
  EXPECT_EQ(d.GetViewCenter(&a, &b), 1);
  EXPECT_EQ(a, 2);
  d.GetScreenPos(&a, &b);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 20);
  // Negative places, a scale below 1 and counts below 1 keep what is there.
  ASSERT_EQ(d.SetView(-1, 30, 0, 0, 0), 1);
  d.GetScreenPos(&a, &b);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 30);
  ASSERT_EQ(d.SetView(-1, -1, 7, 0, 0), 1);
  EXPECT_EQ(d.GetViewSize(&a, &b), 3);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(d.GetViewCenter(&a, &b), 1);
  EXPECT_EQ(a, 3);
}

TEST(MDisplayTest, SetsAndMaps) {
  Sets sets;
  CMDisplay d;
  EXPECT_EQ(d.SetSets(nullptr, &sets.frames), 0);  // no tile set at all
  EXPECT_EQ(d.SetSets(&sets.tiles, nullptr), 0);   // no frame set yet
  EXPECT_EQ(d.SetSets(&sets.tiles, &sets.frames), 1);
  EXPECT_EQ(d.GetFrameSet(), &sets.frames);
  ASSERT_NE(d.GetBlankFrame(), nullptr);
  for (int i = 0; i < kFrameSize * kFrameSize * 4; ++i) EXPECT_EQ(d.GetBlankFrame()[i], 0);
  // Frames of 2-byte pixels cannot be drawn; the set in use stays.
  CBArraySet narrow;
  ASSERT_EQ(narrow.Init(2, 2, 2, 4, 0), 1);
  EXPECT_EQ(d.SetSets(nullptr, &narrow), 0);
  EXPECT_EQ(d.GetFrameSet(), &sets.frames);

  EXPECT_EQ(d.SetMap(nullptr), 0);
  auto map = MakeMap({"....", "....", "...."}, 2, 1);
  ASSERT_EQ(d.SetMap(map.get()), 1);
  int x = -1, y = -1;
  d.GetPosition(&x, &y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 1);
  // A start outside the map fails with the map attached.
  auto outside = MakeMap({"..", ".."}, 2, 0);
  EXPECT_EQ(d.SetMap(outside.get()), 0);
  EXPECT_EQ(d.SetPosition(1, 1), 1);
  EXPECT_EQ(d.SetPosition(2, 1), 0);
  d.GetPosition(&x, &y);
  EXPECT_EQ(x, 1);
}

TEST(MDisplayTest, PositionsScrollAndFractions) {
  CMDisplay d;
  auto map = MakeMap({"......", "......", "......", "......"});
  ASSERT_EQ(d.SetMap(map.get()), 1);
  int x, y;
  EXPECT_EQ(d.Scroll(-1, 0), 1);
  d.GetPosition(&x, &y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 0);
  d.Scroll(1, -1);
  d.GetPosition(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 3);
  d.Scroll(2, 2);
  d.GetPosition(&x, &y);
  EXPECT_EQ(y, 1);
  EXPECT_EQ(d.SetPositionFrac(0.5f, 0.99f), 1);
  d.GetPosition(&x, &y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 3);
  d.SetPositionFrac(2.0f, -0.3f);  // not bounded, truncated toward zero
  d.GetPosition(&x, &y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, -1);
}

TEST(MDisplayTest, ViewCellsAndMapCells) {
  CMDisplay d;
  auto map = MakeMap({"......", "......", "......", "......"}, 1, 1);
  ASSERT_EQ(d.SetView(0, 0, 3, 3, 1), 1);
  ASSERT_EQ(d.SetMap(map.get()), 1);
  // View cell (0, 0) shows map cell (0, 0); (2, 2) shows (2, 2).
  int x = 99, y = 99, c = 99, r = 99;
  EXPECT_EQ(d.ViewToMap(&x, &y, 0, 0), 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(d.ViewToMap(&x, &y, -2, 0), 0);  // written all the same
  EXPECT_EQ(x, -2);
  EXPECT_EQ(d.MapToView(&c, &r, 2, 2), 1);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(d.MapToView(&c, &r, 3, 2), 0);

  EXPECT_EQ(d.SetViewTile(2, 0, 7), 1);
  EXPECT_EQ(d.SetViewTile(3, 0, 7), 0);
  EXPECT_EQ(d.SetViewTileRel(-1, 1, 8), 1);  // cell (0, 2)
  EXPECT_EQ(d.SetViewTileRel(0, 2, 8), 0);
  EXPECT_EQ(d.SetViewTileAtMap(1, 0, 9), 1);  // cell (1, 0)
  EXPECT_EQ(d.SetViewTileAtMap(3, 0, 9), 0);
  EXPECT_EQ(ViewTiles(d), (std::vector<uint16_t>{0, 9, 7, 0, 0, 0, 8, 0, 0}));
  EXPECT_EQ(d.GetViewFrame(-1, 0), nullptr);
  EXPECT_EQ(d.GetViewTile(0, 3), nullptr);
  // Rectangles reaching beyond the view are cut to it.
  EXPECT_EQ(d.BlankRect(-5, -5, 100, 100), 1);
  EXPECT_EQ(ViewTiles(d), std::vector<uint16_t>(9, 0));
}

TEST(MDisplayTest, BorderCellsByFillMode) {
  // A 3 x 3 map seen from its middle through a 5 x 5 view: the outer ring
  // of view cells lies beyond the edges. The overlay covers map cell (2, 1).
  struct Case {
    const char* name;
    uint8_t fillMode;
    std::vector<uint16_t> view;
  } cases[] = {
      {"no border record shows nothing", kBorderFillNone, {0, 0,  0,  0,  0,  //
                                                           0, 11, 12, 13, 0, 0, 14, 15, 50, 0,
                                                           0, 17, 18, 19, 0, 0, 0,  0,  0,  0}},
      {"FILL shows the fill tile", kBorderFillTile, {7, 7,  7,  7,  7,  //
                                                     7, 11, 12, 13, 7, 7, 14, 15, 50, 7,
                                                     7, 17, 18, 19, 7, 7, 7,  7,  7,  7}},
      {"WRAP shows the opposite edge, overlay included",
       kBorderFillWrap,
       {19, 17, 18, 19, 17,  //
        13, 11, 12, 13, 11, 50, 14, 15, 50, 14, 19, 17, 18, 19, 17, 13, 11, 12, 13, 11}},
      {"ECHO repeats the edge cells without the overlay; its corners show 0",
       kBorderFillEcho,
       {0,  11, 12, 13, 0,  //
        11, 11, 12, 13, 13, 14, 14, 15, 50, 16, 17, 17, 18, 19, 19, 0, 17, 18, 19, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto map = MakeMap(3, 3, {11, 12, 13, 14, 15, 16, 17, 18, 19});
    map->startX = 1;
    map->startY = 1;
    if (c.fillMode != kBorderFillNone) {
      auto* border = new CMapBorder;
      border->fillMode = c.fillMode;
      border->fillTile = 7;
      map->SetAllBorders(border);
    }
    CMDisplay d;
    ASSERT_EQ(d.SetView(0, 0, 5, 5, 1), 1);
    ASSERT_EQ(d.SetMap(map.get()), 1);
    ASSERT_NE(d.CreateOverlay(), nullptr);
    ASSERT_EQ(d.SetOverlayTile(2, 1, 50), 1);
    ASSERT_EQ(d.CreateSTMap(), 1);
    EXPECT_EQ(ViewTiles(d), c.view);
    // With the blank flag every cell is 0.
    d.SetBlank(1);
    ASSERT_EQ(d.CreateSTMap(), 1);
    EXPECT_EQ(ViewTiles(d), std::vector<uint16_t>(25, 0));
  }
}

TEST(MDisplayTest, MapToViewWrapsOnlyAcrossWrapBorders) {
  for (uint8_t mode : {kBorderFillWrap, kBorderFillTile}) {
    auto map = MakeMap({"...", "...", "..."});
    auto* border = new CMapBorder;
    border->fillMode = mode;
    map->SetAllBorders(border);
    CMDisplay d;
    ASSERT_EQ(d.SetView(0, 0, 3, 3, 1), 1);
    ASSERT_EQ(d.SetMap(map.get()), 1);  // at (0, 0): view column 0 shows x = -1
    int c = -1, r = -1;
    EXPECT_EQ(d.MapToView(&c, &r, 2, 2), mode == kBorderFillWrap) << int(mode);
    if (mode == kBorderFillWrap) {
      EXPECT_EQ(c, 0);
      EXPECT_EQ(r, 0);
    }
    EXPECT_EQ(d.SetViewTileAtMap(2, 2, 1), 0);  // never wraps
  }
}

TEST(MDisplayTest, OverlayCells) {
  CMDisplay d;
  EXPECT_EQ(d.CreateOverlay(), nullptr);  // no map
  auto map = MakeMap({"...", "..."});
  ASSERT_EQ(d.SetMap(map.get()), 1);
  EXPECT_EQ(d.SetOverlayTile(0, 0, 4), 0);  // no overlay yet
  CBArray* overlay = d.CreateOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(d.CreateOverlay(), overlay);
  EXPECT_EQ(d.SetOverlayTile(2, 1, 4), 1);
  EXPECT_EQ(d.SetOverlayTile(3, 1, 4), 0);
  EXPECT_EQ(d.MoveOverlayTile(2, 1, 0, 0), 1);
  EXPECT_EQ(d.MoveOverlayTile(0, 0, 0, 2), 0);
  uint16_t a = 9, b = 9;
  overlay->GetCell(&a, 0, 0);
  overlay->GetCell(&b, 2, 1);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 0);
  // A new map lets go of the old map's overlay.
  ASSERT_EQ(d.SetMap(map.get()), 1);
  EXPECT_EQ(d.GetOverlay(), nullptr);
}

TEST(MDisplayTest, ALentOverlayHasOneOwner) {
  auto map = MakeMap({"...", "..."});
  CMDisplay main;
  ASSERT_EQ(main.SetMap(map.get()), 1);
  CBArray* overlay = main.CreateOverlay();
  ASSERT_NE(overlay, nullptr);
  {
    CMDisplay viewMap;
    ASSERT_EQ(viewMap.SetMap(map.get()), 1);
    viewMap.SetOverlay(overlay);
    EXPECT_EQ(viewMap.GetOverlay(), overlay);
    ASSERT_EQ(viewMap.SetOverlayTile(1, 1, 6), 1);  // both show it
    // A new map and the end of the borrower leave the owner's overlay alone.
    ASSERT_EQ(viewMap.SetMap(map.get()), 1);
    viewMap.SetOverlay(overlay);
    EXPECT_EQ(viewMap.DetachOverlay(), nullptr);
    EXPECT_EQ(viewMap.GetOverlay(), nullptr);
    viewMap.SetOverlay(overlay);
  }
  EXPECT_EQ(main.SetOverlayTile(0, 1, 5), 1);
  uint16_t id = 0;
  overlay->GetCell(&id, 1, 1);
  EXPECT_EQ(id, 6);

  // The owner can hand its overlay on and take one back.
  std::unique_ptr<CBArray> kept = main.DetachOverlay();
  EXPECT_EQ(kept.get(), overlay);
  EXPECT_EQ(main.GetOverlay(), nullptr);
  main.AdoptOverlay(std::move(kept));
  EXPECT_EQ(main.GetOverlay(), overlay);

  // A lent overlay of another map's size is not read.
  auto other = MakeMap({"..", ".."});
  CMDisplay small;
  ASSERT_EQ(small.SetMap(other.get()), 1);
  small.SetOverlay(overlay);
  EXPECT_EQ(small.SetOverlayTile(0, 0, 1), 0);
}

}  // namespace
