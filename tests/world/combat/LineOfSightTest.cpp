// Sight between two map cells, across edges that wrap and edges that do not, and between two
// cells of the overhead view.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "SightGame.h"

namespace {

using namespace worldtest;

class LineOfSightTest : public ::testing::Test, public SightGame {};

constexpr uint8_t kClear = 1, kBlocked = 2;

TEST_F(LineOfSightTest, BetweenMapCells) {
  // All on a 20 x 10 map.
  const struct {
    const char* what;
    uint8_t wrap;
    int x1, y1, x2, y2;
    std::vector<std::pair<int, int>> walls;
    uint8_t seen;
  } cases[] = {
      {"west round the edge, past the middle", kWrapEW, 1, 5, 18, 5, {{10, 5}}, kClear},
      {"west round the edge through column 0", kWrapEW, 1, 5, 18, 5, {{0, 5}}, kBlocked},
      {"west round the edge through column 19", kWrapEW, 1, 5, 18, 5, {{19, 5}}, kBlocked},
      {"east through the middle without WRAP", 0, 1, 5, 18, 5, {{10, 5}}, kBlocked},
      {"a diagonal past a wall", 0, 2, 2, 6, 6, {{4, 4}}, kBlocked},
      {"a wall on the first end", 0, 2, 2, 8, 2, {{2, 2}}, kClear},
      {"a wall on the last end", 0, 2, 2, 8, 2, {{8, 2}}, kClear},
      {"adjacent cells, both walls", 0, 4, 4, 5, 5, {{4, 4}, {5, 5}}, kClear},
      {"one cell", 0, 3, 3, 3, 3, {{3, 3}}, kClear},
      // The way round one edge leaves by the opposite one, which does not wrap.
      {"leaving north", kWrapS, 5, 2, 5, 8, {}, kBlocked},
      {"leaving south", kWrapN, 5, 8, 5, 2, {}, kBlocked},
      {"leaving west", kWrapE, 2, 5, 15, 5, {}, kBlocked},
      {"leaving east", kWrapW, 15, 5, 2, 5, {}, kBlocked},
      {"north round the edge", kWrapAll, 5, 2, 5, 8, {{5, 5}}, kClear},
      {"north round the edge through row 0", kWrapAll, 5, 2, 5, 8, {{5, 0}}, kBlocked},
      // Just past the north or west edge, a position rounds to the height or the width: it stands
      // for row or column 0. The row case would read past the grid's end.
      {"a row rounded to the height", kWrapAll, 2, 1, 10, 9, {}, kClear},
      {"a row rounded to the height, a wall in row 0", kWrapAll, 2, 1, 10, 9, {{7, 0}}, kBlocked},
      {"a column rounded to the width", kWrapEW, 1, 1, 19, 9, {}, kClear},
      {"a column rounded to the width, a wall in column 0",
       kWrapEW,
       1,
       1,
       19,
       9,
       {{0, 6}},
       kBlocked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UseMap(20, 10, c.wrap, 10, 5);
    for (const auto& [x, y] : c.walls) SetTile(x, y, kWall);
    uint8_t seen = 0;
    EXPECT_EQ(game.CheckLineOfSight(&seen, c.x1, c.y1, c.x2, c.y2), 1);
    EXPECT_EQ(seen, c.seen);
    // Without a place for the answer there is only the result.
    EXPECT_EQ(game.CheckLineOfSight(nullptr, c.x1, c.y1, c.x2, c.y2), 1);
  }
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{});
}

TEST_F(LineOfSightTest, BetweenViewCells) {
  // The view's centre (5, 5) shows map cell (10, 5); row 10 lies beyond the map.
  SetTile(10, 2, kWall);
  SetTile(13, 5, kGlass);  // CLEAR is no wall
  ASSERT_EQ(game.RedrawAll(), 1);
  const struct {
    int column1, row1, column2, row2;
    uint8_t seen;
  } cases[] = {
      {5, 5, 5, 0, kBlocked}, {5, 5, 5, 2, kClear},    {5, 5, 10, 5, kClear},
      {4, 5, 6, 0, kBlocked},  // through (5, 2) on the way
      {5, 5, 3, 0, kClear},   {0, 10, 10, 10, kClear}, {7, 7, 7, 7, kClear},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.column1 << "," << c.row1 << " " << c.column2 << "," << c.row2);
    uint8_t seen = 0;
    EXPECT_EQ(game.CheckViewLineOfSight(&seen, c.column1, c.row1, c.column2, c.row2), 1);
    EXPECT_EQ(seen, c.seen);
  }
  EXPECT_EQ(game.CheckViewLineOfSight(nullptr, 5, 5, 5, 0), 1);
}

}  // namespace
