// Line of sight over the overhead display's view.
#include <gtest/gtest.h>

#include "DisplayFixture.h"

namespace {

using namespace displaytest;

// A view of the map's own size, centred on it, with its tiles and frames.
struct View {
  // With odd sizes the start cell is the exact middle: 7 columns give column 3. View cell (c, r)
  // then shows map cell (c, r), and Seen can be compared with the rows as written.
  explicit View(const std::vector<std::string>& rows)
      : map(MakeMap(rows, int(rows[0].size()) / 2, int(rows.size()) / 2)) {
    EXPECT_EQ(display.SetView(0, 0, int(rows[0].size()), int(rows.size()), 1), 1);
    EXPECT_EQ(display.SetSets(&sets.tiles, &sets.frames), 1);
    EXPECT_EQ(display.SetMap(map.get()), 1);
    // The tile map comes first, as the frames are those of its tiles. No window is needed, since
    // the tests read only these maps.
    EXPECT_EQ(display.CreateSTMap(), 1);
    EXPECT_EQ(display.CreateSFMap(), 1);
  }
  Sets sets;
  std::unique_ptr<CTileMap> map;
  CMDisplay display;
};

TEST(MDisplayLOSTest, WhatTheCentreCellSees) {
  struct Case {
    const char* name;
    // A space in seen is a hidden cell, its tile ID now 0. A wall straight ahead hides whole rows
    // or columns, not a widening shadow: seen from (3, 3), one at (3, 2) blanks all of rows 0 and
    // 1. A diagonal wall at (4, 2) blanks only columns 5 and 6 of those rows.
    std::vector<std::string> map, seen;
  } cases[] = {
      {"open ground hides nothing",
       {".......", ".......", ".......", ".......", ".......", ".......", "......."},
       {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
      {"a wall to the north hides every row above it",
       {".......", ".......", "...#...", ".......", ".......", ".......", "......."},
       {"       ", "       ", "...#...", ".......", ".......", ".......", "......."}},
      {"a wall to the north-east hides only what is further east and north",
       {".......", ".......", "....#..", ".......", ".......", ".......", "......."},
       {".....  ", ".....  ", "....#..", ".......", ".......", ".......", "......."}},
      {"a wall whose frame is missing blocks too",
       {".......", ".......", "...x...", ".......", ".......", ".......", "......."},
       {"       ", "       ", "...x...", ".......", ".......", ".......", "......."}},
      {"walls all round leave the room",
       {".......", ".......", "..###..", "..#.#..", "..###..", ".......", "......."},
       {"       ", "       ", "  ###  ", "  #.#  ", "  ###  ", "       ", "       "}},
      {"a wall on the edge hides nothing",
       {"...#...", ".......", ".......", "#.....#", ".......", ".......", "...#..."},
       {"...#...", ".......", ".......", "#.....#", ".......", ".......", "...#..."}},
      {"a wall east in a small view hides the column behind it",
       {".....", ".....", "...#.", ".....", "....."},
       {".... ", ".... ", "...# ", ".... ", ".... "}},
      {"walls round the centre of a small view leave it seen",
       {"###", "#.#", "###"},
       {"###", "#.#", "###"}},
      {"a view one cell wide", {"#", ".", "#"}, {"#", ".", "#"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ApplyLOS blanks cells in the display's own maps, so each case needs a new view.
    View v(c.map);
    EXPECT_EQ(v.display.ApplyLOS(), 1);
    EXPECT_EQ(Seen(v.display), c.seen);
  }
}

// The wall at (3, 2) is itself seen and keeps its tile and frame; the cell behind it, (3, 1), gets
// a null tile and the shared blank frame.
TEST(MDisplayLOSTest, BlankedCellsLoseTileAndFrame) {
  View v({".......", ".......", "...#...", ".......", ".......", ".......", "......."});
  ASSERT_EQ(v.display.ApplyLOS(), 1);
  EXPECT_EQ(v.display.GetViewTile(3, 1), nullptr);
  EXPECT_EQ(v.display.GetViewFrame(3, 1), v.display.GetBlankFrame());
  EXPECT_EQ(v.display.GetViewTile(3, 2), v.sets.tiles.GetByID(kWall));
  EXPECT_EQ(v.display.GetViewFrame(3, 2), v.sets.frames.GetByID(2));
}

TEST(MDisplayLOSTest, FromAnotherCell) {
  View v({".......", ".......", ".......", ".......", "....#..", ".......", "......."});
  // Columns and rows run from 0 to 6, so 7 and -1 are just outside. These refused calls must blank
  // nothing, as the same view is used below.
  EXPECT_EQ(v.display.ApplyLOSFrom(7, 0), 0);
  EXPECT_EQ(v.display.ApplyLOSFrom(0, -1), 0);
  // From (5, 5) the wall at (4, 4) lies to the north-west, so columns 0 to 3 of rows 0 to 3 are
  // hidden.
  ASSERT_EQ(v.display.ApplyLOSFrom(5, 5), 1);
  EXPECT_EQ(Seen(v.display), (std::vector<std::string>{"    ...", "    ...", "    ...", "    ...",
                                                       "....#..", ".......", "......."}));
}

TEST(MDisplayLOSTest, ScansOutsideTheViewFindNothing) {
  View v({".#.", ".#.", ".#."});
  // The arguments are a start and an end cell. The first scan stays left of column 0 and the
  // second begins at row 3, one past the last; both still return 1.
  EXPECT_EQ(v.display.ScanLOSSector(-5, 1, -1, 1), 1);
  EXPECT_EQ(v.display.ScanLOSSector(1, 3, 1, 9), 1);
  EXPECT_EQ(Seen(v.display), (std::vector<std::string>{".#.", ".#.", ".#."}));
  // Cut to the view, a scan keeps its direction: the wall at (1, 1) hides column 2.
  EXPECT_EQ(v.display.ScanLOSSector(-3, 1, 8, 1), 1);
  EXPECT_EQ(Seen(v.display), (std::vector<std::string>{".# ", ".# ", ".# "}));
}

}  // namespace
