// The zoom map commands on a zoom map entered from a parent map that waits in its memory buffer:
// entering and leaving, the enemies placed from the tables and the positions a script gives,
// and the group's leader put on the parent map for a retreat.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ZoomGame.h"
#include "commands/CommandFamilies.h"
#include "data/maps/MapGameData.h"
#include "data/maps/QMap.h"
#include "data/zoom/EncTable.h"
#include "script/RunScript.h"
#include "world/PlacedObjects.h"
#include "world/maps/MapBuffer.h"

namespace worldtest {
namespace {

using Lines = std::vector<std::string>;

Lines Failed(const std::string& error, int line = 0) {
  return {error, "SCRIPT ERROR: Line " + std::to_string(line),
          "ERROR (RunScript): Could not run script"};
}

class ZoomBattleCommandsTest : public ::testing::Test, public ZoomGame {
 protected:
  ZoomBattleCommandsTest() {
    EXPECT_EQ(RegisterScriptCommands(game), 1);
    WriteZoomDefs({"MAP: 7\n"});
    // The party's cell is swamp, slow for the walkers.
    std::vector<std::string> rows(6, "........");
    rows[kPartyY][kPartyX] = 's';
    WriteParent(rows, "AIATTACKTYPE: ZOOM\nENCTABLE: 1\nSTARTSCRIPT: 32\n");
    WriteScript(32);
    Write("enctab1.dat", "ENCTABLE: 1 5 40 3\nENC: 1 CREATURE 1\n");
    Write("enctab3.dat", "ENCTABLE: 1 5 40 3\nENC: 1 CREATURE 1\n");
    game.creatureDefs->Get(kWisp)->moveClass = kWalkers;
  }

