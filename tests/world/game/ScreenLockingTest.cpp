// Screen locking: a view that stays still over the map, fitted to the map and re-fitted around
// the party; a map flagged so locks the view on arrival.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapChangeGame.h"
#include "SightGame.h"
#include "display/MDisplay.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

class ScreenLockingTest : public ::testing::Test, public SightGame {
 protected:
  int ViewX() const {
    int x = 0, y = 0;
    overhead.GetPosition(&x, &y);
    return x;
  }
  int ViewY() const {
    int x = 0, y = 0;
    overhead.GetPosition(&x, &y);
    return y;
  }
};

TEST_F(ScreenLockingTest, TheRefitKeepsTheViewOnTheMap) {
  // The 11 x 11 view.
  const struct {
    int width, height, x, y;
    int viewX, viewY, lockX, lockY;
  } cases[] = {
      {40, 40, 2, 20, 5, 20, 2, 5},
      {40, 40, 20, 1, 20, 5, 5, 1},
      {40, 40, 37, 39, 34, 34, 8, 10},
      {8, 6, 6, 2, 4, 3, 7, 4},  // a map smaller than the view: its middle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " " << c.x << "," << c.y);
    UseMap(c.width, c.height, 0, c.x, c.y);
    game.screenLocking = 1;
    game.lockViewW = game.lockViewH = 3;
    EXPECT_EQ(game.UpdateScreenLocking(), 1);
    EXPECT_EQ(ViewX() * 100 + ViewY(), c.viewX * 100 + c.viewY);
    EXPECT_EQ(game.lockViewX * 100 + game.lockViewY, c.lockX * 100 + c.lockY);
    EXPECT_EQ(game.lockViewW, 3);  // the lock itself stays as it was
  }
  // Not locked: nothing moves.
  game.screenLocking = 0;
  EXPECT_EQ(game.UpdateScreenLocking(), 0);
  EXPECT_EQ(ViewX() * 100 + ViewY(), 403);
  EXPECT_EQ(cap.Lines(), Lines{});
}

TEST_F(ScreenLockingTest, LockingByMap) {
  const struct {
    const char* what;
    int width, height, x, y, columns;
    int result, viewX, viewY, lockX, lockY;
  } cases[] = {
      {"from the map's middle", 20, 10, 12, 4, 11, 1, 10, 5, 7, 4},
      {"a small map from the view's corner", 6, 6, 1, 2, 11, 1, 5, 5, 1, 2},
      {"a view of three columns", 20, 10, 10, 6, 3, 1, 10, 5, 1, 6},
      // The failures leave the lock alone.
      {"the party out of the view gets the view", 20, 10, 3, 7, 11, 0, 3, 7, 0, 0},
      {"a map too small for the view's centre", 4, 4, 1, 1, 11, 0, 1, 1, 0, 0},
      {"a view of two columns", 20, 10, 10, 5, 2, 0, 10, 5, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UseMap(c.width, c.height, 0, c.x, c.y);
    ASSERT_EQ(overhead.SetView(-1, -1, c.columns, kViewCells, 0), 1);
    ASSERT_EQ(game.RedrawAll(), 1);
    game.UnlockScreen();
    game.lockViewX = game.lockViewY = 0;
    game.lockViewW = game.lockViewH = 0;
    const size_t printed = cap.Lines().size();
    EXPECT_EQ(SetScreenLockingByMap(game), c.result);
    EXPECT_EQ(ViewX() * 100 + ViewY(), c.viewX * 100 + c.viewY);
    EXPECT_EQ(game.lockViewX * 100 + game.lockViewY, c.lockX * 100 + c.lockY);
    EXPECT_EQ(game.screenLocking, c.result);
    EXPECT_EQ(game.lockedDraw, c.result);
    EXPECT_EQ(game.lockViewW * 100 + game.lockViewH, c.result ? (c.columns - 1) * 100 + 10 : 0);
    const Lines all = cap.Lines();
    EXPECT_EQ(Lines(all.begin() + long(printed), all.end()),
              c.result ? Lines{} : Lines{"ERROR (SetScreenLockingByMap): Failed"});
  }
}

class ScreenLockingMapTest : public ::testing::Test, public MapChangeGame {};

TEST_F(ScreenLockingMapTest, AMapFlaggedSoLocksTheViewUntilTheNextMap) {
  Start(kMapA);
  ASSERT_EQ(game.ChangeMap(kMapRoom, -1, -1, 1), 1) << cap.Text();
  EXPECT_EQ(game.screenLocking, 1);
  EXPECT_EQ(game.lockViewX * 100 + game.lockViewY, 101);
  ASSERT_EQ(game.RedrawAll(), 1);
  EXPECT_EQ(SeenAt(overhead, 1, 1), '@');  // the party at its own cell of the still view

  ASSERT_EQ(game.ChangeMap(kMapA, -1, -1, 1), 1) << cap.Text();
  EXPECT_EQ(game.screenLocking, 0);
  EXPECT_EQ(game.lockedDraw, 0);
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace
