// The tile and terrain commands, run as script lines: each change checked against a copy of
// the map's tiles taken before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellGame.h"

namespace worldtest {
namespace {

using Lines = std::vector<std::string>;

// The script goes on after the tested line to "next" and then runs into tag 10, which prints
// "jumped"; a jump to tag 10 leaves "next" out.
const Lines kGoesOn{"next", "jumped"}, kJumps{"jumped"};

// A refused line stops the script, so its message is followed by the script's own error line and
// neither "next" nor "jumped" appears.
Lines Error(const std::string& message) { return {message, "SCRIPT ERROR: Line 0"}; }

// kGoesOn has two lines as well, so the count alone does not tell an error; the text of the second
// line does.
bool IsError(const Lines& lines) { return lines.size() == 2 && lines[1] == "SCRIPT ERROR: Line 0"; }

// A cell that must hold the given tile once the command has run.
struct Cell {
  int x, y;
  uint16_t tile;
};

class TileCommandsTest : public ::testing::Test, public CellGame {
 protected:
  // Starts from 0, the value the overlay test expects for a cell that was not written.
  uint16_t OverlayAt(int x, int y) const {
    uint16_t tile = 0;
    overhead.GetOverlay()->GetCell(&tile, x, y);
    return tile;
  }
};

// The ranges include both ends: AlterTiles from 1, 1 to 2, 2 writes four cells. With a start X of
// 3 and an end X of 1 AlterTiles writes nothing and goes on, while ReplaceTile refuses a reversed
// range. An offset moves the cells first and then clips them to the map: the party's x of 4 plus 8
// gives 12, which becomes 9, and x from 0 to 1 moved by -2 ends up on column 0 alone. Without an
// offset, a target off the map is an error.
TEST_F(TileCommandsTest, TileChangesWriteOnlyTheirCellsAndNothingWhenRefused) {
  const struct {
    const char* body;
    Lines lines;
    // Left empty for refused lines and for lines that succeed without writing.
    std::vector<Cell> changed;
    // Matters to the lines that name TARGET; the other cases leave it at 0, 0.
    int targetX = 0, targetY = 0;
  } cases[] = {
      {"1 AlterTiles 2 1 1\n", kGoesOn, {{1, 1, kWall}}},
      {"1 AlterTiles 2 1 1 2 2\n",
       kGoesOn,
       {{1, 1, kWall}, {2, 1, kWall}, {1, 2, kWall}, {2, 2, kWall}}},
      {"1 AlterTiles 2 3 1 1 1\n", kGoesOn, {}},
      {"1 AlterTiles 2 1 1 3 9\n",
       Error("SCRIPT ERROR (AlterTiles): Height out of range (9, height 8)"),
       {}},
      {"1 AlterTiles 2 10 1\n",
       Error("SCRIPT ERROR (AlterTiles): Width out of range (10, width 10)"),
       {}},
      {"1 AlterTiles 2 1\n", Error("SCRIPT ERROR (AlterTiles): Argument underrun"), {}},
      {"1 ReplaceTile 4 1\n", kGoesOn, {{5, 2, kFloor}, {6, 2, kFloor}, {7, 2, kFloor}}},
      {"1 ReplaceTile 4 1 6 0\n", kGoesOn, {{6, 2, kFloor}, {7, 2, kFloor}}},
      {"1 ReplaceTile 4 1 0 0 5 7\n", kGoesOn, {{5, 2, kFloor}}},
      {"1 ReplaceTile 4 1 5 0 2 7\n",
       Error("SCRIPT ERROR (ReplaceTile): End X 2 less than start X 5"),
       {}},
      {"1 ReplaceTile 4 1 5 3 6 2\n",
       Error("SCRIPT ERROR (ReplaceTile): End Y 2 less than start Y 3"),
       {}},
      {"1 ReplaceTile 4 1 10\n",
       Error("SCRIPT ERROR (ReplaceTile): Start X 10 out of range (width 10)"),
       {}},
      {"1 ReplaceTile 4 1 0 8\n",
       Error("SCRIPT ERROR (ReplaceTile): Start Y 8 out of range (height 8)"),
       {}},
      {"1 ReplaceTile 4 1 0 0 10\n",
       Error("SCRIPT ERROR (ReplaceTile): End X 10 out of range (width 10)"),
       {}},
      {"1 ReplaceTile 4 1 0 0 9 8\n",
       Error("SCRIPT ERROR (ReplaceTile): End Y 8 out of range (height 8)"),
       {}},
      {"1 CAlterTiles 2 PC -OFFSET 1 0\n", kGoesOn, {{5, 3, kWall}}},
      {"1 CAlterTiles 2 PC -OFFSET 8 0\n", kGoesOn, {{9, 3, kWall}}},  // clipped to the edge
      {"1 CAlterTiles 2 PC -OFFSET 1 0 3 0\n",
       kGoesOn,
       {{5, 3, kWall}, {6, 3, kWall}, {7, 3, kWall}}},
      {"1 CAlterTiles 2 1 1 -OFFSET 1 1 2 2\n",
       kGoesOn,
       {{2, 2, kWall}, {3, 2, kWall}, {2, 3, kWall}, {3, 3, kWall}}},
      {"1 CAlterTiles 2 0 0 1 0 -OFFSET -2 0\n", kGoesOn, {{0, 0, kWall}}},
      {"1 CAlterTiles 2 TARGET\n", kGoesOn, {{3, 5, kWall}}, 3, 5},
      {"1 CAlterTiles 2 -3 1\n",
       Error("SCRIPT ERROR (CAlterTiles): Width out of range (-3, width 10)"),
       {}},
      {"1 CAlterTiles 2 -OL 1\n",
       Error("SCRIPT ERROR (CAlterTiles): Arg must be X coordinate, invalid: -OL"),
       {}},
      {"1 CAlterTiles 2 1 -OL\n",
       Error("SCRIPT ERROR (CAlterTiles): Arg must be Y coordinate, invalid: -OL"),
       {}},
      {"1 CAlterTiles 2 1 1 3\n", Error("SCRIPT ERROR (CAlterTiles): Argument underrun"), {}},
      {"1 CAlterTiles 2 1 1 3 8\n",
       Error("SCRIPT ERROR (CAlterTiles): Height out of range (8, height 8)"),
       {}},
      {"1 CAlterTiles 2 1 1 3 3 -BAD\n",
       Error("SCRIPT ERROR (CAlterTiles): Invalid option: -BAD"),
       {}},
      {"1 CAlterTiles 2 1 1 -OFFSET 1\n",
       Error("SCRIPT ERROR (CAlterTiles -OFFSET): Argument underrun"),
       {}},
      // A target off the map is refused before anything is written.
      {"1 CAlterTiles 2 TARGET\n",
       Error("SCRIPT ERROR (CAlterTiles): Width out of range (-1, width 10)"),
       {},
       -1,
       -1},
      {"1 CAlterTiles 2 TARGET -OL\n",
       Error("SCRIPT ERROR (CAlterTiles): Width out of range (12, width 10)"),
       {},
       12,
       3},
      {"1 CAlterTiles 2 TARGET\n",
       Error("SCRIPT ERROR (CAlterTiles): Height out of range (8, height 8)"),
       {},
       3,
       8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    game.scriptX = int16_t(c.targetX);
    game.scriptY = int16_t(c.targetY);
    // Taken before the line runs and then patched with the listed cells, so a write to an unlisted
    // cell shows up as a difference.
    std::vector<uint16_t> expected = Tiles();
    // Tiles lie row by row: cell 5, 3 on the map of width 10 is index 3 * 10 + 5 = 35.
    for (const Cell& cell : c.changed) expected[size_t(cell.y * kCellMapW + cell.x)] = cell.tile;
    EXPECT_EQ(Exec(c.body, IsError(c.lines) ? 0 : 1), c.lines);
    EXPECT_EQ(Tiles(), expected);
    // The old tile is worked out from the position, water on the three lake cells and floor
    // elsewhere, so a new case may list only cells that start as one of these.
    for (const Cell& cell : c.changed) {
      // Put back for the next case.
      const uint16_t before =
          cell.y == kLakeY && cell.x >= kLakeX && cell.x < kLakeX + 3 ? kWater : kFloor;
      game.curTiles[cell.y * kCellMapW + cell.x] = before;
    }
  }
}

TEST_F(TileCommandsTest, TheOverlayOptionWritesTheGridAndTheOverlay) {
  // Without the script's redraw the change waits for the next one.
  game.scriptAutoRedraw = 0;
  // Cleared first, so that the 1 read below can only come from the command.
  game.redrawPending = 0;
  EXPECT_EQ(Exec("1 CAlterTiles 2 1 1 -OL\n"), kGoesOn);
  EXPECT_EQ(game.redrawPending, 1);
  EXPECT_EQ(TileAt(1, 1), kWall);
  EXPECT_EQ(OverlayAt(1, 1), kWall);
  // The offset applies to the overlay as well: 1, 1 moved by 1, 1 writes cell 2, 2 in both places.
  EXPECT_EQ(Exec("1 CAlterTiles 3 1 1 -OFFSET 1 1 -OL\n"), kGoesOn);
  EXPECT_EQ(TileAt(2, 2), kGlass);
  EXPECT_EQ(OverlayAt(2, 2), kGlass);
  // A neighbour that neither line named stays empty.
  EXPECT_EQ(OverlayAt(1, 2), 0);
}

// The offsets count from the party's cell: from 4, 3 with 1 and -1 CheckTile looks at 5, 2, which
// is lake. Off the map it finds the border's tile, unless -NB keeps the border out of the test.
// CheckCollision takes its type in capitals only and counts a cell off the map as not empty for
// its jump.
TEST_F(TileCommandsTest, TileAndTerrainTestsJumpWhenTheyHold) {
  const struct {
    const char* body;
    int x, y;  // the party's cell
    Lines lines;
  } cases[] = {
      {"1 CheckTile 4 5 2 10\n", 4, 3, kJumps},
      {"1 CheckTile 4 5 2 10 -NOT\n", 4, 3, kGoesOn},
      {"1 CheckTile 1 PC 10\n", 4, 3, kJumps},
      {"1 CheckTile 4 PC 10 -XOS 1 -YOS -1\n", 4, 3, kJumps},
      {"1 CheckTile 2 -1 0 10\n", 4, 3, kJumps},  // the border's rock off the map
      {"1 CheckTile 2 PC 10\n", -1, 4, kJumps},
      {"1 CheckTile 2 -1 0 10 -NB\n", 4, 3, kGoesOn},
      {"1 CheckTile 1 2 6 10 -EMPTY\n", 4, 3, kGoesOn},
      {"1 CheckTile 1 2 6 10 -FAR\n", 4, 3,
       Error("SCRIPT ERROR (CheckTile): Invalid option: -FAR")},
      {"1 CheckTile 1 2 6\n", 4, 3, Error("SCRIPT ERROR (CheckTile): Argument underrun")},
      {"1 CheckTile 1 2 6 30\n", 4, 3, Error("SCRIPT ERROR (CheckTile): Invalid tag 30")},
      {"1 CheckPCTerrain WATER 10 -XOS 1\n", 4, 2, kJumps},
      {"1 CheckPCTerrain WATER 10\n", 4, 2, kGoesOn},
      {"1 CheckPCTerrain 6 10\n", 5, 2, kJumps},
      {"1 CheckPCTerrain WATER 10 -NOT\n", 4, 2,
       Error("SCRIPT ERROR (CheckPCTerrain): Invalid option: -NOT")},
      {"1 CheckPCTerrain WATER 10 -YOS\n", 4, 2,
       Error("SCRIPT ERROR (CheckPCTerrain -YOS): Argument underrun")},
      {"1 CheckPCTerrainCollision 4 N5\n2 Message \"two\"\n5 Message \"five\"\n", 4, 3,
       Lines{"five", "next", "jumped"}},
      {"1 CheckPCTerrainCollision 1 N5\n2 Message \"two\"\n5 Message \"five\"\n", 4, 3,
       Lines{"two", "five", "next", "jumped"}},
      {"1 CheckPCTerrainCollision 4 N30\n", 4, 3,
       Error("SCRIPT ERROR (CheckPCTerrainCollision): Invalid tag N30")},
      {"1 CheckPCTerrainCollision 4\n", 4, 3,
       Error("SCRIPT ERROR (CheckPCTerrainCap): Argument underrun")},
      {"1 CheckCollision empty 1 1 10\n", 4, 3,
       Error("SCRIPT ERROR (CheckCollision): Invalid type \"empty\"")},
      {"1 CheckCollision EMPTY 2 6 10\n", 4, 3, kJumps},  // only an item lies there
      {"1 CheckCollision EMPTY 1 1 10\n", 4, 3, kGoesOn},
      {"1 CheckCollision EMPTY -1 1 10\n", 4, 3, kJumps},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Set directly, without a move, which also lets a case put the party off the map at x -1.
    game.pcX = c.x;
    game.pcY = c.y;
    EXPECT_EQ(Exec(c.body, IsError(c.lines) ? 0 : 1), c.lines);
  }
}

// The steps build on one another, each starting from the tiles the one before left, so their order
// matters.
TEST_F(TileCommandsTest, AlterPCTileChangesThePartyTileAndTheDefinitionsToo) {
  CCreatureDef& def = *game.activeChar->creature->def;
  EXPECT_EQ(Exec("1 AlterPCTile 3\n"), kGoesOn);
  EXPECT_EQ(game.pcTile, kGlass);
  // Without -SETDEF only the party's tile changes and the definition keeps the hero's.
  EXPECT_EQ(def.tile, kHero);
  EXPECT_EQ(Exec("1 AlterPCTile 2 -SETDEF\n"), kGoesOn);
  EXPECT_EQ(game.pcTile, kWall);
  EXPECT_EQ(def.tile, kWall);
  // BASE brings back the hero's tile although the definition now holds the wall, so it is not read
  // from the definition.
  EXPECT_EQ(Exec("1 AlterPCTile BASE\n"), kGoesOn);
  EXPECT_EQ(game.pcTile, kHero);
  EXPECT_EQ(Exec("1 AlterPCTile 3 -SET\n", 0),
            Error("SCRIPT ERROR (AlterPCTile): Invalid option: -SET"));
  // Tile 3 was valid, but the unknown option refuses the line before the party's tile is touched.
  EXPECT_EQ(game.pcTile, kHero);
  EXPECT_EQ(Exec("1 AlterPCTile\n", 0), Error("SCRIPT ERROR (AlterPCTile): Argument underrun"));
}

}  // namespace
}  // namespace worldtest
