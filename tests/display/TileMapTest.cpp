#include <gtest/gtest.h>

#include "display/TileMap.h"

namespace {

TEST(TileMapTest, DefaultsOfTheRecords) {
  CTileMap map;
  EXPECT_EQ(map.startX, -1);
  EXPECT_EQ(map.startY, -1);
  EXPECT_EQ(map.startFacing, kKeepFacing);
  EXPECT_EQ(map.altStartX, -1);
  for (CMapBorder* border : map.borders) EXPECT_EQ(border, nullptr);
  CMapBorder border;
  EXPECT_EQ(border.facing, kKeepFacing);
  EXPECT_EQ(border.startX, 0);
  CUDBorder ud;
  EXPECT_EQ(ud.startX, -1);

  ASSERT_NE(map.CreateArray(), nullptr);
  EXPECT_EQ(map.CreateArray(), nullptr);  // has one
}

TEST(TileMapTest, SharedBordersAreFreedOnce) {
  CTileMap map;
  CMapBorder* all = new CMapBorder;
  map.SetAllBorders(all);
  for (CMapBorder* border : map.borders) EXPECT_EQ(border, all);
  // A side given another record; the shared one stays on the other seven.
  CMapBorder* north = new CMapBorder;
  map.SetBorder(kSideN, north);
  EXPECT_EQ(map.borders[kSideN], north);
  EXPECT_EQ(map.borders[kSideNW], all);
  map.SetBorder(kSideN, north);  // the same again
  map.FreeBorders();
  for (CMapBorder* border : map.borders) EXPECT_EQ(border, nullptr);
  map.FreeBorders();  // twice is harmless

  // A record no side holds any longer is freed when replaced.
  map.SetBorder(kSideE, new CMapBorder);
  map.SetBorder(kSideE, new CMapBorder);
}

TEST(TileMapTest, SharedUpDownRecordIsFreedOnce) {
  CTileMap map;
  CUDBorder* both = new CUDBorder;
  map.SetUpBorder(both);
  map.SetDownBorder(both);
  map.SetUpBorder(new CUDBorder);  // both stays below
  EXPECT_EQ(map.downBorder, both);
  map.SetDownBorder(map.upBorder);
  EXPECT_EQ(map.downBorder, map.upBorder);
  map.FreeUDBorders();
  EXPECT_EQ(map.upBorder, nullptr);
  EXPECT_EQ(map.downBorder, nullptr);
}

}  // namespace
