// Pos and PosItem: the chains of tests and changes at one cell, run as script lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellGame.h"
#include "data/maps/MapObjects.h"

namespace worldtest {
namespace {

using Lines = std::vector<std::string>;

// The third outcome is an empty list: a line that is true with no -TAG given jumps to tag 0, which
// ends the script before either message.
const Lines kGoesOn{"next", "jumped"}, kJumps{"jumped"};

// The second line is printed when the run is given up. The loops below look for it to decide that
// RunScript should return 0.
Lines Error(const std::string& message) { return {message, "SCRIPT ERROR: Line 0"}; }

class CellTestCommandsTest : public ::testing::Test, public CellGame {};

// Options act from left to right on a moving cell. From the party at 4 3, -YOS -1 gives 4 2, which
// is floor, so -NOT turns the failed water check true and the line jumps; with -XOS 1 as well the
// cell is 5 2, which is water, and the line goes on. The error texts show the cell after the
// offsets: 4 + 40 is 44.
TEST_F(CellTestCommandsTest, PosChecksStopTheChainWhenTheyFail) {
  const struct {
    const char* body;
    Lines lines;
  } cases[] = {
      // The failed check stops before -NOT: nothing inverts the false condition.
      {"1 Pos 5 2 -CHECKTILE 1 -NOT -TAG 10\n", kGoesOn},
      {"1 Pos 5 2 -TAG 10 -CHECKTILE 4\n", kJumps},
      {"1 Pos 5 2 -CHECKTILE 4\n", {}},  // tag 0 finishes the script
      {"1 Pos 5 2 -TAG 10 -CHECKTILE 4 -CHECKTERRAIN LAND\n", kJumps},
      {"1 Pos 4 2 -TAG 10 -XOS 1 -CHECKTERRAIN WATER\n", kJumps},
      {"1 Pos PC -TAG 10 -NOT -YOS -1 -CHECKTILE 4\n", kJumps},
      {"1 Pos PC -TAG 10 -NOT -YOS -1 -XOS 1 -CHECKTILE 4\n", kGoesOn},
      {"1 Pos -1 3 -TAG 10 -CHECKTILE 2\n", kJumps},  // the west border's rock
      {"1 Pos -1 0 -NB -TAG 10\n", kGoesOn},
      {"1 Pos 2 6 -EMPTY -TAG 10\n", kGoesOn},
      {"1 Pos 6 5 -TAG 10 -CHECKMAPOBJ C 1\n", kJumps},
      {"1 Pos 6 5 -TAG 10 -CHECKMAPOBJ I 0\n", kGoesOn},
      {"1 Pos 2 6 -TAG 10 -CHECKMAPOBJ 0 2\n", kJumps},
      {"1 Pos 2 6 -TAG 10 -CHECKEMPTY 0 -CHECKITEMCOL 0\n", kJumps},
      {"1 Pos 2 6 -CHECKMAPOBJ X 0\n", Error("SCRIPT ERROR (Pos -CHECKMAPOBJ): Invalid type X")},
      {"1 Pos 1 1 -TAG 10 -SETTARGETCREATURE\n", kJumps},
      {"1 Pos 6 5 -TAG 10 -SETTARGETCREATURE\n", kGoesOn},
      {"1 Pos PC -XOS 40 -MOVEPC\n",
       Error("SCRIPT ERROR (Pos -MOVEPC): Width out of range (44, width 10)")},
      {"1 Pos 1 8 -SETTARGET\n",
       Error("SCRIPT ERROR (Pos -SETTARGET): Height out of range (8, height 8)")},
      {"1 Pos 1 -1 -ALTERTILE 2\n",
       Error("SCRIPT ERROR (Pos -ALTERTILE): Height out of range (-1, height 8)")},
      {"1 Pos 1\n", Error("SCRIPT ERROR (Pos): Argument underrun")},
      {"1 Pos 1 1 -XOS\n", Error("SCRIPT ERROR (Pos -XOS): Argument underrun")},
      {"1 Pos 1 1 -FAR\n", Error("SCRIPT ERROR (Pos): Invalid option: -FAR")},
      {"1 Pos 1 1 -NOT -TAG 30\n", Error("SCRIPT ERROR (Pos): Invalid tag 30")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Cleared because a -SETTARGETCREATURE case changes it and the game is shared by the whole
    // table.
    game.scriptCreature = nullptr;
    EXPECT_EQ(Exec(c.body, c.lines.size() == 2 && c.lines[1] == "SCRIPT ERROR: Line 0" ? 0 : 1),
              c.lines);
  }
}

TEST_F(CellTestCommandsTest, PosChangesTheCellThePartyAndTheTarget) {
  // Starts as a real creature, so the null below proves that an empty cell clears the target. The
  // jump is taken when no creature is found; at 6 5 the rat is found and the line goes on.
  game.scriptCreature = game.activeChar->creature;
  EXPECT_EQ(Exec("1 Pos 1 1 -TAG 10 -SETTARGETCREATURE\n"), kJumps);
  EXPECT_EQ(game.scriptCreature, nullptr);
  EXPECT_EQ(Exec("1 Pos 6 5 -SETTARGETCREATURE\n"), kGoesOn);
  ASSERT_NE(game.scriptCreature, nullptr);
  EXPECT_EQ(game.scriptCreature->defId, kRat);

  game.facing = 1;
  // -MOVEPC takes the cell as it is at that point, 5 3, and the later -YOS 1 moves on to 5 4 for
  // the target and the new tile.
  EXPECT_EQ(Exec("1 Pos PC -XOS 1 -MOVEPC -YOS 1 -SETTARGET -ALTERTILE 2\n"), kGoesOn);
  // Both coordinates are packed in one number, x * 10 + y, so 53 means 5 3. This works while y is
  // below 10.
  EXPECT_EQ(game.pcX * 10 + game.pcY, 53);
  const CCreatureObj& hero = *game.activeChar->creature;
  EXPECT_EQ(hero.x * 10 + hero.y, 53);
  EXPECT_EQ(hero.facing, 1);
  EXPECT_EQ(game.scriptTargetSet, 1);
  EXPECT_EQ(game.scriptX * 10 + game.scriptY, 54);
  EXPECT_EQ(TileAt(5, 4), kWall);
  // A rejected option leaves what came before it done.
  EXPECT_EQ(Exec("1 Pos 1 1 -ALTERTILE 2 -XOS -5 -ALTERTILE 2\n", 0),
            Error("SCRIPT ERROR (Pos -ALTERTILE): Width out of range (-4, width 10)"));
  // The second -ALTERTILE fails at 1 - 5 = -4, but the first had already changed 1 1.
  EXPECT_EQ(TileAt(1, 1), kWall);
}

// The coins have definition 1. With -NOSTOPFALSE one matching -CHECKDEF is enough in either order,
// but -CHECKMATCH 0 between the two makes the line go on. With -STOPTRUE the line ends at -VERIFY,
// so no coins message appears. PC with -YOS 3 and -XOS -2 is 2 6, the coins' cell.
TEST_F(CellTestCommandsTest, PosItemSelectsTestsAndRunsTheGScript) {
  const struct {
    const char* body;
    Lines lines;
  } cases[] = {
      {"1 PosItem 1 1 -TAG 10 -GET -VERIFY -CHECKUSED 1\n", kGoesOn},
      {"1 PosItem 2 6 -TAG 10 -GET -VERIFY -CHECKUSED 0\n", kJumps},
      {"1 PosItem 2 6 -TAG 10 -NOSTOPFALSE -GET -CHECKDEF 1 -CHECKDEF 2\n", kJumps},
      {"1 PosItem 2 6 -TAG 10 -NOSTOPFALSE -GET -CHECKDEF 2 -CHECKDEF 1\n", kJumps},
      {"1 PosItem 2 6 -TAG 10 -GET -CHECKDEF 1 -CHECKDEF 2\n", kGoesOn},
      {"1 PosItem 2 6 -TAG 10 -STOPTRUE -GET -VERIFY -GSCRIPT\n", kJumps},
      {"1 PosItem PC -YOS 3 -XOS -2 -TAG 10 -GETGI -VERIFY\n", kJumps},
      {"1 PosItem 2 6 -TAG 10 -NOSTOPFALSE -GET -CHECKDEF 1 -CHECKMATCH 0 -CHECKDEF 2\n", kGoesOn},
      {"1 PosItem 2 6 -GET -GSCRIPT\n", Lines{"coins 5", "next", "jumped"}},
      {"1 PosItem 2 6 -BAD\n", Error("SCRIPT ERROR (PosItem): Invalid option: -BAD")},
      {"1 PosItem 2 6 -CHECKDEF\n", Error("SCRIPT ERROR (PosItem -CHECKDEF): Argument underrun")},
      {"1 PosItem\n", Error("SCRIPT ERROR (PosItem): Argument underrun")},
  };
  // The coins script prints SFLAG, so "coins 5" shows that the item's param is in SFLAG while the
  // script runs.
  Coins()->param = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    game.SFLAG = 9;
    // A G script that ends normally marks the item used, so each case starts from an unmarked one.
    Coins()->itemFlags = 0;
    EXPECT_EQ(Exec(c.body, c.lines.size() == 2 && c.lines[1] == "SCRIPT ERROR: Line 0" ? 0 : 1),
              c.lines);
    // The 9 set before the run has to be back afterwards, even when the G script saw another
    // value.
    EXPECT_EQ(game.SFLAG, 9);
  }
}

TEST_F(CellTestCommandsTest, TheUsedMarkFollowsAGScriptThatEndsNormally) {
  CItemObj& coins = *Coins();
  game.SFLAG = 9;
  EXPECT_EQ(Exec("1 PosItem 2 6 -GET -GSCRIPT\n"), (Lines{"coins 0", "next", "jumped"}));
  EXPECT_NE(coins.itemFlags & kItemObjUsed, 0);
  // Cleared so that the zero checked at the end says something about the second run alone.
  coins.itemFlags = 0;
  // The item now refers to script 21. The second run prints no coins line, so the definition's
  // script 20 was not the one used.
  coins.refType = kItemRefScript;
  coins.refId2 = kIncompleteScript;
  EXPECT_EQ(Exec("1 PosItem 2 6 -GETGI -GSCRIPT\n"), kGoesOn);
  EXPECT_EQ(coins.itemFlags & kItemObjUsed, 0);
  EXPECT_EQ(game.SFLAG, 9);
}

}  // namespace
}  // namespace worldtest
