// Zoom battles in first person: the arena built around the fight and shown overhead, the party
// entering away from the enemy, blocked sides turned to open ones, and the way back in first
// person facing as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "ZoomGame.h"
#include "data/zoom/DynMapBuilder.h"
#include "data/zoom/DynMapDefs.h"
#include "world/PlacedObjects.h"
#include "world/zoom/ZoomMaps.h"

namespace worldtest {
namespace {

using Lines = std::vector<std::string>;

class ZoomArenaTest : public ::testing::Test, public ZoomGame {
 protected:
  ZoomArenaTest() {
    // 7 x 7 of floor: the first-person map's floor leaves every side open.
    Write("dynmapdef0.dat", "DEFS: 2 7 7\nFLOOR: 1\nWALL: 2\nE:\nTILE: 1\nDTYPE: 5\nE:\nTILE: 2\n");
  }
  // The party on (2, 2) of the first-person map facing east, the rat at the cell.
  void Begin(int ratX, int ratY) {
    WriteMapData(kMapFP, "GROUP: 1\nMBUFFER: 1\nEGTABLE: 1\nCLIST: 4\nC: 1 1 " +
                             std::to_string(ratX) + " " + std::to_string(ratY) + "\nEND\n");
    Start(kMapFP);
    game.pcX = game.pcY = 2;
    game.facing = 1;
    CCreatureObj* rat = AtPosition(game.creatures.get(), 1);
    ASSERT_EQ(game.StartZoomBattle(ratX, ratY, rat, 1), 1);
    ASSERT_EQ(game.curMap->mapID, 0) << cap.Text();
  }
};

TEST_F(ZoomArenaTest, ThePartyEntersAwayFromTheEnemyAndTheBattleIsShownOverhead) {
  const struct Case {
    int ratX, ratY;
    int start;   // the party's cell on the arena, as 10 x + y
    int enemyX;  // where the pack stands, the first rat's column
    int enemyY;
  } cases[] = {
      {2, 1, 35, 1, 3},  // to the north, on the party's left: the party from behind
      {1, 2, 31, 3, 5},  // behind it: the party from ahead, the pack behind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    ReleaseMapBuffers(*game.memBufferedMaps);
    game.PopExitPoint();
    Begin(c.ratX, c.ratY);
    EXPECT_EQ(game.displayMode, 1);
    EXPECT_EQ(game.pcX * 10 + game.pcY, c.start);
    EXPECT_EQ(game.zoomFacing, 1);
    EXPECT_EQ(game.zoomProvoked, kPackSize);
    const CCreatureObj* first = AtPosition(game.creatures.get(), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x * 10 + first->y, c.enemyX * 10 + c.enemyY);
  }
}

TEST_F(ZoomArenaTest, TheVictoryReturnsToFirstPersonFacingAsBefore) {
  Begin(2, 1);
  game.killCount = game.zoomProvoked;
  ASSERT_EQ(ZoomAttackResult(game, 0), 1);
  EXPECT_EQ(game.curMap->mapID, kMapFP);
  EXPECT_EQ(game.displayMode, kDisplayFirstPerson);
  EXPECT_EQ(game.facing, 1);
  EXPECT_EQ(game.zoomFacing, 255);
  EXPECT_EQ(game.pcX * 10 + game.pcY, 22);
}

TEST_F(ZoomArenaTest, ARetreatOverAnEdgeTurnsThePartyByTheWayItLeft) {
  Begin(2, 1);
  for (int slot = 1; slot <= game.creatures->GetSize(); ++slot)
    if (CCreatureObj* creature = AtPosition(game.creatures.get(), slot))
      creature->attackTargets = kAttackTargetsSet | kAttacksAll;
  game.borderDir = 1;  // out over the right side of the arena
  Keys("key Y");
  ASSERT_EQ(game.ZoomRetreat(0), 1);
  EXPECT_EQ(game.curMap->mapID, kMapFP);
  EXPECT_EQ(game.facing, 2);
}

TEST_F(ZoomArenaTest, AStartThatFailsLeavesThePartyWhereItStood) {
  const struct Case {
    bool arenaDefs;
    const char* egtable;  // egroup2.dat does not exist: the pack cannot be placed on the arena
    Lines lines;
  } cases[] = {
      {false, "1", {"ERROR (DoDynamicZoomMap): Failed to create map"}},
      {true,
       "2",
       {"ERROR (DoDynamicZoomMap): Map change failed; back on map 3",
        "ERROR (DoDynamicZoomMap): Failed to create map"}},
  };
  const std::string defs = testsupport::ReadFile(dir.File("DATA1/dynmapdef0.dat"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.egtable);
    ReleaseMapBuffers(*game.memBufferedMaps);
    if (c.arenaDefs)
      Write("dynmapdef0.dat", defs);
    else
      std::filesystem::remove(dir.File("DATA1/dynmapdef0.dat"));
    WriteMapData(kMapFP, std::string("GROUP: 1\nMBUFFER: 1\nEGTABLE: ") + c.egtable +
                             "\nCLIST: 4\nC: 1 1 2 1\nEND\n");
    Start(kMapFP);
    game.pcX = game.pcY = 2;
    game.facing = 1;
    const size_t before = cap.Lines().size();
    EXPECT_EQ(game.StartZoomBattle(2, 1, AtPosition(game.creatures.get(), 1), 1), 0);
    const Lines lines = cap.Lines();
    EXPECT_EQ(Lines(lines.begin() + long(before), lines.end()), c.lines);
    EXPECT_EQ(game.curMap->mapID, kMapFP);
    EXPECT_EQ(game.displayMode, kDisplayFirstPerson);
    EXPECT_EQ(game.pcX * 10 + game.pcY, 22);
    EXPECT_EQ(game.facing, 1);
    EXPECT_EQ(game.zoomFacing, 255);
    EXPECT_EQ(game.zoomProvoked, 0);
    EXPECT_EQ(game.exitMap, 0);
    EXPECT_NE(AtPosition(game.creatures.get(), 1), nullptr);
  }
}

// An arena whose divider walls off two sides: ahead and behind for a party facing north, right
// and left for one facing east.
struct DividedArena {
  explicit DividedArena(uint8_t facing) {
    defs.width = defs.height = 7;
    defs.FLOOR = 1;
    defs.WALL = 2;
    const CDynMapDef entries[] = {{1, 0, dyntype::OPEN, 0, 0},
                                  {2, 0, dyntype::WALL_DIVIDER, 0, 0},
                                  {3, 2, dyntype::DIVIDING, 0, 0}};
    defs.entries.Init(3);
    for (const CDynMapDef& entry : entries)
      defs.entries.AddToFreeSlot(nullptr, new CDynMapDef(entry));
    parent.CreateArray();
    parent.grid->Init(3, 3, 2);
    const uint16_t rows[3][3] = {{1, 2, 1}, {1, 3, 1}, {1, 2, 1}};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) parent.grid->SetCell(&rows[y][x], x, y);
    EXPECT_EQ(builder.Init(&defs, &parent), 1);
    EXPECT_EQ(builder.Build(1, 1, facing), 1);
  }

