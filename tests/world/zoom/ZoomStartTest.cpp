// The start of a zoom battle on a prebuilt zoom map: the map chosen by the ground under the
// party and the enemy, the vehicle under the party, the enemies and the counters of the battle,
// and a start that fails bringing the party back where it stood.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ZoomGame.h"
#include "data/maps/MapGameData.h"
#include "data/zoom/ZoomMapSides.h"
#include "world/PlacedObjects.h"
#include "world/zoom/ZoomMaps.h"

namespace worldtest {
namespace {

using Lines = std::vector<std::string>;

class ZoomStartTest : public ::testing::Test, public ZoomGame {
 protected:
  // The exit points as a list of maps, the innermost last.
  std::vector<uint16_t> ExitMaps() const {
    std::vector<uint16_t> maps;
    for (uint16_t map : {game.exitMap, game.exitMap2, game.exitMap3})
      if (map) maps.push_back(map);
    return maps;
  }
  int Attack(int mode) { return game.StartZoomBattle(kLeaderX, kLeaderY, Leader(), mode); }
};

TEST_F(ZoomStartTest, TheZoomMapFollowsTheGroundUnderThePartyAndTheEnemy) {
  // The map by the party's tile and the target tile: floor 1, swamp 11 and mire 12 are open
  // to the party, water is not.
  WriteZoomDefs({"PTILE: 1\nTTILE: 1\nMAP: 11\n", "PTILE: 12\nTTILE: 12\nMAP: 12\n",
                 "PTILE: 1\nTTILE: 11\nMAP: 13\n", "PTILE: 11\nTTILE: 11\nMAP: 14\n"});
  const struct Case {
    int mode;
    char party, enemy;
    uint16_t map;
  } cases[] = {
      {1, '.', '~', kZoomMapA},  // the enemy's water closed to the party: the party's own cell
      {1, '~', '~', kZoomMapB},  // both closed: the first open neighbour, the mire to the south
      {1, '.', 's', kZoomMapC},  // the enemy's swamp
      {1, '~', 's', kZoomMapD},  // and the party's tile with it
      {2, '.', '~', kZoomMapA},  // attacked: the party's cell
      {2, '.', 's', kZoomMapA},
      {2, '~', 's', kZoomMapD},  // the party's water closed, the enemy's swamp open
      {2, '~', '~', kZoomMapB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << c.party << c.enemy);
    ReleaseMapBuffers(*game.memBufferedMaps);
    std::vector<std::string> rows(6, "........");
    rows[kPartyY - 1][kPartyX] = '~';
    rows[kPartyY + 1][kPartyX] = 'm';
    rows[kPartyY][kPartyX] = c.party;
    rows[kLeaderY][kLeaderX] = c.enemy;
    WriteParent(rows);
    StartOnParent();
    ASSERT_EQ(Attack(c.mode), 1);
    EXPECT_EQ(game.curMap->mapID, c.map) << cap.Text();
    EXPECT_EQ(game.pcX * 10 + game.pcY, 33);  // the map's start
    EXPECT_EQ(ExitMaps(), std::vector<uint16_t>{kMapA});
    EXPECT_EQ(game.exitX * 10 + game.exitY, kPartyX * 10 + kPartyY);
    game.PopExitPoint();
  }
}

TEST_F(ZoomStartTest, ACreatureThatAttacksIsMetOnTheZoomMapOfItsOwnGround) {
  WriteZoomDefs({"ETILE: 11\nMAP: 13\n", "MAP: 11\n"});
  std::vector<std::string> rows(6, "........");
  rows[kLeaderY][kLeaderX] = 's';
  WriteParent(rows, "AIATTACKTYPE: ZOOM\n");
  StartOnParent();
  ASSERT_EQ(game.zoomAttack, 1);
  Leader()->aiState = aistate::ATTACK;
  EXPECT_EQ(game.DoNPCTurn(Leader()), 1);
  ASSERT_NE(game.curMap, nullptr);
  EXPECT_EQ(game.curMap->mapID, kZoomMapC) << cap.Text();
  EXPECT_EQ(game.zoomProvoked, kPackSize);
}

TEST_F(ZoomStartTest, AZoomMapWithoutAStartIsEnteredFromTheSouthAndLeftOverAnyEdge) {
  WriteZoomDefs({"MAP: 7\n"});
  StartOnParent();
  ASSERT_EQ(Attack(1), 1);
  ASSERT_EQ(game.curMap->mapID, kZoomMap) << cap.Text();
  EXPECT_EQ(game.pcX * 10 + game.pcY, 34);
  EXPECT_EQ(game.displayMode, 1);
  for (int side = 0; side < 4; ++side) {
    const CMapBorder* border = game.GetSideBorder(side);
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->linkType, kBorderExit);
  }
  EXPECT_EQ(game.curMapData->PARTYSPLIT, 3);
  EXPECT_EQ(game.zoomLeader, 1);
  EXPECT_EQ(game.redrawPending, 0);  // drawn
}

TEST_F(ZoomStartTest, TheStartScriptsRunWithTheStartAsTheirObject) {
  WriteZoomDefs({"MAP: 7\n"});
  WriteMapData(kZoomMap, "STARTSCRIPT: 31\n");
  WriteParent(std::vector<std::string>(6, "........"), "ZMSTARTSCRIPT: 32\nEXITSCRIPT: 33\n");
  for (uint16_t id : {31, 32, 33}) WriteScript(id);
  StartOnParent();
  ASSERT_EQ(Attack(1), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"script 33", "script 31", "script 32"}));
  EXPECT_TRUE(game.scriptObject.IsEmpty());
}

