// The combat, zoom map and random encounter commands away from a zoom map: the tests, the
// counters of a battle, the random-encounter tables and the option errors.
#include <gtest/gtest.h>

#include "MapCommandsGame.h"
#include "data/maps/QMap.h"
#include "data/zoom/EncTable.h"
#include "script/ScriptEngine.h"
#include "world/Game.h"

namespace {

using namespace cmdtest;

// Builds the message list of a refused script: the command's own error first, then the line
// position and the closing message of RunScript. The tests compare it with the whole output, so an
// extra message fails them just as a missing one does.
Lines Failed(const std::string& error) {
  return {error, "SCRIPT ERROR: Line 0", "ERROR (RunScript): Could not run script"};
}

class ZoomCommandsTest : public MapCommandsGame {
 protected:
  // Encounter table 3 is written for each test, as gtest builds a new fixture every time. It holds
  // creatures 1 and 12 and not 2, which the -ID cases of VerifyRE depend on.
  ZoomCommandsTest() {
    // The guard and a rat, the villager not.
    dir.Write("DATA1/enctab3.dat", "ENCTABLE: 2 5 40 3\nENC: 80 CREATURE 1\nENC: 20 CREATURE 12\n");
  }
};

TEST_F(ZoomCommandsTest, WhetherACreatureFightsAndZoomMapsAreInPlay) {
  Creature(44)->aiState = aistate::ATTACK;
  // Set without a battle running, so that ATTACKTYPE and ACTIVE must give different answers below.
  game.zoomAttack = 1;
  // The last number of a command is the tag to jump to. For the first case, 300 - 256 = 44, the
  // one creature set to attack above.
  const struct {
    const char* command;
    bool jumps;
  } cases[] = {
      {"CheckCombat 300 10", true},  // creature 44: the number is a byte
      {"CheckCombat 44 10", true},         {"CheckCombat 2 10", false},  // the villager is at peace
      {"CheckCombat 3 10", false},  // an empty slot neither jumps nor fails
      {"CheckCombat 49 10", false},        {"CheckZoom ACTIVE 10", false},  // no battle
      {"CheckZoom !ACTIVE 10", true},      {"CheckZoom ATTACKTYPE 10", true},
      {"CheckZoom !ATTACKTYPE 10", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Jumps(c.command), c.jumps) << c.command;

  // Creature 0 stands for the current creature, and this script runs without one. That is an
  // error, unlike the empty slot 3 above, which just does not jump.
  EXPECT_EQ(Run("1 CheckCombat 0 10\n", 0),
            Failed("SCRIPT ERROR (CheckCombat): Current creature undefined"));
  EXPECT_EQ(Run("1 CheckCombat 44\n", 0), Failed("SCRIPT ERROR (CheckCombat): Argument underrun"));
  EXPECT_EQ(Run("1 CheckCombat 44 77\n", 0), Failed("SCRIPT ERROR (CheckCombat): Invalid tag 77"));
  // Type names are matched with their case: "active" is refused where "ACTIVE" is read.
  EXPECT_EQ(Run("1 CheckZoom active 10\n", 0),
            Failed("SCRIPT ERROR (CheckZoom): Invalid type \"active\""));
}

TEST_F(ZoomCommandsTest, CheckZMReadsOnlyTheStartOfAZoomMap) {
  // The same error is expected for an empty slot, a map item and a power's pair, so the command
  // has to tell what kind of object the slot holds and not just whether it is filled.
  const Lines undefined = Failed("SCRIPT ERROR (CheckZM): Script target object undefined");
  EXPECT_EQ(Run("1 CheckZM PTerrain 5 10\n", 0), undefined);
  // An item or a power's pair in the slot is no start record.
  game.scriptObject.SetMapItem(Item(1));
  EXPECT_EQ(Run("1 CheckZM PTerrain 5 10\n", 0), undefined);
  CPowerScriptObject power{Creature(1), Creature(2)};
  game.scriptObject.SetPowerTarget(&power);
  EXPECT_EQ(Run("1 CheckZM PTerrain 5 10\n", 0), undefined);

  // By the cases below, 5 is read as PTerrain, 6 as ETerrain and 1 as TTile. The two terrains
  // differ so that a mix-up of them would show.
  ZMStartInfo start{5, 6, 1};
  game.scriptObject.SetZoomStart(&start);
  // 65537 is 65536 + 1, so its low 16 bits are 1 and it matches the start's tile 1.
  const struct {
    const char* command;
    bool jumps;
  } cases[] = {
      {"CheckZM PTerrain 5 10", true},  {"CheckZM PTerrain 6 10", false},
      {"CheckZM ETerrain 6 10", true},  {"CheckZM TTile 1 10", true},
      {"CheckZM TTile 65537 10", true},  // a 16-bit compare
      {"CheckZM TTile 2 10", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Jumps(c.command), c.jumps) << c.command;
  EXPECT_EQ(Run("1 CheckZM Tile 1 10\n", 0),
            Failed("SCRIPT ERROR (CheckZM): Invalid type \"Tile\""));
  EXPECT_EQ(Run("1 CheckZM TTile 1\n", 0), Failed("SCRIPT ERROR (CheckZM): Argument underrun"));
  // The start record and the power are locals of this test, while the game lives on in the
  // fixture, so the slot is emptied before they go out of scope.
  game.scriptObject.Clear();
}

TEST_F(ZoomCommandsTest, InitZMEnemiesCountsTheEnemiesOnTheMap) {
  // Five creatures, two of them allies of the characters; one more hidden, still counted.
  PutCreature(5, kRat, 8, 6);
  // Taken off the map, the rat still has to be counted by COUNT.
  game.RemoveMapObject(kObjectCreature, 5, false);
  // This flag is what keeps creatures 2 and 44 out of the count. SETENEMY on creature 2 further
  // down raises the count from 3 to 4.
  Creature(2)->attackTargets |= kAttacksPCEnemies;
  Creature(44)->attackTargets |= kAttacksPCEnemies;
  EXPECT_EQ(Run("1 InitZMEnemies COUNT\n"), Lines{});
  EXPECT_EQ(game.zoomProvoked, 3);
  EXPECT_EQ(game.zoomOrigTotal, 3);
  // One kind is what a line without -TYPECOUNT gives; the second run below sets 4.
  EXPECT_EQ(game.zoomKinds, 1);
  EXPECT_EQ(game.findEnemyDist, kWidth - 1);
  EXPECT_EQ(game.attackClosest, 1);
  // Joining the enemies during the battle counts.
  EXPECT_EQ(Run("1 SetCreature 2 -TARGET SETENEMY\n"), Lines{});
  EXPECT_EQ(game.zoomProvoked, 4);

  // A number in place of COUNT is taken as it stands, whatever is on the map. It replaces the
  // running counter of 4, so the result is 6 and not 10.
  EXPECT_EQ(Run("1 InitZMEnemies 6 -TYPECOUNT 4 -CREATURE 7\n"), Lines{});
  EXPECT_EQ(game.zoomProvoked, 6);
  EXPECT_EQ(game.zoomKinds, 4);
  // The value of -CREATURE is handed on through the script number.
  EXPECT_EQ(game.scriptNumber, 7);

  // The refused lines ask for 2 enemies, a count different from the 6 now set, so a line that
  // stored its count before failing on an option would be noticed.
  const struct {
    const char* body;
    const char* error;
  } errors[] = {
      {"1 InitZMEnemies\n", "SCRIPT ERROR (InitZMEnemies): Argument underrun"},
      {"1 InitZMEnemies 2 -CREATURE\n",
       "SCRIPT ERROR (InitZMEnemies -CREATURE): Argument underrun"},
      {"1 InitZMEnemies 2 -TYPECOUNT\n",
       "SCRIPT ERROR (InitZMEnemies -TYPECOUNT): Argument underrun"},
      {"1 InitZMEnemies 2 -KINDS 3\n", "SCRIPT ERROR (InitZMEnemies): Invalid option: -KINDS"},
  };
  for (const auto& e : errors) EXPECT_EQ(Run(e.body, 0), Failed(e.error)) << e.body;
  EXPECT_EQ(game.zoomProvoked, 6);  // a refused line starts no counters
}

TEST_F(ZoomCommandsTest, VerifyRETestsATable) {
  // A missing table counts as a failed test and not as an error, which is why -NOT turns it into a
  // jump. When -ETAB is given twice the later one decides: table 3 followed by OMAP leaves no
  // table, so the command does not jump.
  const struct {
    const char* command;
    bool jumps;
  } cases[] = {
      {"VerifyRE 10", false},  // the map has no table
      {"VerifyRE 10 -NOT", true},
      {"VerifyRE 10 -ETAB OMAP", false},  // no parent map in a buffer
      {"VerifyRE 10 -ETAB OMAP -NOT", true},
      {"VerifyRE 10 -ETAB 3", true},  // a table and no criterion
      {"VerifyRE 10 -ETAB 3 -TYPE CREATURE -ID 12", true},
      {"VerifyRE 10 -ETAB 3 -TYPE CREATURE -ID 2", false},
      {"VerifyRE 10 -ETAB 3 -ID 2 -NOT", true},
      {"VerifyRE 10 -ETAB 3 -TYPE SCRIPT", false},
      {"VerifyRE 10 -ETAB 3 -ETAB OMAP", false},  // the last table named
  };
  for (const auto& c : cases) EXPECT_EQ(Jumps(c.command), c.jumps) << c.command;

  // The map's own table.
  ASSERT_EQ(LoadEncTableByID(&game.encTable, 1, 3), 1);
  // Without -ETAB the table loaded into the game is tested. It has creature 1 but not 2.
  EXPECT_TRUE(Jumps("VerifyRE 10 -ID 1"));
  EXPECT_FALSE(Jumps("VerifyRE 10 -ID 2"));

  const struct {
    const char* body;
    const char* error;
  } errors[] = {
      {"1 VerifyRE\n", "SCRIPT ERROR (VerifyRE): Argument underrun"},
      {"1 VerifyRE 10 -ETAB 0\n", "SCRIPT ERROR (VerifyRE -ETAB): Invalid value 0"},
      {"1 VerifyRE 10 -ETAB\n", "SCRIPT ERROR (VerifyRE -ETAB): Argument underrun"},
      {"1 VerifyRE 10 -ETAB 3 -TYPE\n", "SCRIPT ERROR (VerifyRE -TYPE): Argument underrun"},
      {"1 VerifyRE 10 -ID\n", "SCRIPT ERROR (VerifyRE -ID): Argument underrun"},
      {"1 VerifyRE 10 -TERRAIN\n", "SCRIPT ERROR (VerifyRE -TERRAIN): Argument underrun"},
      {"1 VerifyRE 10 NOT\n", "SCRIPT ERROR (VerifyRE): Invalid option: NOT"},
  };
  for (const auto& e : errors) EXPECT_EQ(Run(e.body, 0), Failed(e.error)) << e.body;
  // Loading the missing table may print messages of its own first, so only the third line from the
  // end is compared. The size is asserted before, because size() - 3 on a shorter list would wrap
  // round to a huge index.
  const Lines missing = Run("1 VerifyRE 10 -ETAB 9\n", 0);
  ASSERT_GE(missing.size(), 3u);
  EXPECT_EQ(missing[missing.size() - 3], "SCRIPT ERROR (VerifyRE -ETAB): Could not load table 9");
}

TEST_F(ZoomCommandsTest, CreateZMEnemiesWithoutACreaturePlacesNobody) {
  // Any value but 0 will do: it shows that the first run itself resets the number.
  game.scriptNumber = 5;
  // The guard's TYPE: values are 3 and 7.
  for (const char* options : {"-CTYPE 12 -NOCDFTYPE 7", "-CTYPE 12 -NOCDFTYPE 3", "-NOCDFTYPE 0",
                              "-DIRPOS W -TERRAIN LAND -EGTAB 2"}) {
    // Creature 12 has both TYPE: values, and excluding either one is enough to rule it out. The
    // other two sets of options name no creature by -CTYPE.
    SCOPED_TRACE(options);
    // Finding no creature to place is no failure: nothing is printed and the result stays INC.
    EXPECT_EQ(Run("1 CreateZMEnemies " + std::string(options) + "\n"), Lines{});
    EXPECT_EQ(game.scriptResult, sstate::INC);
    EXPECT_EQ(game.scriptNumber, 0);
    EXPECT_EQ(game.zoomProvoked, 0);
    EXPECT_EQ(game.creatures->GetAt(2), nullptr);  // slot 3, the first free one, stays empty
  }
}

TEST_F(ZoomCommandsTest, CreateZMEnemiesRefusesBadOptions) {
  // Positions come in pairs, so 3 numbers are refused, and so are 0 when the next option follows
  // -POS at once. -POSDEF takes its numbers from a Def line and meets the same check, and it
  // shares with -POS the single position list a command may have.
  const struct {
    const char* options;
    const char* error;
  } errors[] = {
      {"", "SCRIPT ERROR (CreateZMEnemies): Argument underrun"},
      {"-CTYPE 12 -NOCDFTYPE 0",
       "SCRIPT ERROR (CreateZMEnemies -NOCDFTYPE): Given value 0 invalid"},
      {"-CTYPE 11 -NOCDFTYPE 3",
       "SCRIPT ERROR (CreateZMEnemies -NOCDFTYPE): Could not get def object for creature 11"},
      {"-POS 3 1 5", "SCRIPT ERROR (CreateZMEnemies -POS): Low or uneven number of args: 3"},
      {"-POS -CTYPE 1", "SCRIPT ERROR (CreateZMEnemies -POS): Low or uneven number of args: 0"},
      {"-POS 1 1 -POS 2 2", "SCRIPT ERROR (CreateZMEnemies -POS): Pos list only allowed once"},
      {"-POS 1 1 -POSDEF 20", "SCRIPT ERROR (CreateZMEnemies -POSDEF): Pos list only allowed once"},
      {"-POSDEF 21", "SCRIPT ERROR (CreateZMEnemies -POSDEF): Invalid DEF tag 21"},
      {"-POSDEF 20", "SCRIPT ERROR (CreateZMEnemies -POSDEF): Low or uneven number of args: 3"},
      {"-DIRPOS n", "SCRIPT ERROR (CreateZMEnemies -DIRPOS): Invalid dir: n"},
      {"-CTYPE 1 -ETAB 3", "SCRIPT ERROR (CreateZMEnemies -ETAB): Creature type already defined"},
      {"-ETAB OMAP", "SCRIPT ERROR (CreateZMEnemies -ETAB OMAP): Could not get map from buffer"},
      {"-EGTAB OMAP", "SCRIPT ERROR (CreateZMEnemies -EGTAB OMAP): Could not get map from buffer"},
      {"-CTYPE 1 -FORMATION 2", "SCRIPT ERROR (CreateZMEnemies): Invalid option: -FORMATION"},
  };
  // Each of these options ends the line without its value. -POS is left out because it reports the
  // number of its arguments instead, as the row with 0 shows.
  for (const char* option :
       {"-EGTAB", "-ETAB", "-TERRAIN", "-CTYPE", "-DIRPOS", "-POSDEF", "-NOCDFTYPE"}) {
    SCOPED_TRACE(option);
    EXPECT_EQ(
        Run("1 CreateZMEnemies " + std::string(option) + "\n", 0),
        Failed("SCRIPT ERROR (CreateZMEnemies " + std::string(option) + "): Argument underrun"));
  }
  // The Def line is added to every script, but only tag 20 exists, so the case with tag 21 still
  // finds nothing.
  for (const auto& e : errors) {
    SCOPED_TRACE(e.options);
    // The Def line that the -POSDEF cases name has three values.
    EXPECT_EQ(Run("1 CreateZMEnemies " + std::string(e.options) + "\n20 Def 1 2 3\n", 0),
              Failed(e.error));
  }
  // After all the refusals slot 3 is still free, so no line placed a creature before it failed.
  EXPECT_EQ(game.creatures->GetAt(2), nullptr);
}

TEST_F(ZoomCommandsTest, EnterZMOnlyWhereAttacksOpenZoomMaps) {
  // The fixture's map does not open zoom maps, and the error names that rather than the -DEFFILE
  // option.
  EXPECT_EQ(Run("1 EnterZM -DEFFILE 0\n", 0),
            Failed("SCRIPT ERROR (EnterZM): ZM not enabled on this map"));
}

}  // namespace