  CDynMapDefs defs;
  CTileMap parent;
  CDynMapBuilder builder;
};

TEST_F(ZoomArenaTest, ABlockedSideTurnsToTheFirstOpenOne) {
  const struct Case {
    uint8_t facing;  // 0: sides 0 and 2 blocked; 1: sides 1 and 3
    int side, other, mode, expected;
  } cases[] = {
      {0, 1, 0, 0, 1},                   // open: stays
      {0, 0, 0, 0, 1},                   // + 1
      {0, 2, 0, 0, 3}, {1, 3, 0, 0, 0},  // + 1 wraps round
      {0, 2, 1, 1, 3},                   // from the enemy's side: - 2
      {0, 2, 3, 1, 1}, {0, 0, 2, 1, 3},  // - 2 is the side itself, blocked: + 1
      {1, 1, 1, 1, 2},                   // - 2 blocked as well: + 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.facing) << c.side << c.other << c.mode);
    int side = c.side;
    const DividedArena arena(c.facing);
    ASSERT_EQ(DynamicZMAdjustPos(&side, &arena.builder, c.other, c.mode), 1);
    EXPECT_EQ(side, c.expected);
  }
  int side = 0;
  EXPECT_EQ(DynamicZMAdjustPos(&side, nullptr, 0, 0), 0);
  EXPECT_EQ(cap.Lines(), Lines{"ERROR (DynamicZMAdjustPos): Missing parameter(s)"});
}

}  // namespace
}  // namespace worldtest