TEST_F(ZoomStartTest, ABoatUnderAWalkingPartyIsBoardedForTheMatchAndLeftForTheBattle) {
  WriteZoomDefs({"VTYPE: 2\nMAP: 12\n", "MAP: 11\n"});
  std::vector<std::string> rows(6, "........");
  rows[kPartyY][kPartyX] = '~';
  WriteParent(rows);
  StartOnParent();
  ASSERT_NE(game.CreateApplyVehicle(kBoat, kPartyX, kPartyY), nullptr);
  ASSERT_EQ(Attack(2), 1);
  EXPECT_EQ(game.curMap->mapID, kZoomMapB) << cap.Text();
  EXPECT_EQ(game.activeChar->vehicle, nullptr);
  ASSERT_NE(game.zmVehicle, nullptr);

  ASSERT_EQ(game.ExitZoomMap(), 1);
  EXPECT_EQ(game.curMap->mapID, kMapA);
  EXPECT_EQ(game.zmVehicle, nullptr);
  ASSERT_NE(game.activeChar->vehicle, nullptr);
  EXPECT_EQ(game.activeChar->vehicle->defId, kBoat);
  EXPECT_EQ(game.pcX * 10 + game.pcY, kPartyX * 10 + kPartyY);
}

TEST_F(ZoomStartTest, WithoutAMatchingDefinitionThePartyStaysWhereItStood) {
  WriteZoomDefs({"EDEF: 3\nMAP: 7\n"});
  StartOnParent();
  game.PushExitPoint(4, 1, 1);
  ASSERT_EQ(Attack(1), 1);
  EXPECT_EQ(cap.Lines(), Lines{"ERROR (DoStaticZoomMap): Failed to create map"});
  EXPECT_EQ(game.curMap->mapID, kMapA);
  EXPECT_EQ(game.pcX * 10 + game.pcY, kPartyX * 10 + kPartyY);
  EXPECT_EQ(ExitMaps(), std::vector<uint16_t>{4});
  EXPECT_NE(Leader(), nullptr);
}

TEST_F(ZoomStartTest, AStartThatFailsOnceTheParentWasLeftBringsTheParentBack) {
  // Map 9 has no grid: the zoom map cannot load after the parent went into its buffer.
  WriteZoomDefs({"MAP: 9\n"});
  StartOnParent();
  game.facing = 2;
  ASSERT_EQ(Attack(1), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"ERROR (LoadCreateMapMS, M): Could not load DATA1\\9.map",
                                "ERROR: Could not load DATA1\\9.map",
                                "ERROR (DoStaticZoomMap): Map change failed; back on map 1",
                                "ERROR (DoStaticZoomMap): Failed to create map"}));
  ASSERT_NE(game.curMap, nullptr);
  EXPECT_EQ(game.curMap->mapID, kMapA);
  EXPECT_EQ(game.pcX * 10 + game.pcY, kPartyX * 10 + kPartyY);
  EXPECT_EQ(game.facing, 2);
  EXPECT_TRUE(ExitMaps().empty());
  EXPECT_EQ(game.cBuffering, 0);
  EXPECT_EQ(game.inPlay, 1);
  EXPECT_NE(Leader(), nullptr);  // the parent came back from its buffer as it was
}

