// The demo's map data files load without a message, and what they place stands on ground that
// suits it and names definitions of objdefs.dat.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/defs/ObjDefsFile.h"
#include "data/maps/MapGameDataFile.h"
#include "data/maps/MapObjects.h"
#include "data/maps/ObjectListFile.h"
#include "display/MapSet.h"
#include "framework/BArray.h"

namespace {

// Tiles of the demo's grids (tools/MakeDemoData).
constexpr uint16_t kGrass = 1, kWall = 2, kWater = 3, kPath = 5, kReeds = 18;

struct DemoMap {
  explicit DemoMap(uint16_t mapID) {
    EXPECT_EQ(LoadCreateMap(&grid, 1, mapID), 1);
    data = LoadMapGameDatFromDataDir(1, mapID);
    EXPECT_EQ(LoadObjectListFromDataDir(&creatures, 1, mapID), 1);
  }
  uint16_t TileAt(int x, int y) const {
    uint16_t tile = 0;
    grid->grid->GetCell(&tile, x, y);
    return tile;
  }
  bool OnFoot(int x, int y) const {
    const uint16_t tile = TileAt(x, y);
    return tile == kGrass || tile == kPath;
  }

  std::unique_ptr<CTileMap> grid;
  std::unique_ptr<CMapGameData> data;
  std::unique_ptr<CCreatureObjList> creatures;
};

TEST(DemoMapDataTest, TheVillageAndItsObjects) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  std::unique_ptr<CCreatureDefList> creatureDefs;
  std::unique_ptr<CNPCDefList> npcDefs;
  ASSERT_EQ(LoadCreateDefs(&creatureDefs, 1), 1);
  ASSERT_EQ(LoadCreateDefs(&npcDefs, 1), 1);
  DemoMap village(1);
  std::unique_ptr<CLocationObjList> locations;
  std::unique_ptr<CVehicleObjList> vehicles;
  std::unique_ptr<CItemObjList> items;
  ASSERT_EQ(LoadObjectListFromDataDir(&locations, 1, 1), 1);
  ASSERT_EQ(LoadObjectListFromDataDir(&vehicles, 1, 1), 1);
  ASSERT_EQ(LoadObjectListFromDataDir(&items, 1, 1), 1);
  EXPECT_EQ(cap.Text(), "");
  ASSERT_TRUE(village.grid && village.data && village.creatures);

  EXPECT_EQ(village.data->TRIGGERLIST, 1);
  EXPECT_EQ(village.data->SAVE, 1);
  EXPECT_EQ(village.data->FOOD, -1);
  EXPECT_EQ(village.data->DARK, 0);
  EXPECT_EQ(village.data->GROUP, 1);
  EXPECT_EQ(village.data->MBUFFER, 1);

  const CCreatureObj* mara = village.creatures->Get(1);
  const CCreatureObj* guard = village.creatures->Get(2);
  ASSERT_TRUE(mara && guard);
  EXPECT_STREQ(npcDefs->Get(mara->npcId)->name.Get(), "Mara");
  EXPECT_STREQ(creatureDefs->Get(guard->defId)->name.Get(), "Guard");
  for (const CCreatureObj* c : {mara, guard}) {
    EXPECT_EQ(c->aiState, aistate::STATIC);
    EXPECT_TRUE(village.OnFoot(c->x, c->y)) << c->x << "," << c->y;
  }
  EXPECT_EQ(village.TileAt(mara->x, mara->y - 1), 2);  // the inn's wall behind her
  EXPECT_EQ(guard->x, 22);                             // beside the gate at 23 7

  const CLocationObj* sign = locations->Get(1);
  ASSERT_NE(sign, nullptr);
  EXPECT_STREQ(sign->message.Get(), "East: the Sedge Marsh. North: the old mine.");
  EXPECT_TRUE(village.OnFoot(sign->x, sign->y));
  EXPECT_EQ(village.TileAt(sign->x - 1, sign->y), kPath);
  // The mine entrance inside the north wall, open ground below it.
  const CLocationObj* entrance = locations->Get(2);
  ASSERT_NE(entrance, nullptr);
  EXPECT_EQ(entrance->y, 1);
  EXPECT_EQ(village.TileAt(entrance->x, 0), kWall);
  EXPECT_TRUE(village.OnFoot(entrance->x, entrance->y));
  for (int y = 2; y < 7; ++y) EXPECT_TRUE(village.OnFoot(entrance->x, y)) << y;
  EXPECT_EQ(entrance->linkMap, 3);
  EXPECT_EQ(entrance->linkFlags, kLinkVerifyNM);

  const CVehicleObj* boat = vehicles->Get(1);
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(village.TileAt(boat->x, boat->y), kWater);
  // On the lake's south-west water, stepped onto from the grass west of it; the north-east
  // shore is where a crossing lands.
  EXPECT_EQ(boat->x * 100 + boat->y, 304);
  EXPECT_TRUE(village.OnFoot(2, 4));
  EXPECT_TRUE(village.OnFoot(6, 2));
  const CItemObj* torch = items->Get(1);
  ASSERT_NE(torch, nullptr);
  EXPECT_TRUE(village.OnFoot(torch->x, torch->y));
}

