/*
 * Checks two walkers over map cells, one going round a centre ring by ring and one going in a
 * straight line. Both are set up by Init and a starting cell, then asked by Next until it returns
 * something other than 1. The ring tests gather a whole walk through one helper, as offsets from
 * the centre, and compare it with written-out cells or look for gaps and repeats. Neither walker
 * knows the size of the map, so cells beyond its edge are given as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "display/CellIterators.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Every cell of a walk, relative to the centre.
Cells Walk(int first, int max, int cx = 0, int cy = 0) {
  CRingIterator it;
  it.Init(uint8_t(first), uint8_t(max));
  it.SetCenter(int16_t(cx), int16_t(cy));
  Cells cells;
  int16_t x, y;
  while (it.Next(&x, &y) == 1) cells.push_back({x - cx, y - cy});
  EXPECT_EQ(it.Next(&x, &y), 3);  // stays done
  return cells;
}

TEST(CellIteratorsTest, FirstRingIsTheNeighboursClockwiseFromNorthWest) {
  EXPECT_EQ(Walk(1, 1, 0, 0),
            (Cells{{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}));
  EXPECT_EQ(Walk(1, 0, 40, -7).size(), 8u);  // the first ring even above the maximum
}

TEST(CellIteratorsTest, RingsHaveTheirShape) {
  const std::vector<std::pair<int, Cells>> north = {
      {1, {{-1, -1}, {0, -1}}},
      {2, {{-1, -2}, {0, -2}, {1, -2}}},
      {3, {{-2, -2}, {-1, -3}, {0, -3}, {1, -3}}},
      {4, {{-3, -3}, {-2, -3}, {-1, -4}, {0, -4}, {1, -4}, {2, -3}}},
      {5, {{-3, -4}, {-2, -4}, {-1, -5}, {0, -5}, {1, -5}, {2, -4}, {3, -4}}},
  };
  for (const auto& [radius, side] : north) {
    // Equal first and last radius limits the walk to one ring. Its north side comes first, so that
    // side is compared cell by cell and the other three only by number.
    Cells ring = Walk(radius, radius, 3, 3);
    ASSERT_EQ(ring.size(), 4 * side.size()) << radius;
    EXPECT_EQ(Cells(ring.begin(), ring.begin() + side.size()), side) << radius;
  }
  // On ring 2 the north side starts at -2, but that corner is rounded off, so the first call
  // returns 2 and gives no cell.
  CRingIterator it;
  it.Init(2, 2);
  uint8_t v = 0;
  EXPECT_EQ(it.NextOnSide(&v), 2);  // the rounded-off corner
  EXPECT_EQ(it.NextOnSide(&v), 1);
  EXPECT_EQ(v, 2);
}

TEST(CellIteratorsTest, RingsNeverOverlapAndCoverTheArea) {
  Cells two = Walk(2, 3);
  // Ring 2 has 4 * 3 cells and ring 3 has 4 * 4.
  EXPECT_EQ(two.size(), 12u + 16u);
  for (auto [dx, dy] : two) EXPECT_GT(std::max(std::abs(dx), std::abs(dy)), 1);

  Cells all = Walk(0, 12);  // radius 0 gives nothing: the centre is never given
  std::set<std::pair<int, int>> seen(all.begin(), all.end());
  // A set drops repeats, so equal sizes prove that no cell came twice.
  EXPECT_EQ(seen.size(), all.size());
  EXPECT_FALSE(seen.count({0, 0}));
  // Rounded corners are left to a later ring, -2, -2 coming only with ring 3, so the square
  // checked is much smaller than the largest radius.
  for (int dy = -6; dy <= 6; ++dy)
    for (int dx = -6; dx <= 6; ++dx)
      if (dx || dy) {
        EXPECT_TRUE(seen.count({dx, dy})) << dx << "," << dy;
      }
}

TEST(CellIteratorsTest, LineGivesTheStartFirst) {
  CLineIterator west;
  // Direction 3 is west, and the length of 3 includes the starting cell.
  west.Init(3, 3);
  west.SetStart(5, 5);
  Cells cells;
  int16_t x, y;
  while (west.Next(&x, &y) == 1) cells.push_back({x, y});
  EXPECT_EQ(cells, (Cells{{5, 5}, {4, 5}, {3, 5}}));
  EXPECT_EQ(west.Next(&x, &y), 2);

  CLineIterator north;
  north.Init(0, 2);
  north.SetStart(0, 0);
  north.Next(&x, &y);
  EXPECT_EQ(north.Next(&x, &y), 1);
  EXPECT_EQ(y, -1);  // past the map edge: the caller tests it

  CLineIterator none, bad;
  none.Init(1, 0);
  EXPECT_EQ(none.Next(&x, &y), 2);
  bad.Init(4, 3);
  EXPECT_EQ(bad.Next(&x, &y), 0);
  EXPECT_EQ(bad.Next(&x, &y), 0);  // does not advance
}

}  // namespace
