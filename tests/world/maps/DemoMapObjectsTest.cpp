// The demo's placed objects load and apply without a message on the village and the marsh,
// shown on a real overhead display with the demo's own tiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/defs/ObjDefsFile.h"
#include "data/items/IContainer.h"
#include "data/items/Inventory.h"
#include "data/maps/MapGameDataFile.h"
#include "data/rules/Effects.h"
#include "display/MDisplay.h"
#include "display/MapSet.h"
#include "display/TileSetFile.h"
#include "world/Game.h"

namespace {

class DemoMapObjectsTest : public ::testing::Test {
 protected:
  DemoMapObjectsTest() {
    std::filesystem::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", "DATA1");
    EXPECT_EQ(LoadFSTS(&tiles, &frames, 1, nullptr), 1);
    EXPECT_EQ(overhead.SetView(0, 0, 11, 11, 1), 1);
    EXPECT_EQ(overhead.SetSets(tiles.get(), frames.get()), 1);
    game.ohDisplay = &overhead;
    game.ohTileSet = tiles.get();
    game.displayMode = 1;
    game.scenarioID = 1;
    EXPECT_EQ(LoadCreateDefs(&game.creatureDefs, 1), 1);
    EXPECT_EQ(LoadCreateDefs(&game.npcDefs, 1), 1);
    EXPECT_EQ(LoadCreateDefs(&game.locationDefs, 1), 1);
    EXPECT_EQ(LoadCreateDefs(&game.vehicleDefs, 1), 1);
    EXPECT_EQ(LoadCreateDefs(&game.itemDefs, 1), 1);
  }

  // The map made current by hand, its lists loaded and applied as the map's set-up does it.
  void Arrive(uint16_t mapID) {
    ASSERT_EQ(LoadCreateMap(&game.curMap, 1, mapID), 1);
    game.curMapData = LoadMapGameDatFromDataDir(1, mapID);
    ASSERT_NE(game.curMapData, nullptr);
    game.curTileGrid = game.curMap->grid.get();
    game.curTiles = reinterpret_cast<uint16_t*>(game.curTileGrid->GetFirstField());
    game.curTileGrid->GetDims(&game.mapWidth, &game.mapHeight, nullptr);
    ASSERT_EQ(overhead.SetMap(game.curMap.get()), 1);
    ASSERT_NE(overhead.CreateOverlay(), nullptr);
    ASSERT_EQ(game.CreateQMap(), 1);
    ASSERT_EQ(game.LoadCreatureList(), 1);
    ASSERT_EQ(game.LoadLocationList(), 1);
    ASSERT_EQ(game.LoadVehicleList(), 1);
    ASSERT_EQ(game.LoadItemList(), 1);
    game.ApplyCreatureList();
    game.ApplyLocationList();
    game.ApplyVehicleList();
    game.ApplyItemList();
  }

