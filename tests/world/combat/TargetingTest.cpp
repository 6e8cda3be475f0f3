// The target cursor over the overhead view, driven by keys, the target the game remembers, and
// the missile marked cell by cell along its line.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KeyAnswers.h"
#include "ScreenTimeline.h"
#include "SightGame.h"
#include "framework/Print.h"
#include "platform/Headless.h"
#include "world/combat/Targeting.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// The party on (10, 5) of the 20 x 10 map, on the view's centre (5, 5); view cell (c, r) shows
// map cell (c + 5, r).
class TargetingTest : public ::testing::Test, public SightGame {
 protected:
  KeyAnswers keys;
};

TEST_F(TargetingTest, TheCursorByKeys) {
  const struct {
    const char* what;
    int32_t dx, dy;  // where the cursor starts
    int16_t range;
    std::vector<std::pair<int, int>> walls;
    const char* keys;
    Lines lines;
    uint8_t cancelled;
    int32_t chosenX, chosenY;
  } cases[] = {
      {"Space and Return take the party's cell",
       2,
       0,
       5,
       {},
       "key SPACE\nkey RETURN",
       {"DIST: 2", "CMD: CENTER", "DIST: 0", "CMD:"},
       0,
       0,
       0},
      {"Return beyond the range does nothing",
       0,
       0,
       2,
       {},
       "key RIGHT\nkey RIGHT\nkey RIGHT\nkey RETURN\nkey ESCAPE",
       {"DIST: 0", "CMD: EAST", "DIST: 1", "CMD: EAST", "DIST: 2", "CMD: EAST", "DIST: 3", "CMD:"},
       1,
       0,
       0},
      {"Return behind a wall does nothing; on the wall it takes the cell",
       0,
       0,
       5,
       {{12, 5}},
       "key RIGHT\nkey RIGHT\nkey RIGHT\nkey RETURN\nkey LEFT\nkey RETURN",
       {"DIST: 0", "CMD: EAST", "DIST: 1", "CMD: EAST", "DIST: 2", "CMD: EAST", "DIST: 3 (BLOCKED)",
        "CMD: WEST", "DIST: 2", "CMD:"},
       0,
       2,
       0},
      {"an arrow out of the view leaves the cursor where it is",
       0,
       -5,
       10,
       {},
       "key UP\nkey RETURN",
       {"DIST: 5", "CMD: NORTH", "BLOCKED!", "DIST: 5", "CMD:"},
       0,
       0,
       -5},
      {"a start out of the view is the party's cell",
       0,
       6,
       10,
       {},
       "key RETURN",
       {"DIST: 0", "CMD:"},
       0,
       0,
       0},
      {"a start behind a wall is the party's cell, its distance shown",
       -3,
       0,
       5,
       {{8, 5}},
       "key A\nkey RETURN",
       {"DIST: 3", "CMD:"},
       0,
       0,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UseMap(20, 10, 0, 10, 5);
    for (const auto& [x, y] : c.walls) SetTile(x, y, kWall);
    ASSERT_EQ(game.RedrawAll(), 1);
    const plat::headless::Frame before = Now();
    const size_t printed = cap.Lines().size();
    keys.Type(c.keys);
    int32_t dx = c.dx, dy = c.dy;
    uint8_t cancelled = 2;
    EXPECT_EQ(SelectRangedTarget(game, &dx, &dy, &cancelled, c.range), 1);
    EXPECT_EQ(cancelled, c.cancelled);
    if (!c.cancelled) {
      EXPECT_EQ(dx, c.chosenX);
      EXPECT_EQ(dy, c.chosenY);
    }
    const Lines all = cap.Lines();
    EXPECT_EQ(Lines(all.begin() + long(printed), all.end()), c.lines);
    EXPECT_EQ(ChangedCells(before, Now()), "");  // no mark stays
    PrintNewLine();
  }
}

TEST_F(TargetingTest, TheCursorIsMarkedUntilTheChoiceEnds) {
  const plat::headless::Frame before = Now();
  keys.Type("shot start.png\nkey RIGHT\nshot moved.png\nkey ESCAPE");
  int32_t dx = 2, dy = 1;
  uint8_t cancelled = 0;
  ASSERT_EQ(SelectRangedTarget(game, &dx, &dy, &cancelled, 5), 1);
  EXPECT_EQ(cancelled, 1);
  plat::headless::Frame start, moved;
  ASSERT_TRUE(testsupport::ReadPng(dir.File("start.png"), &start));
  ASSERT_TRUE(testsupport::ReadPng(dir.File("moved.png"), &moved));
  EXPECT_EQ(ChangedCells(before, start), "7,6");
  EXPECT_EQ(ChangedCells(before, moved), "8,6");
  EXPECT_EQ(ChangedCells(before, Now()), "");
}

TEST_F(TargetingTest, WithTheDisplaysOffTheCursorIsCancelledAtOnce) {
  ASSERT_EQ(game.SetDisplaysOn(0), 1);
  int32_t dx = 1, dy = 1;
  uint8_t cancelled = 0;
  EXPECT_EQ(SelectRangedTarget(game, &dx, &dy, &cancelled, 5), 1);
  EXPECT_EQ(cancelled, 1);
  int32_t x = 0, y = 0;
  cancelled = 0;
  EXPECT_EQ(game.GetRangedTarget(&x, &y, &cancelled, 5), 1);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(game.rangedTargetX, -1);
  EXPECT_EQ(cap.Lines(), Lines{});
}

TEST_F(TargetingTest, TheRangedTarget) {
  // None remembered: the cursor starts on the party; the cell chosen is remembered.
  int32_t x = 0, y = 0;
  uint8_t cancelled = 1;
  keys.Type("key RIGHT\nkey DOWN\nkey RETURN");
  ASSERT_EQ(game.GetRangedTarget(&x, &y, &cancelled, 4), 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(x * 100 + y, 1106);
  EXPECT_EQ(game.rangedTargetX * 100 + game.rangedTargetY, 1106);

  // Remembered within the range, the cursor starts there; beyond it, on the party, while the
  // first line still shows the remembered cell's distance.
  PrintNewLine();
  keys.Type("key RETURN");
  ASSERT_EQ(game.GetRangedTarget(&x, &y, &cancelled, 4), 1);
  EXPECT_EQ(x * 100 + y, 1106);
  PrintNewLine();
  game.rangedTargetX = 14;
  keys.Type("key RETURN");
  ASSERT_EQ(game.GetRangedTarget(&x, &y, &cancelled, 3), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"DIST: 0", "CMD: EAST", "DIST: 1", "CMD: SOUTH", "DIST: 1",
                                "CMD:", "DIST: 1", "CMD:", "DIST: 4", "CMD:"}));
  EXPECT_EQ(x * 100 + y, 1005);

  // Cancelled, nothing changes.
  keys.Type("key ESCAPE");
  x = y = 7;
  ASSERT_EQ(game.GetRangedTarget(&x, &y, &cancelled, 3), 1);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(x * 100 + y, 707);
  EXPECT_EQ(game.rangedTargetX * 100 + game.rangedTargetY, 1005);
  EXPECT_EQ(game.GetRangedTarget(nullptr, &y, &cancelled, 3), 0);
}

