// Collision shifts: a blocked arrival cell moved to the first free neighbour of a pattern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MovementGame.h"
#include "world/maps/CollisionShift.h"

namespace {

using namespace worldtest;

struct Offset {
  int dx, dy;
};

// The eight neighbours in the order pattern 1 tries them.
constexpr Offset kPatternOneOrder[] = {{0, 1}, {-1, 0}, {1, 0},   {-1, 1},
                                       {1, 1}, {0, -1}, {-1, -1}, {1, -1}};

constexpr int kX = 5, kY = 5;

// The cell at (5, 5) walled in; the land walker shifts from it.
class CollisionShiftTest : public ::testing::Test, public MovementGame {
 protected:
  CollisionShiftTest() {
    SetTile(kX, kY, kWater);
    for (const Offset& n : kPatternOneOrder) SetTile(kX + n.dx, kY + n.dy, kWall);
  }
  void Free(Offset n) { SetTile(kX + n.dx, kY + n.dy, kFloor); }

  // Where the shift from (5, 5) ends, as an offset.
  Offset Shift(uint8_t pattern, int expected = 1) {
    int16_t x = kX, y = kY;
    EXPECT_EQ(CollisionShift(game, &x, &y, pattern), expected);
    return {x - kX, y - kY};
  }
  Offset BorderShift(uint8_t pattern, uint8_t side, int expected = 1) {
    int16_t x = kX, y = kY;
    EXPECT_EQ(BorderCollisionShift(game, &x, &y, pattern, side), expected);
    return {x - kX, y - kY};
  }
};

void ExpectOffset(Offset got, Offset expected) {
  EXPECT_EQ(got.dx, expected.dx);
  EXPECT_EQ(got.dy, expected.dy);
}

TEST_F(CollisionShiftTest, PatternOneTriesTheNeighboursInItsOrder) {
  // Nothing free: the cell stays and the shift still succeeds.
  ExpectOffset(Shift(1), {0, 0});
  // Freed from the last of the order on, each shift takes the earliest free one.
  for (int k = 7; k >= 0; --k) {
    SCOPED_TRACE(k);
    Free(kPatternOneOrder[k]);
    ExpectOffset(Shift(1), kPatternOneOrder[k]);
  }
  // Pattern 0 leaves the cell.
  ExpectOffset(Shift(0), {0, 0});
}

TEST_F(CollisionShiftTest, ObjectsCountAndCellsOffTheMapAreNotTaken) {
  Free({0, 1});
  Free({1, 0});
  // A torch drawn as a wall on the free south cell: east is next.
  Put(game.items, 1, kTorch, kX, kY + 1);
  game.ApplyItemList();
  ExpectOffset(Shift(1), {1, 0});
  // At the map's south-west corner south and west lie off the map.
  SetTile(1, kMapSize - 1, kFloor);
  int16_t x = 0, y = kMapSize - 1;
  EXPECT_EQ(CollisionShift(game, &x, &y, 1), 1);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, kMapSize - 1);
}

TEST_F(CollisionShiftTest, TheBorderShiftTurnsThePatternToTheSideCrossed) {
  // South and west free: pattern 1 goes south, pattern 2 (its turn to the east) west.
  Free({0, 1});
  Free({-1, 0});
  ExpectOffset(Shift(1), {0, 1});
  ExpectOffset(BorderShift(1, 0), {0, 1});
  ExpectOffset(BorderShift(1, 1), {-1, 0});
  ExpectOffset(Shift(2), {-1, 0});
  // East and west free: pattern 8 goes east, pattern 6 (its turn to the south) west.
  SetTile(kX, kY + 1, kWall);
  Free({1, 0});
  ExpectOffset(Shift(8), {1, 0});
  ExpectOffset(BorderShift(8, 2), {-1, 0});
  ExpectOffset(Shift(6), {-1, 0});
  // Up and down, and pattern 0, leave the cell.
  for (uint8_t side : {4, 5}) ExpectOffset(BorderShift(1, side), {0, 0});
  ExpectOffset(BorderShift(0, 1), {0, 0});
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(CollisionShiftTest, BadPatternsSidesAndPositions) {
  Free({0, 1});
  ExpectOffset(BorderShift(9, 1, 0), {0, 0});
  ExpectOffset(BorderShift(1, 6, 0), {0, 0});
  ExpectOffset(Shift(9, 0), {0, 0});
  int16_t x = kX;
  EXPECT_EQ(CollisionShift(game, &x, nullptr, 1), 0);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (BorderCollisionShift): Invalid type 9",
                             "ERROR (BorderCollisionShift): Invalid border 6",
                             "ERROR (CollisionShift): Invalid type 9",
                             "ERROR (CollisionShift): Position parameters are required",
                         }));
}

}  // namespace