  uint16_t Overlay(int x, int y) const {
    uint16_t tile = 0;
    overhead.GetOverlay()->GetCell(&tile, x, y);
    return tile;
  }

  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
  testsupport::PrintCapture cap;
  std::unique_ptr<CTileSet> tiles;
  std::unique_ptr<CBArraySet> frames;
  CMDisplay overhead;
  CGame game;
};

// A definition whose tile the overhead set lacks would stand on the map unseen.
template <class List>
void ExpectTilesDrawn(const List& defs, CTileSet& tiles, const char* what) {
  for (int i = 0; i < defs.GetSize(); ++i) {
    const auto* def = defs.Get(i);
    if (def && def->tile) {
      EXPECT_NE(tiles.GetByID(def->tile), nullptr) << what << " " << def->id;
    }
  }
}

TEST_F(DemoMapObjectsTest, EveryDefinitionsTileIsInTheTileSet) {
  ExpectTilesDrawn(*game.creatureDefs, *tiles, "creature");
  ExpectTilesDrawn(*game.locationDefs, *tiles, "location");
  ExpectTilesDrawn(*game.vehicleDefs, *tiles, "vehicle");
  ExpectTilesDrawn(*game.itemDefs, *tiles, "item");
}

TEST_F(DemoMapObjectsTest, TheVillage) {
  Arrive(1);
  EXPECT_EQ(cap.Text(), "");
  const CCreatureObj* mara = game.creatures->Get(1);
  ASSERT_NE(mara, nullptr);
  EXPECT_EQ(game.GetCreatureAt(mara->x, mara->y, false), mara);
  EXPECT_STREQ(mara->GetName(), "Mara");
  EXPECT_NE(game.GetLocationAt(10, 8, false), nullptr);  // the signpost
  const CVehicleObj* boat = game.GetVehicleAt(3, 4, false);
  ASSERT_NE(boat, nullptr);
  // Moored with its hull at 6 of 10, for the boatwright to mend.
  EXPECT_EQ(boat->hp, 6);
  EXPECT_EQ(boat->def->maxHP, 10);
  for (const char* keeper : {"Smith", "Boatwright"}) {
    const CCreatureObj* found = nullptr;
    for (int slot = 1; slot <= game.creatures->GetSize(); ++slot) {
      const CCreatureObj* c = game.creatures->Get(slot);
      if (c && c->npc && c->npc->store && std::string(c->GetName()) == keeper) found = c;
    }
    EXPECT_NE(found, nullptr) << keeper;
  }

  // The inn's chest stands in the yard and shows its own tile; its contents are bound.
  const CItemObj* chest = game.GetItemAt(13, 4, false);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->def->kind, kItemTypeIContainer);
  ASSERT_NE(tiles->GetByID(chest->def->tile), nullptr);
  EXPECT_STREQ(tiles->GetByID(chest->def->tile)->GetName(), "Chest");
  EXPECT_EQ(Overlay(13, 4), chest->def->tile);
  ASSERT_TRUE(chest->contents && chest->contents->contents);
  const CItemObj* torch = chest->contents->contents->GetAt(0);
  const CItemObj* coins = chest->contents->contents->GetAt(1);
  ASSERT_TRUE(torch && coins);
  EXPECT_STREQ(torch->def->name.Get(), "Torch");
  EXPECT_EQ(torch->charges, torch->def->maxCharges);
  EXPECT_STREQ(coins->def->name.Get(), "Gold coin");
  EXPECT_GT(coins->count, 1);

  // The iron key on the inn's step opens the locked door of a house, which stands in the gap of
  // its wall and hides the grass there.
  const CItemObj* key = game.GetItemAt(11, 4, false);
  const CItemObj* door = game.GetItemAt(14, 9, false);
  ASSERT_TRUE(key && door);
  EXPECT_STREQ(key->def->name.Get(), "Iron key");
  EXPECT_EQ(door->def->kind, kItemTypeDoor);
  EXPECT_EQ(door->def->refId, key->defId);
  EXPECT_EQ(Overlay(14, 9), door->def->tile);
  EXPECT_STREQ(game.GetTileName(game.GetMapCellTile(14, 9)), "Grass");
}

TEST_F(DemoMapObjectsTest, TheVillagesCoinsAndArms) {
  Arrive(1);
  EXPECT_EQ(cap.Text(), "");
  const struct {
    int x, y;
    const char* top;  // the stack on top of the cell, then the one beneath
    int32_t count;
    const char* below;
  } cells[] = {
      {8, 7, "Gold coin", 12, nullptr},
      {19, 8, "Leather jerkin", 1, "Dagger"},  // the smithy's
      {4, 8, "Arrows", 20, "Short bow"},
      {18, 8, "Thorn wand", 1, nullptr},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(c.top);
    const std::vector<CQNode*> stack = game.qmap->GetStack(c.x, c.y);
    ASSERT_EQ(stack.size(), c.below ? 2u : 1u);
    const CItemObj* top = game.GetNodeItem(stack[0]);
    ASSERT_NE(top, nullptr);
    EXPECT_STREQ(top->def->name.Get(), c.top);
    EXPECT_EQ(top->count, c.count);
    if (c.below) {
      EXPECT_STREQ(game.GetNodeItem(stack[1])->def->name.Get(), c.below);
    }
  }
  // What readying and wearing make of them.
  const CItemDef& dagger = *game.GetNthItemDef(kCategoryWeapons, 1);
  EXPECT_STREQ(dagger.name.Get(), "Dagger");
  EXPECT_EQ(dagger.damageDiceSides, 4);
  EXPECT_TRUE(dagger.itemFlags & kItemGettable);
  const CItemDef& bow = *game.GetNthItemDef(kCategoryWeapons, 2);
  EXPECT_TRUE(bow.itemFlags & kItemTwoHanded);
  EXPECT_EQ(bow.ammoType, 2);
  const CItemDef& arrows = *game.GetNthItemDef(kItemTypeAmmo, 1);
  EXPECT_EQ(arrows.ammoType, 2);
  EXPECT_EQ(arrows.attackBonus, 1);
  EXPECT_FALSE(arrows.itemFlags & kItemWeapon);
  EXPECT_EQ(game.GetNthItemDef(kItemTypeShield, 1)->armorBonus, 1);
  const CItemDef& jerkin = *game.GetNthItemDef(kCategoryArmor, 1);
  EXPECT_STREQ(jerkin.name.Get(), "Leather jerkin");
  EXPECT_EQ(jerkin.armorBonus, 2);
  for (const CItemDef* def : {&dagger, &bow, &arrows, &jerkin}) EXPECT_GT(def->weight, 0);
}