TEST_F(TargetingTest, TheMissileMarksOneCellAtATime) {
  // The view's centre on map cell (5, 5): view cells are map cells, columns 0 to 10.
  const struct {
    int x1, y1, x2, y2;
    std::vector<std::pair<uint64_t, std::string>> marks;  // ms from the start, the cell marked
    uint64_t length;
  } cases[] = {
      {2, 2, 5, 3, {{50, "2,2"}, {150, "3,2"}, {250, "4,3"}, {350, "5,3"}}, 400},
      // Out of view from column 11 on: only the cells in view take time.
      {8, 2, 13, 2, {{50, "8,2"}, {150, "9,2"}, {250, "10,2"}}, 300},
      {13, 4, 8, 4, {{50, "10,4"}, {150, "9,4"}, {250, "8,4"}}, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x1);
    UseMap(20, 10, 0, 5, 5);
    const plat::headless::Frame before = Now();
    const uint64_t start = plat::headless::Clock();
    {
      ScreenTimeline timeline(50, [&] { return ChangedCells(before, Now()); });
      ASSERT_EQ(game.ShowMissilePath(c.x1, c.y1, c.x2, c.y2, 0), 1);
      EXPECT_EQ(timeline.changes, c.marks);
    }
    EXPECT_EQ(plat::headless::Clock() - start, c.length);
    EXPECT_EQ(ChangedCells(before, Now()), "");
  }
  // Nothing while the displays are off, and nothing for a single cell.
  const uint64_t start = plat::headless::Clock();
  EXPECT_EQ(game.ShowMissilePath(5, 5, 5, 5, 4), 1);
  ASSERT_EQ(game.SetDisplaysOn(0), 1);
  EXPECT_EQ(game.ShowMissilePath(2, 2, 5, 3, 4), 1);
  EXPECT_EQ(plat::headless::Clock(), start);
  EXPECT_EQ(cap.Lines(), Lines{});
}

}  // namespace
