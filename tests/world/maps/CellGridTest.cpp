// The game's cell object grid: objects placed, shown, hidden and removed, the grid and the
// overlay tiles of the display kept in step. The demo's marsh rat, torch and coins stand on a
// hand-built map.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameDisplays.h"
#include "data/defs/ObjDefsFile.h"
#include "data/maps/TriggerList.h"

namespace {

using namespace worldtest;

// The demo's definitions: creature 1 the marsh rat, items 1 the torch and 2 the coins.
constexpr uint16_t kRatTile = 7, kTorchTile = 12, kCoinsTile = 8;

// Runs the game's cell grid against real overlays, with objects made in two steps. Place creates
// an object, binds it to its definition and files it in the game's list, which changes nothing on
// the map. Show then asks the game for its tiles and adds it to the cell's stack. After that the
// tests take objects off by popping, by kind and slot, by node or through the list, and compare
// the stack with what Overlay reads from the overhead display.
class CellGridTest : public ::testing::Test, public GameDisplays {
 protected:
  CellGridTest() {
    std::filesystem::create_directories("DATA1");
    std::filesystem::copy_file(std::string(ORVEL_SCENARIO_DIR) + "/DATA1/objdefs.dat",
                               "DATA1/objdefs.dat");
    EXPECT_EQ(LoadCreateDefs(&game.creatureDefs, 1), 1);
    EXPECT_EQ(LoadCreateDefs(&game.itemDefs, 1), 1);
    game.creatures = std::make_unique<CCreatureObjList>();
    game.items = std::make_unique<CItemObjList>();
    game.creatures->Init(4);
    game.items->Init(4);
    // CreateQMap takes the grid's size from these two fields, so they are set before it is called.
    game.mapWidth = game.mapHeight = kMapSize;
    EXPECT_EQ(game.CreateQMap(), 1);
  }

  // A rat in creature slot 1, the torch and two piles of coins in item slots 1 to 3.
  void Place(uint16_t kind, uint16_t slot, uint16_t def, int x, int y) {
    // Both kinds share this base pointer, so the position is set in one place after the object is
    // in its list.
    CMapObject* object = nullptr;
    if (kind == kObjectCreature) {
      auto* creature = new CCreatureObj;
      creature->Bind(slot, game.creatureDefs->Get(def));
      game.creatures->Set(slot, creature);
      object = creature;
    } else {
      auto* item = new CItemObj;
      item->Bind(slot, game.itemDefs->Get(def));
      game.items->Set(slot, item);
      object = item;
    }
    object->x = int16_t(x);
    object->y = int16_t(y);
  }

  // Placed and shown as the object loaders do it.
  int Show(uint16_t kind, uint16_t slot) {
    // GetObjectTiles returns 0 for an empty slot, so the lookup below is dereferenced only for an
    // object that exists. A kind other than creature is looked up among the items.
    uint16_t ohTile = 0, fpTile = 0;
    if (!game.GetObjectTiles(&ohTile, &fpTile, kind, slot)) return 0;
    const CMapObject* object = kind == kObjectCreature
                                   ? static_cast<CMapObject*>(game.creatures->Get(slot))
                                   : static_cast<CMapObject*>(game.items->Get(slot));
    return game.AddCellObject(object->x, object->y, ohTile, fpTile, kind, slot);
  }