TEST_F(DemoMapObjectsTest, TheMarsh) {
  Arrive(2);
  EXPECT_EQ(cap.Text(), "");
  for (int slot : {1, 2}) {
    const CCreatureObj* rat = game.creatures->Get(slot);
    ASSERT_NE(rat, nullptr);
    EXPECT_EQ(game.GetCreatureAt(rat->x, rat->y, false), rat);
    EXPECT_EQ(rat->attackTargets, kAttacksPCs);  // the rats attack the party
    EXPECT_EQ(rat->def->treasureTable, 2);       // and drop a purse
  }
  EXPECT_EQ(game.locations->CountUsed() + game.vehicles->CountUsed(), 0);
  EXPECT_EQ(game.items->CountUsed(), 1);  // the crate
}

// The inn's chest of twenty weight units, the inn key in the yard that opens the smith's
// strongbox, and the marsh's crate, trapped with the fever.
TEST_F(DemoMapObjectsTest, TheContainersLocksAndTraps) {
  const struct {
    int map, x, y;
    const char* name;
    int32_t capacity, weight;
    uint8_t refType;
    const char* ref;  // the key's name or the trap's
    const char* first;
    int32_t count;
  } containers[] = {
      {1, 13, 4, "Chest", 20000, 750, 0, nullptr, "Torch", 1},
      {1, 20, 8, "Strongbox", 0, 0, kItemRefKey, "Inn key", "Gold coin", 5},
      {2, 1, 9, "Crate", 0, 0, kItemRefTrap, "Marsh fever", "Rations", 3},
  };
  for (const auto& c : containers) {
    SCOPED_TRACE(c.name);
    Arrive(c.map);
    EXPECT_EQ(cap.Text(), "");
    const CItemObj* item = game.GetItemAt(c.x, c.y, false);
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->def->name.Get(), c.name);
    EXPECT_EQ(item->def->kind, kItemTypeIContainer);
    EXPECT_EQ(item->def->capacity, c.capacity);
    EXPECT_EQ(item->refType, c.refType);
    if (c.refType == kItemRefKey) {
      EXPECT_STREQ(game.GetItemDefName(item->refId2), c.ref);
    } else if (c.refType == kItemRefTrap) {
      std::unique_ptr<CEffectList> effects;
      ASSERT_EQ(LoadEffectsDat(&effects, 1), 1);
      const CGEffect* trap = effects->Get(item->refId2);
      ASSERT_TRUE(trap && trap->power);
      EXPECT_STREQ(trap->power->name.Get(), c.ref);
    }
    ASSERT_TRUE(item->contents && item->contents->contents);
    EXPECT_EQ(item->contents->weight, c.weight);
    const CItemObj* first = item->contents->contents->GetAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->def->name.Get(), c.first);
    EXPECT_EQ(first->count, c.count);
  }
  Arrive(1);
  const CItemObj* key = game.GetItemAt(13, 5, false);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->def->kind, kItemTypeKey);
  EXPECT_EQ(game.GetItemAt(13, 4, false)->def->useCharges, 0);
}

}  // namespace