  // The lines run as script 60; what they printed.
  Lines Run(const std::string& body, int expect = 1) {
    Write("script60.dat", "SCRIPT: 40\n" + body + "END\n");
    const size_t before = cap.Lines().size();
    EXPECT_EQ(RunScriptByID(game, 60, stype::TRIGGER), expect) << body;
    const Lines all = cap.Lines();
    return Lines(all.begin() + long(before), all.end());
  }
  bool Jumps(const std::string& command) {
    const Lines lines = Run("1 " + command + "\n2 BREAK\n10 Message \"jumped\"\n");
    EXPECT_TRUE(lines.empty() || lines == Lines{"jumped"}) << command;
    return lines == Lines{"jumped"};
  }
  // On the parent map, then into zoom map 7 as a script enters it.
  void EnterZoomMap() {
    StartOnParent();
    ASSERT_EQ(Run("1 EnterZM\n"), Lines{});
    ASSERT_EQ(game.curMap->mapID, kZoomMap);
  }
  CMapBuffer& Parent() { return *game.GetExitMapBuffer(); }
  CCreatureObj* Buffered(int slot) { return AtPosition(Parent().creatures.get(), slot); }
};

TEST_F(ZoomBattleCommandsTest, EnterZMOpensTheZoomMapWithoutEnemies) {
  WriteMapData(kZoomMap, "STARTSCRIPT: 31\n");
  // The start script sees the start: the party's tile, and no encounter terrain of its own.
  Write("script31.dat", "SCRIPT: 9\n1 CheckZM TTile " + std::to_string(kSwamp) +
                            " 10\n2 BREAK\n10 CheckZM ETerrain 0 20\n11 BREAK\n"
                            "20 Message \"on the swamp\"\nEND\n");
  StartOnParent();
  game.zoomLeader = 5;
  game.arrivalCheck = 1;
  EXPECT_EQ(Run("1 EnterZM -ETERRAIN 0\n"), Lines{"on the swamp"});
  ASSERT_EQ(game.curMap->mapID, kZoomMap);
  EXPECT_EQ(game.pcX * 10 + game.pcY, 34);
  EXPECT_EQ(CountCreatures(), 0);
  EXPECT_EQ(game.zoomProvoked, 0);
  EXPECT_EQ(game.zoomLeader, 0);
  EXPECT_EQ(game.arrivalCheck, 0);
  EXPECT_EQ(game.redrawPending, 0);  // left for the script to draw
  EXPECT_TRUE(game.scriptObject.IsEmpty());
  // Outside the start scripts the start is gone.
  EXPECT_EQ(Run("1 CheckZM TTile 1 10\n", 0),
            Failed("SCRIPT ERROR (CheckZM): Script target object undefined"));
}

TEST_F(ZoomBattleCommandsTest, EnterZMReadsItsOptionsInFirstPersonToo) {
  StartOnParent();
  game.displayMode = kDisplayFirstPerson;
  const struct {
    const char* body;
    const char* error;
  } errors[] = {
      {"1 EnterZM -DEFFILE\n", "SCRIPT ERROR (EnterZM -DEFFILE): Argument underrun"},
      {"1 EnterZM -ETERRAIN\n", "SCRIPT ERROR (EnterZM -ETERRAIN): Argument underrun"},
      {"1 EnterZM -NOREDRAW\n", "SCRIPT ERROR (EnterZM): Invalid option: -NOREDRAW"},
  };
  for (const auto& e : errors) EXPECT_EQ(Run(e.body, 0), Failed(e.error)) << e.body;
  EXPECT_EQ(game.curMap->mapID, kMapA);
}

TEST_F(ZoomBattleCommandsTest, EnterZMWithoutAZoomMapStopsTheScript) {
  Write("zoommapdef6.dat", "DEFS: 1\nE:\n");
  // Map 9 has no grid: it fails once the parent map was left.
  Write("zoommapdef8.dat", "DEFS: 1\nE:\nMAP: 9\n");
  StartOnParent();
  for (const char* file : {"5", "6", "8"}) {
    SCOPED_TRACE(file);
    const Lines lines =
        Run("1 EnterZM -DEFFILE " + std::string(file) + "\n2 Message \"on the zoom map\"\n", 0);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(Lines(lines.end() - 4, lines.end()),
              (Lines{"ERROR (DoStaticZoomMap): Failed to create map",
                     "SCRIPT ERROR (EnterZM): Could not start static ZM", "SCRIPT ERROR: Line 0",
                     "ERROR (RunScript): Could not run script"}));
    EXPECT_EQ(game.curMap->mapID, kMapA);
    EXPECT_EQ(game.pcX * 10 + game.pcY, kPartyX * 10 + kPartyY);
  }
}

TEST_F(ZoomBattleCommandsTest, InFirstPersonTheArenaIsBuiltAroundTheParty) {
  // 7 x 7 of floor.
  Write("dynmapdef0.dat", "DEFS: 2 7 7\nFLOOR: 1\nWALL: 2\nE:\nTILE: 1\nDTYPE: 5\nE:\nTILE: 2\n");
  WriteMapData(kMapFP, "GROUP: 1\nMBUFFER: 1\nAIATTACKTYPE: ZOOM\n");
  Start(kMapFP);
  game.pcX = game.pcY = 2;
  game.facing = 1;
  // The definition file and the terrain are read and play no part.
  EXPECT_EQ(Run("1 EnterZM -DEFFILE 4 -ETERRAIN WATER\n"), Lines{});
  ASSERT_EQ(game.curMap->mapID, 0);
  EXPECT_EQ(game.displayMode, 1);
  EXPECT_EQ(CountCreatures(), 0);
  EXPECT_EQ(game.zoomProvoked, 0);
  EXPECT_EQ(game.zoomFacing, 1);
  game.facing = 3;
  EXPECT_EQ(Run("1 ExitZM\n"), Lines{});
  EXPECT_EQ(game.curMap->mapID, kMapFP);
  EXPECT_EQ(game.pcX * 10 + game.pcY, 22);
  EXPECT_EQ(game.facing, 1);
  EXPECT_EQ(game.zoomFacing, 255);
}

TEST_F(ZoomBattleCommandsTest, CheckExitMapBufferTestsTheParentsTable) {
  StartOnParent();
  EXPECT_EQ(Run("1 CheckExitMapBuffer ETAB 1 10\n", 0),
            Failed("SCRIPT ERROR (CheckExitMapBuffer): Could not get map from buffer"));
  ASSERT_EQ(Run("1 EnterZM\n"), Lines{});
  EXPECT_TRUE(Jumps("CheckExitMapBuffer ETAB 1 10"));
  EXPECT_TRUE(Jumps("CheckExitMapBuffer ETAB 65537 10"));
  EXPECT_FALSE(Jumps("CheckExitMapBuffer ETAB 2 10"));
  EXPECT_EQ(Run("1 CheckExitMapBuffer EGTAB 1 10\n", 0),
            Failed("SCRIPT ERROR (CheckExitMapBuffer): Invalid type \"EGTAB\""));
  EXPECT_EQ(Run("1 CheckExitMapBuffer ETAB 1\n", 0),
            Failed("SCRIPT ERROR (CheckExitMapBuffer): Argument underrun"));
  // The parent's table, buffered with it.
  EXPECT_TRUE(Jumps("VerifyRE 10 -ETAB OMAP -ID 1"));
  EXPECT_FALSE(Jumps("VerifyRE 10 -ETAB OMAP -ID 3"));
}

TEST_F(ZoomBattleCommandsTest, CreateZMEnemiesPlacesTheGroupAndCountsIt) {
  EnterZoomMap();
  game.ZOOMENEMIESa = game.ZOOMENEMIESb = 0;
  game.ZOOMENEMIESc = 6;  // the wisp comes six strong, as does a rat without its group
  constexpr const char* kPackOfFive = "GROUP: 1 1\nP: 5\n";
  const struct {
    const char* options;
    uint16_t creature;  // 0: nobody placed, the state INC
    int count;
    const char* egroup0 = kPackOfFive;  // null: no egroup0.dat
  } cases[] = {
      // The group table is 0 unless named.
      {"-CTYPE 1", kRat, 5},
      {"-EGTAB 0 -CTYPE 1", kRat, 5},
      // A table without the rat's group leaves its number to the dice.
      {"-CTYPE 1", kRat, 6, nullptr},
      {"-CTYPE 1", kRat, 6, "GROUP: 2 1\nP: 5\n"},
      // The parent's table and its encounter group table: the rat brings its pack.
      {"-EGTAB OMAP -ETAB OMAP", kRat, kPackSize},
      // The terrain counts only for the draws after it: the rat cannot stand on water.
      {"-EGTAB 1 -ETAB 3 -TERRAIN WATER", kRat, kPackSize},
      {"-EGTAB 1 -TERRAIN WATER -ETAB 3", 0, 0},
      {"-TERRAIN LAND -EGTAB 1 -ETAB 3", kRat, kPackSize},
      // A Def line of four positions takes four of the six.
      {"-CTYPE 3 -DIRPOS N -POSDEF 20", kWisp, 4},
      // Positions off the zoom map make nobody.
      {"-CTYPE 3 -POS 0 0 1 0 9 0 0 9 5 0", kWisp, 3},
      {"-CTYPE 3 -POS 40 40", kWisp, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    game.RemoveAllCreatures();
    game.zoomProvoked = 0;
    game.scriptNumber = 99;
    if (c.egroup0)
      Write("egroup0.dat", c.egroup0);
    else
      std::filesystem::remove(dir.File("DATA1/egroup0.dat"));
    const int active = Parent().encTable->GetEncCount();
    // Nobody placed leaves INC for the next line.
    const Lines nobody = c.creature ? Lines{} : Lines{"nobody"};
    EXPECT_EQ(Run("1 CreateZMEnemies " + std::string(c.options) +
                  "\n2 CheckState INC 30\n3 BREAK\n20 Def 0 0 1 0 2 0 3 0\n"
                  "30 Message \"nobody\"\n"),
              nobody);
    EXPECT_EQ(game.scriptNumber, c.creature);
    EXPECT_EQ(CountCreatures(), c.count);
    EXPECT_EQ(game.zoomProvoked, c.count);
    EXPECT_EQ(Parent().encTable->GetEncCount(), active);
    for (int slot = 1; slot <= game.creatures->GetSize(); ++slot) {
      const CCreatureObj* creature = AtPosition(game.creatures.get(), slot);
      if (!creature) continue;
      EXPECT_LT(creature->x, game.mapWidth);
      EXPECT_LT(creature->y, game.mapHeight);
      EXPECT_NE(game.qmap->GetTopNode(creature->x, creature->y, kObjectCreature), nullptr);
    }
  }
  // A group the table holds but cannot be read from is no cause to roll.
  Write("egroup0.dat", "GROUP: 1 1\nID: 1\n");
  game.RemoveAllCreatures();
  EXPECT_EQ(Run("1 CreateZMEnemies -CTYPE 1\n", 0),
            (Lines{"ERROR (LoadEGroup): Primary entry not defined",
                   "SCRIPT ERROR (CreateZMEnemies): Create failed", "SCRIPT ERROR: Line 0",
                   "ERROR (RunScript): Could not run script"}));
  EXPECT_EQ(CountCreatures(), 0);
}

TEST_F(ZoomBattleCommandsTest, CreateZMEnemiesWithoutABufferedTable) {
  EnterZoomMap();
  Parent().encTable.reset();
  EXPECT_EQ(Run("1 CreateZMEnemies -ETAB OMAP\n", 0),
            Failed("SCRIPT ERROR (CreateZMEnemies -ETAB OMAP): Missing RE table"));
  EXPECT_FALSE(Jumps("VerifyRE 10 -ETAB OMAP"));
}

TEST_F(ZoomBattleCommandsTest, ExitZMTakesThePartyBackAndForgetsTheZoomMapsCreatures) {
  EnterZoomMap();
  ASSERT_EQ(Run("1 CreateZMEnemies -CTYPE 3 -POS 0 0\n"), Lines{});
  game.scriptCreature = AtPosition(game.creatures.get(), 1);
  ASSERT_NE(game.scriptCreature, nullptr);
  game.scriptObject.SetCreature(game.scriptCreature);
  game.zoomFacing = 2;
  game.facing = 0;
  // The caller draws nothing itself: its switch comes back after the parent's start script.
  Write("script60.dat",
        "SCRIPT: 9\n1 ExitZM\n2 CheckCreatureEx 0 GONE 10\n3 BREAK\n10 Message \"gone\"\nEND\n");
  const size_t before = cap.Lines().size();
  game.scriptAutoRedraw = 0;
  EXPECT_EQ(RunScriptByID(game, 60, stype::TRIGGER), 1);
  const Lines all = cap.Lines();
  EXPECT_EQ(Lines(all.begin() + long(before), all.end()), (Lines{"script 32", "gone"}));
  EXPECT_EQ(game.curMap->mapID, kMapA);
  EXPECT_EQ(game.pcX * 10 + game.pcY, kPartyX * 10 + kPartyY);
  EXPECT_EQ(game.facing, 2);
  EXPECT_EQ(game.zoomFacing, 255);
  EXPECT_EQ(game.redrawPending, 1);
  EXPECT_EQ(game.scriptCreature, nullptr);
  EXPECT_TRUE(game.scriptObject.IsEmpty());
  EXPECT_EQ(Run("1 ExitZM\n", 0), Failed("SCRIPT ERROR (ExitZM): ZoomMapExit failed"));
}

TEST_F(ZoomBattleCommandsTest, SetZMRetreatPutsTheLeadersOnTheParentMap) {
  EnterZoomMap();
  game.scriptNumber = kWisp;
  EXPECT_EQ(Run("1 SetZMRetreat -CREATURE 1 -CREATURE TARGET\n"), Lines{});
  // Slot 1 holds the rat that was there.
  EXPECT_EQ(game.zoomLeader, 3);
  const CCreatureObj* rat = Buffered(2);
  const CCreatureObj* wisp = Buffered(3);
  ASSERT_NE(rat, nullptr);
  ASSERT_NE(wisp, nullptr);
  EXPECT_EQ(rat->defId, kRat);
  EXPECT_EQ(wisp->defId, kWisp);
  for (const CCreatureObj* leader : {rat, wisp}) {
    EXPECT_EQ(leader->x * 10 + leader->y, kPartyX * 10 + kPartyY);
    EXPECT_TRUE(leader->stateFlags & kStateNoGroupRewards);
  }
  EXPECT_EQ(wisp->delay, 1 + kSwampSlow);  // the swamp slows the walkers
  const std::vector<CQNode*> stack = Parent().qmap->GetStack(kPartyX, kPartyY);
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(stack[0]->objectId, 3);
  EXPECT_EQ(stack[1]->objectId, 2);
  uint16_t tile = 0;
  ASSERT_EQ(Parent().overlay->GetCell(&tile, kPartyX, kPartyY), 1);
  EXPECT_EQ(tile, wisp->def->tile);

  // Back on the parent map they stand where the party entered the zoom map.
  ASSERT_EQ(Run("1 ExitZM\n"), Lines{"script 32"});
  EXPECT_EQ(Top(kPartyX, kPartyY), (Node{kObjectCreature, 3}));
  EXPECT_TRUE(Creature(3)->stateFlags & kStateNoGroupRewards);
}

TEST_F(ZoomBattleCommandsTest, SetZMRetreatLeavesNoHalfPlacedCreature) {
  StartOnParent();
  const struct {
    const char* body;
    const char* error;
  } errors[] = {
      {"1 SetZMRetreat\n", "SCRIPT ERROR (SetZMRetreat): Argument underrun"},
      {"1 SetZMRetreat TARGET\n", "SCRIPT ERROR (SetZMRetreat): Invalid option: TARGET"},
      {"1 SetZMRetreat -CREATURE\n", "SCRIPT ERROR (SetZMRetreat -CREATURE): Argument underrun"},
      // No zoom map, so no exit point.
      {"1 SetZMRetreat -CREATURE 1\n",
       "SCRIPT ERROR (SetZMRetreat -CREATURE): Could not get exit map"},
  };
  for (const auto& e : errors) EXPECT_EQ(Run(e.body, 0), Failed(e.error)) << e.body;

  ASSERT_EQ(Run("1 EnterZM\n"), Lines{});
  const Lines unknown = Run("1 SetZMRetreat -CREATURE 77\n", 0);
  ASSERT_GE(unknown.size(), 3u);
  EXPECT_EQ(unknown[unknown.size() - 3],
            "SCRIPT ERROR (SetZMRetreat -CREATURE): Could not create creature object for type 77");

  // A creature in the buffered list must have its node and its tile, or it goes again.
  game.exitX = 40;
  EXPECT_EQ(Run("1 SetZMRetreat -CREATURE 1\n", 0),
            Failed("SCRIPT ERROR (SetZMRetreat -CREATURE): Could not add to qmap"));
  EXPECT_EQ(Buffered(2), nullptr);
  game.exitX = kPartyX;
  Parent().overlay = std::make_unique<CBArray>();
  ASSERT_EQ(Parent().overlay->Init(1, 1, 2), 1);
  EXPECT_EQ(Run("1 SetZMRetreat -CREATURE 1\n", 0),
            Failed("SCRIPT ERROR (SetZMRetreat -CREATURE): Could not add to overlay map"));
  EXPECT_EQ(Buffered(2), nullptr);
  EXPECT_TRUE(Parent().qmap->GetStack(kPartyX, kPartyY).empty());
  EXPECT_EQ(game.zoomLeader, 0);

  // A buffer without its overlay.
  Parent().overlay.reset();
  EXPECT_EQ(Run("1 SetZMRetreat -CREATURE 1\n", 0),
            Failed("SCRIPT ERROR (SetZMRetreat -CREATURE): Map buffer missing required object"));
  EXPECT_EQ(Buffered(2), nullptr);
}

}  // namespace
}  // namespace worldtest