  uint16_t Overlay(int x, int y) const {
    uint16_t tile = 0;
    overhead.GetOverlay()->GetCell(&tile, x, y);
    return tile;
  }
};

// The stack on the cell is coins, then rat, so the overlay goes 8, 7, and back to 8 and 0 as the
// two are popped. A pop from the empty cell returns 0.
TEST_F(CellGridTest, TheTopObjectsTileIsShown) {
  Place(kObjectItem, 2, 2, 3, 4);
  Place(kObjectCreature, 1, 1, 3, 4);
  ASSERT_EQ(Show(kObjectItem, 2), 1);
  EXPECT_EQ(Overlay(3, 4), kCoinsTile);
  ASSERT_EQ(Show(kObjectCreature, 1), 1);
  EXPECT_EQ(Overlay(3, 4), kRatTile);
  EXPECT_EQ(game.GetTopNodeAt(3, 4, kObjectCreature, false)->objectId, 1);
  // The kind is matched against the top node alone: the coins under the rat are not found.
  EXPECT_EQ(game.GetTopNodeAt(3, 4, kObjectItem, false), nullptr);

  ASSERT_EQ(game.PopCellObject(3, 4), 1);
  EXPECT_EQ(Overlay(3, 4), kCoinsTile);
  ASSERT_EQ(game.PopCellObject(3, 4), 1);
  EXPECT_EQ(Overlay(3, 4), 0);
  EXPECT_EQ(game.PopCellObject(3, 4), 0);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(CellGridTest, RemovingAnObjectBelowTheTopLeavesTheTile) {
  Place(kObjectItem, 1, 1, 5, 5);
  Place(kObjectItem, 2, 2, 5, 5);
  Place(kObjectCreature, 1, 1, 5, 5);
  ASSERT_EQ(Show(kObjectItem, 1), 1);
  ASSERT_EQ(Show(kObjectItem, 2), 1);
  ASSERT_EQ(Show(kObjectCreature, 1), 1);
  ASSERT_EQ(Overlay(5, 5), kRatTile);
  // Any tile set by hand shows whether the cell was refreshed.
  ASSERT_EQ(game.SetOverlayTile(5, 5, kWall), 1);
  EXPECT_EQ(game.RemoveCellObject(5, 5, kObjectItem, 1), 1);  // the torch, at the bottom
  EXPECT_EQ(Overlay(5, 5), kWall);
  EXPECT_EQ(game.RemoveCellObject(5, 5, kObjectItem, 1), 0);
  // The rat was on top, so taking it off refreshes the cell and the coins' tile replaces the wall
  // set by hand.
  EXPECT_EQ(game.RemoveCellObject(5, 5, kObjectCreature, 1), 1);
  EXPECT_EQ(Overlay(5, 5), kCoinsTile);
  // Kind 0 accepts a top node of whatever kind.
  const CQNode* coins = game.GetTopNodeAt(5, 5, 0, false);
  EXPECT_EQ(game.RemoveCellNode(5, 5, coins), 1);
  EXPECT_EQ(Overlay(5, 5), 0);
  EXPECT_EQ(game.RemoveCellNode(5, 5, coins), 0);
}

// The last argument of RemoveMapObject chooses between the two: false takes the object off the
// grid and sets stateOff, true also empties its slot in the list.
TEST_F(CellGridTest, AMapObjectIsHiddenOrRemoved) {
  Place(kObjectItem, 2, 2, 1, 1);
  Place(kObjectCreature, 1, 1, 1, 1);
  Place(kObjectItem, 3, 2, 2, 1);
  ASSERT_EQ(Show(kObjectItem, 2), 1);
  ASSERT_EQ(Show(kObjectCreature, 1), 1);
  ASSERT_EQ(Show(kObjectItem, 3), 1);

  // Hidden: off the map, still in its list.
  EXPECT_EQ(game.RemoveMapObject(kObjectCreature, 1, false), 1);
  ASSERT_NE(game.creatures->Get(1), nullptr);
  EXPECT_EQ(game.creatures->Get(1)->stateOff, 1);
  EXPECT_EQ(game.GetTopNodeAt(1, 1, 0, false)->kind, kObjectItem);
  EXPECT_EQ(Overlay(1, 1), kCoinsTile);

  // Removed: its slot and its cell emptied, the object freed (ASan).
  EXPECT_EQ(game.RemoveMapObject(kObjectItem, 3, true), 1);
  EXPECT_EQ(game.items->Get(3), nullptr);
  EXPECT_EQ(game.qmap->IsCellEmpty(2, 1), 1);
  EXPECT_EQ(Overlay(2, 1), 0);

  // Refused without a message: slot 3 is already empty, slot 9 lies beyond the four slots of the
  // list, and kind 7 is not known.
  EXPECT_EQ(game.RemoveMapObject(kObjectItem, 3, true), 0);
  EXPECT_EQ(game.RemoveMapObject(kObjectItem, 9, false), 0);
  EXPECT_EQ(game.RemoveMapObject(kObjectVehicle, 1, true), 0);  // the game has no vehicles
  EXPECT_EQ(game.RemoveMapObject(7, 1, true), 0);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(CellGridTest, TheTileOfTheDisplayModeIsShown) {
  Place(kObjectItem, 1, 1, 4, 4);
  CItemDef* torch = game.itemDefs->Get(1);
  // vtile is the tile for the first person display; the overhead tile of the torch stays 12.
  torch->vtile = kWall;
  ASSERT_EQ(Show(kObjectItem, 1), 1);
  game.displayMode = kDisplayFirstPerson;
  // The refresh follows the display mode set just before and reads the tile from the definition
  // again, which is why the later change of vtile shows without placing the torch anew.
  ASSERT_EQ(game.UpdateCellOverlay(4, 4), 1);
  uint16_t tile = 0;
  firstPerson.GetOverlay()->GetCell(&tile, 4, 4);
  EXPECT_EQ(tile, kWall);
  EXPECT_EQ(game.GetObjectDisplayTile(&tile, kObjectItem, 1), 1);
  EXPECT_EQ(tile, kWall);
  // A CLEAR tile is not drawn over the map.
  torch->vtile = kGlass;
  ASSERT_EQ(game.UpdateCellOverlay(4, 4), 1);
  // The variable still holds the wall from the check above, so the 0 has to come from the overlay.
  firstPerson.GetOverlay()->GetCell(&tile, 4, 4);
  EXPECT_EQ(tile, 0);
  game.displayMode = 1;
  EXPECT_EQ(game.GetObjectDisplayTile(&tile, kObjectItem, 1), 1);
  EXPECT_EQ(tile, kTorchTile);
}

TEST_F(CellGridTest, ObjectTilesComeFromTheDefinition) {
  Place(kObjectCreature, 1, 1, 0, 0);
  // 55 is a marker: a call that writes sets it to something else, even if only to 0, as for the
  // rat's first person tile.
  uint16_t ohTile = 55, fpTile = 55;
  EXPECT_EQ(game.GetObjectTiles(&ohTile, &fpTile, kObjectCreature, 1), 1);
  EXPECT_EQ(ohTile, kRatTile);
  EXPECT_EQ(fpTile, 0);
  // Missing objects write nothing.
  ohTile = fpTile = 55;
  EXPECT_EQ(game.GetObjectTiles(&ohTile, &fpTile, kObjectCreature, 2), 0);
  EXPECT_EQ(game.GetObjectTiles(&ohTile, &fpTile, kObjectCreature, 0), 0);
  EXPECT_EQ(game.GetObjectTiles(&ohTile, &fpTile, kObjectLocation, 1), 0);
  // An object that has lost its definition counts as missing, though its slot is filled.
  game.creatures->Get(1)->def = nullptr;
  EXPECT_EQ(game.GetObjectTiles(&ohTile, &fpTile, kObjectCreature, 1), 0);
  EXPECT_EQ(ohTile, 55);
  // Another kind has no tiles.
  EXPECT_EQ(game.GetObjectTiles(&ohTile, &fpTile, 9, 1), 1);
  EXPECT_EQ(ohTile + fpTile, 0);
  uint16_t tile = 55;
  // Unlike GetObjectTiles, this call clears its output when it fails: 55 becomes 0.
  EXPECT_EQ(game.GetObjectDisplayTile(&tile, kObjectCreature, 1), 0);
  EXPECT_EQ(tile, 0);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(CellGridTest, AnObjectWhoseTilesAreMissingLeavesTheCellUnrefreshed) {
  Place(kObjectItem, 1, 1, 6, 6);
  Place(kObjectCreature, 1, 1, 6, 6);
  ASSERT_EQ(Show(kObjectItem, 1), 1);
  ASSERT_EQ(Show(kObjectCreature, 1), 1);
  game.items->Get(1)->def = nullptr;
  // With the rat gone the torch would be on top, but without a definition it has no tile to show.
  // The call returns 0 and the overlay keeps the rat's tile.
  EXPECT_EQ(game.RemoveCellObject(6, 6, kObjectCreature, 1), 0);
  EXPECT_EQ(Overlay(6, 6), kRatTile);
}

TEST_F(CellGridTest, TopNodesWithWrapGoThroughTheBorders) {
  Place(kObjectItem, 1, 1, 0, 0);
  ASSERT_EQ(Show(kObjectItem, 1), 1);
  EXPECT_NE(game.GetTopNodeAt(0, 0, 0, true), nullptr);
  // Columns run from 0 to kMapSize - 1, so this is the first one past the east edge.
  EXPECT_EQ(game.GetTopNodeAt(kMapSize, 0, 0, true), nullptr);  // no border east
  auto* wrap = new CMapBorder;
  wrap->fillMode = kBorderFillWrap;
  map->SetBorder(kSideE, wrap);
  EXPECT_EQ(game.GetTopNodeAt(kMapSize, 0, 0, false), nullptr);
  // Both the wrap border and the flag are needed. The column past the edge then becomes column 0,
  // and the very same node is returned.
  EXPECT_EQ(game.GetTopNodeAt(kMapSize, 0, 0, true), game.GetTopNodeAt(0, 0, 0, false));
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(CellGridTest, ANewGridReplacesTheOld) {
  Place(kObjectItem, 1, 1, 0, 0);
  ASSERT_EQ(Show(kObjectItem, 1), 1);
  // Unequal sides would reveal a swap of width and height.
  game.mapWidth = 30;
  game.mapHeight = 2;
  ASSERT_EQ(game.CreateQMap(), 1);
  int16_t width = 0, height = 0;
  game.qmap->GetSize(&width, &height);
  EXPECT_EQ(width, 30);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(game.qmap->IsCellEmpty(0, 0), 1);
  // A map of no size has no grid.
  game.mapWidth = 0;
  // The failed call also drops the old grid, so the calls below must cope with a null qmap: they
  // return 0 or null.
  EXPECT_EQ(game.CreateQMap(), 0);
  EXPECT_EQ(game.qmap, nullptr);
  EXPECT_EQ(game.AddCellObject(0, 0, kTorchTile, 0, kObjectItem, 1), 0);
  EXPECT_EQ(game.PopCellObject(0, 0), 0);
  EXPECT_EQ(game.GetTopNodeAt(0, 0, 0, false), nullptr);
}

TEST_F(CellGridTest, TheGameFreesItsGridAndTriggers) {
  dir.Write("DATA1/triglist4.dat",
            "LIST: 2\nZLIST: 1\nT: 1\nP: 1 1\nSCRIPT: 1\n10 Message \"hi\"\nEND\nZONE: ALL\n");
  // Loading fills two places: the trigger with a position has its ID marked in the grid at 1 1,
  // while the one for all zones goes into the separate zone list.
  game.triggers = LoadTriggerListByID(1, 4, game.qmap.get(), &game.zoneTriggers);
  ASSERT_NE(game.triggers, nullptr);
  ASSERT_NE(game.zoneTriggers, nullptr);
  EXPECT_EQ(game.qmap->GetTriggerID(1, 1), 1);
  // The game's destructor frees all three (ASan).
}

}  // namespace
