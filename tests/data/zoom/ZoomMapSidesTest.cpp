// The sides of a zoom map: start cells, formation corners and the one exit border.
#include <gtest/gtest.h>

#include <memory>

#include "data/zoom/ZoomMapSides.h"
#include "display/TileMap.h"

namespace {

TEST(ZoomMapSidesTest, StartsAndCornersOfEachSide) {
  // On a 10 by 8 map the start is the middle of the side, one cell in: side 1 gives x = 10 - 2 = 8
  // and y = 8 / 2 = 4. The corners go clockwise from the top left, the last cell being 9, 7.
  const struct {
    int side;
    int startX, startY;
    int cornerX, cornerY;
  } cases[] = {{0, 5, 1, 0, 0}, {1, 8, 4, 9, 0}, {2, 5, 6, 9, 7}, {3, 1, 4, 0, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    int x = -1, y = -1;
    ASSERT_EQ(GetSideStart(&x, &y, 10, 8, c.side), 1);
    EXPECT_EQ(x, c.startX);
    EXPECT_EQ(y, c.startY);
    ASSERT_EQ(GetSideCorner(&x, &y, 10, 8, c.side), 1);
    EXPECT_EQ(x, c.cornerX);
    EXPECT_EQ(y, c.cornerY);
  }
  int x = -1, y = -1;
  EXPECT_EQ(GetSideStart(&x, &y, 10, 8, 4), 0);
  EXPECT_EQ(GetSideCorner(&x, &y, 10, 8, -1), 0);
}

std::unique_ptr<CTileMap> MapOf(int width, int height) {
  auto map = std::make_unique<CTileMap>();
  map->CreateArray();
  map->grid->Init(width, height, 2);
  return map;
}

// The one border record serves every side; the sanitizers see it freed once with the map.
TEST(ZoomMapSidesTest, AMapWithoutAStartStartsOnTheSideAndEveryEdgeLeadsBack) {
  std::unique_ptr<CTileMap> map = MapOf(14, 10);
  // This border must give way to the shared exit record, as the loop at the end shows.
  map->SetBorder(kSideE, new CMapBorder);
  // Side 2 of a 14 by 10 map gives x = 14 / 2 = 7 and y = 10 - 2 = 8.
  ASSERT_EQ(SetZoomMapStart(map.get(), 2), 1);
  EXPECT_EQ(map->startX, 7);
  EXPECT_EQ(map->startY, 8);
  ASSERT_NE(map->borders[kSideN], nullptr);
  EXPECT_EQ(map->borders[kSideN]->linkType, kBorderExit);
  for (const CMapBorder* border : map->borders) EXPECT_EQ(border, map->borders[kSideN]);
}

TEST(ZoomMapSidesTest, AMapsOwnStartStays) {
  std::unique_ptr<CTileMap> map = MapOf(14, 10);
  map->startX = 3;
  map->startY = 0;
  // Side 9 does not exist, yet the call succeeds because the side is not needed when the map has a
  // start. Row 0 counts as set.
  ASSERT_EQ(SetZoomMapStart(map.get(), 9), 1);
  EXPECT_EQ(map->startX, 3);
  EXPECT_EQ(map->startY, 0);
  // One negative coordinate is enough to make the start count as missing, so the bad side now
  // matters.
  map->startY = -1;
  EXPECT_EQ(SetZoomMapStart(map.get(), 9), 0);
  CTileMap noGrid;
  EXPECT_EQ(SetZoomMapStart(&noGrid, 0), 0);
}

}  // namespace