TEST(DemoMapDataTest, TheMarshAndItsRats) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  DemoMap marsh(2);
  EXPECT_EQ(cap.Text(), "");
  ASSERT_TRUE(marsh.grid && marsh.data && marsh.creatures);
  EXPECT_EQ(marsh.data->SAVE, 1);
  EXPECT_EQ(marsh.data->ENCTABLE, 1);
  EXPECT_EQ(marsh.data->TRIGGERLIST, 2);
  // The village and the marsh keep each other in memory.
  EXPECT_EQ(marsh.data->GROUP, 1);
  EXPECT_EQ(marsh.data->MBUFFER, 1);
  EXPECT_EQ(marsh.data->STARTSCRIPT, 2);
  EXPECT_EQ(marsh.data->TURNSCRIPT, 3);
  EXPECT_EQ(marsh.creatures->CountUsed(), 5);
  // The rats wait for the party six cells away.
  for (int id : {1, 2}) {
    const CCreatureObj* rat = marsh.creatures->Get(id);
    ASSERT_NE(rat, nullptr);
    EXPECT_EQ(rat->defId, 1);
    EXPECT_EQ(rat->aiDist, 6);
    EXPECT_TRUE(marsh.OnFoot(rat->x, rat->y)) << rat->x << "," << rat->y;
  }
  // The wisp waits among the reeds, five cells away.
  const CCreatureObj* wisp = marsh.creatures->Get(3);
  ASSERT_NE(wisp, nullptr);
  EXPECT_EQ(wisp->defId, 4);
  EXPECT_EQ(wisp->aiDist, 5);
  // The great heron wades in the water beside the causeway's west end, where the village's path
  // comes in: in sight of the arrival and in no one's way along the causeway.
  const CCreatureObj* heron = marsh.creatures->Get(4);
  ASSERT_NE(heron, nullptr);
  EXPECT_EQ(heron->defId, 5);
  EXPECT_EQ(heron->x * 100 + heron->y, 8);
  EXPECT_EQ(marsh.TileAt(heron->x, heron->y), kWater);
  EXPECT_EQ(marsh.TileAt(heron->x, heron->y - 1), kPath);
  // The bog lurker lies in the reeds under a definition that objdefs.dat lacks: the marsh's
  // start script makes it.
  const CCreatureObj* lurker = marsh.creatures->Get(5);
  ASSERT_NE(lurker, nullptr);
  EXPECT_EQ(lurker->defId, 12);
  EXPECT_TRUE(lurker->stateFlags & kStateTempDef);
  EXPECT_EQ(marsh.TileAt(lurker->x, lurker->y), kReeds);
}

TEST(DemoMapDataTest, TheMineAndItsLadder) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  std::unique_ptr<CLocationDefList> defs;
  ASSERT_EQ(LoadCreateDefs(&defs, 1), 1);
  // Nothing lives in the mine yet: its data holds the settings and the ladder.
  std::unique_ptr<CTileMap> mine;
  ASSERT_EQ(LoadCreateMap(&mine, 1, 3), 1);
  std::unique_ptr<CMapGameData> data = LoadMapGameDatFromDataDir(1, 3);
  std::unique_ptr<CLocationObjList> locations;
  ASSERT_EQ(LoadObjectListFromDataDir(&locations, 1, 3), 1);
  EXPECT_EQ(cap.Text(), "");
  ASSERT_TRUE(data && locations);
  EXPECT_EQ(data->SAVE, 1);
  EXPECT_EQ(data->DARK, 1);
  EXPECT_EQ(data->STARTSCRIPT, 56);
  EXPECT_EQ(data->TRIGGERLIST, 3);
  // The ladder stands where the party arrives, and leads back the way the party came.
  const CLocationObj* ladder = locations->Get(1);
  ASSERT_NE(ladder, nullptr);
  EXPECT_EQ(ladder->x, mine->startX);
  EXPECT_EQ(ladder->y, mine->startY);
  uint16_t floor = 0;
  mine->grid->GetCell(&floor, ladder->x, ladder->y);
  EXPECT_EQ(floor, kPath);
  const CLocationDef* def = defs->Get(ladder->defId);
  ASSERT_NE(def, nullptr);
  EXPECT_STREQ(def->name.Get(), "Ladder");
  EXPECT_EQ(def->kind, kLocationKindUp);
  EXPECT_EQ(def->linkType, kLinkTypeExit);
  EXPECT_NE(def->vtile, 0);
  // The entrance of the village leads into it, used by stepping onto it.
  const CLocationDef* entrance = defs->Get(2);
  ASSERT_NE(entrance, nullptr);
  EXPECT_STREQ(entrance->name.Get(), "Mine entrance");
  EXPECT_EQ(entrance->kind, kLocationKindNormal);
  EXPECT_EQ(entrance->linkType, kLinkTypeEnter);
  EXPECT_NE(entrance->nodeMark, 0);
}

}  // namespace