TEST_F(ZoomStartTest, ThePackOfTheLeaderIsPlacedAndCounted) {
  WriteZoomDefs({"MAP: 7\n"});
  StartOnParent();
  ASSERT_EQ(Attack(1), 1);
  EXPECT_EQ(CountCreatures(), kPackSize);
  EXPECT_EQ(game.zoomProvoked, kPackSize);
  EXPECT_EQ(game.zoomOrigTotal, kPackSize);
  EXPECT_EQ(game.zoomKinds, 1);
  EXPECT_EQ(game.attackClosest, 1);
  EXPECT_EQ(game.findEnemyDist, 5);
  EXPECT_EQ(game.killCount, 0);
  // In rows along the north side.
  for (int slot = 1; slot <= kPackSize; ++slot)
    EXPECT_EQ(AtPosition(game.creatures.get(), slot)->y, 1);
}

TEST_F(ZoomStartTest, AGroupLeftBehindComesBackAsItWasLeft) {
  WriteZoomDefs({"MAP: 7\n"});
  StartOnParent();
  game.zoomLeader = 1;
  auto info = std::make_unique<ZMEncInfo>();
  info->origTotal = 6;
  info->specs = std::make_unique<ZMSpecList>();
  ASSERT_EQ(info->specs->Init(1), 1);
  info->specs->Set(1, new ZMEncSpec{kWisp, 2});
  ASSERT_EQ(game.StoreZMEncInfo(std::move(info)), 1);
  ASSERT_EQ(Attack(1), 1);
  EXPECT_EQ(CountCreatures(), 2);
  EXPECT_EQ(AtPosition(game.creatures.get(), 1)->defId, kWisp);
  EXPECT_EQ(game.zoomProvoked, 2);
  EXPECT_EQ(game.zoomOrigTotal, 6);
}

TEST_F(ZoomStartTest, TheCountersOfTheBattle) {
  const struct Case {
    const char* group;  // egroup1.dat; null: the rat names none
    int8_t fixed;       // ZOOMENEMIES without dice
    bool fearless;
    int placed, threshold;
  } cases[] = {
      {"GROUP: 1 1\nP: 4\nID: 1\n", 1, false, 4, 3},  // 75 % of 4 rounded up
      {"GROUP: 1 1\nP: 4\nID: 1\n", 1, true, 4, 0},
      {nullptr, 0, false, 1, 1},  // ZOOMENEMIES 0 0 0 still brings one
      {nullptr, 2, false, 2, 2},
      // More than the map's rows hold: the battle counts those made.
      {"GROUP: 1 1\nP: 40\nID: 1\n", 1, false, 20, 15},
  };
  WriteZoomDefs({"MAP: 7\n"});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.placed << c.fearless);
    ReleaseMapBuffers(*game.memBufferedMaps);
    game.PopExitPoint();
    if (c.group) Write("egroup1.dat", c.group);
    CCreatureDef* rat = game.creatureDefs->Get(kRat);
    rat->encounterGroup = c.group ? 1 : 0;
    rat->combatFlags = c.fearless ? kCombatFearless : 0;
    game.ZOOMENEMIESc = uint8_t(c.fixed);
    StartOnParent();
    ASSERT_EQ(Attack(1), 1);
    ASSERT_EQ(game.curMap->mapID, kZoomMap) << cap.Text();
    EXPECT_EQ(CountCreatures(), c.placed);
    EXPECT_EQ(game.zoomProvoked, c.placed);
    EXPECT_EQ(game.groupRetreatThreshold, c.threshold);
  }
}

}  // namespace
}  // namespace worldtest
