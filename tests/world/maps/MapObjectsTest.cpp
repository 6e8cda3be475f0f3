// Placed creatures, locations, vehicles and items of the current map: bound to their
// definitions, shown on their cells and found again by cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapObjectsGame.h"
#include "data/items/IContainer.h"
#include "data/maps/TriggerList.h"
#include "display/Tile.h"

namespace {

using namespace worldtest;

// Puts objects straight into the lists of a game, runs the Apply method of each list and checks
// the definition bound, the top node and overlay tile of the cell, and the errors printed. Binding
// comes before showing: an object whose definition is missing gets no node, while one loaded
// switched off is bound and merely not shown. Lists, map and captured output belong to the
// fixture, so later steps of a test build on earlier ones until CreateQMap empties the cells.
// Further tests cover making objects, finding them by cell and what blocks a cell.
class MapObjectsTest : public ::testing::Test, public MapObjectsGame {};

TEST_F(MapObjectsTest, CreaturesAreBoundAndShown) {
  // Eight slots for the eight rows below. The row number serves as slot and as x in row 1 of the
  // map, so no two creatures share a cell.
  game.creatures->Init(8);
  const struct {
    const char* what;
    uint16_t def;
    uint8_t aiState, stateFlags, stateOff;
    uint16_t npc;
    // After the list is applied:
    bool bound;
    uint8_t attackTargets, stateFlagsAfter;
    uint16_t tile;
    bool node;
    uint8_t mark;
  } cases[] = {
      {"TEMPDEF", kRat, 0, kStateTempDef, 0, 0, false, 0, kStateTempDef, 0, false, 0},
      {"hostile", kRat, aistate::HOSTILE, 0, 0, 0, true, kAttacksPCs, 0, kHero, true, 0},
      {"wandering", kRat, aistate::WANDER, 0, 0, 0, true, 0, 0, kHero, true, 0},
      {"the NPC's behaviour", kRat, 0, 0, 0, kWanderer, true, 0, 0, kHero, true, 0},
      {"a CLEAR tile", kGhost, 0, 0, 0, 0, true, 0, kStateNoVisibleTile, 0, true, 0},
      {"MOVEEFFECT", kWisp, 0, 0, 0, 0, true, 0, 0, kHero, true, 1},
      {"switched off", kRat, 0, 0, 1, 0, true, kAttacksPCs, 0, 0, false, 0},
      {"no definition", 4, 0, 0, 0, 0, false, 0, 0, 0, false, 0},
  };
  int slot = 0;
  for (const auto& c : cases) {
    ++slot;
    CCreatureObj* creature = Put(game.creatures, slot, c.def, slot, 1);
    creature->aiState = c.aiState;
    creature->stateFlags = c.stateFlags;
    creature->stateOff = c.stateOff;
    creature->npcId = c.npc;
  }
  EXPECT_EQ(game.ApplyCreatureList(), 1);
  // Only the last row is reported; a TEMPDEF creature is passed over without a message.
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (ApplyCreatureList): Could not get definition 4"});
  slot = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CCreatureObj* creature = game.creatures->Get(++slot);
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(creature->def != nullptr, c.bound);
    // Applying the list switches a TEMPDEF creature off, whereas one without a definition keeps
    // the stateOff it was loaded with.
    EXPECT_EQ(creature->stateOff, c.stateOff || c.stateFlags == kStateTempDef);
    EXPECT_EQ(creature->attackTargets, c.attackTargets);
    EXPECT_EQ(creature->stateFlags, c.stateFlagsAfter);
    EXPECT_EQ(Overlay(slot, 1), c.tile);
    // Node and overlay tile are checked apart, because a creature with a CLEAR tile is on its
    // cell's stack although the overlay there stays 0.
    EXPECT_EQ(Top(slot, 1), c.node ? Node(kObjectCreature, slot) : Node(0, 0));
    if (c.node) {
      EXPECT_EQ(game.qmap->GetTopNode(slot, 1, 0)->mark, c.mark);
      EXPECT_EQ(creature->id, slot);
    }
  }
  // Row 4 was loaded with state 0, so WANDER can only have come from its NPC definition.
  EXPECT_EQ(game.creatures->Get(4)->aiState, aistate::WANDER);
  EXPECT_EQ(game.creatures->Get(4)->npc, game.npcDefs->Get(kWanderer));
  EXPECT_EQ(game.creatures->Get(5)->hp, 3);  // the definition's
}

TEST_F(MapObjectsTest, ACreatureWhoseNPCIsMissingIsNotShown) {
  CCreatureObj* creature = Put(game.creatures, 1, kRat, 2, 2);
  creature->npcId = 2;
  EXPECT_EQ(game.ApplyCreatureList(), 1);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (ApplyNPCDef): Could not get definition 2"});
  // The rat's own definition exists, but a creature whose NPC cannot be resolved ends without
  // either and gets no node.
  EXPECT_EQ(creature->def, nullptr);
  EXPECT_EQ(Top(2, 2), (Node{0, 0}));
  // Without definitions nothing is applied at all.
  game.creatureDefs.reset();
  EXPECT_EQ(game.ApplyCreatureList(), 1);
  // Still one line in all: the second call returned 1 and printed nothing.
  EXPECT_EQ(cap.Lines().size(), 1u);
}

TEST_F(MapObjectsTest, ObjectsOffTheMapAreReportedByTheirList) {
  Put(game.creatures, 1, kRat, -1, 2);
  // The map is 21 cells wide and high, so 0 to 20 are valid. The four objects leave it over four
  // different edges, and each message names the slot and the position as loaded.
  Put(game.locations, 2, kDoor, 2, kMapSize);
  Put(game.vehicles, 3, kBoat, kMapSize, 0);
  Put(game.items, 4, kCoins, 0, -5);
  game.ApplyCreatureList();
  game.ApplyLocationList();
  game.ApplyVehicleList();
  game.ApplyItemList();
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (ApplyCreatureList): Could not add game object 1 to overlay "
                             "map at -1,2",
                             "ERROR (ApplyLocationList): Could not add game object 2 to overlay "
                             "map at 2,21",
                             "ERROR (ApplyVehicleList): Could not add game object 3 to overlay "
                             "map at 21,0",
                             "ERROR (ApplyItemList): Could not add game object 4 to overlay map "
                             "at 0,-5",
                         }));
}

TEST_F(MapObjectsTest, LocationsCarryTheirDefinitionsNodeMark) {
  // A CLEAR tile leaves the overlay at 0, so only the node and its mark can show that the door was
  // placed.
  game.locationDefs->Get(kDoor)->tile = kGlass;
  Put(game.locations, 1, kDoor, 4, 4);
  Put(game.locations, 2, kDoor, 5, 4)->stateOff = 1;
  Put(game.locations, 4, 2, 6, 4);
  EXPECT_EQ(game.ApplyLocationList(), 1);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (ApplyLocationList): Could not get definition 2"});
  EXPECT_EQ(game.GetLocationAt(4, 4, false), game.locations->Get(1));
  EXPECT_EQ(game.qmap->GetTopNode(4, 4, 0)->mark, kDoorMark);
  EXPECT_EQ(Overlay(4, 4), 0);  // CLEAR
  // Switched off, the second door is still bound to its definition, so it can be shown later
  // without another lookup.
  EXPECT_EQ(game.locations->Get(2)->def, game.locationDefs->Get(kDoor));
  EXPECT_EQ(Top(5, 4), (Node{0, 0}));
  EXPECT_EQ(Top(6, 4), (Node{0, 0}));
}

TEST_F(MapObjectsTest, VehiclesWithoutHullPointsTakeTheDefinitions) {
  Put(game.vehicles, 1, kBoat, 3, 3);
  // Hull points of 0 count as not set and are filled from the definition; any such value as 12
  // stays, which keeps a damaged vehicle damaged when its map is loaded.
  Put(game.vehicles, 2, kBoat, 4, 3)->hp = 12;
  Put(game.vehicles, 3, kBoat, 5, 3)->stateOff = 1;
  Put(game.vehicles, 4, 2, 6, 3);
  EXPECT_EQ(game.ApplyVehicleList(), 1);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (ApplyVehicleList): Could not get definition 2"});
  EXPECT_EQ(game.vehicles->Get(1)->hp, kBoatHP);
  EXPECT_EQ(game.vehicles->Get(2)->hp, 12);
  EXPECT_EQ(game.GetVehicleAt(3, 3, false), game.vehicles->Get(1));
  EXPECT_EQ(Overlay(3, 3), kHero);
  EXPECT_EQ(game.vehicles->Get(3)->def, game.vehicleDefs->Get(kBoat));
  EXPECT_EQ(Top(5, 3), (Node{0, 0}));
  EXPECT_EQ(Top(6, 3), (Node{0, 0}));
}

TEST_F(MapObjectsTest, ItemsKeepWhatTheyWereLoadedWith) {
  CItemObj* torch = Put(game.items, 1, kTorch, 2, 6);
  torch->itemFlags = kItemObjSecCheck;
  Put(game.items, 2, kCoins, 3, 6)->stateOff = 1;
  Put(game.items, 3, 9, 4, 6);
  EXPECT_EQ(game.ApplyItemList(), 1);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (ApplyItemList): Could not get definition 9"});
  EXPECT_EQ(torch->def, game.itemDefs->Get(kTorch));
  // Applying the list only links the definition. An item made new, as CreateApplyItem does it,
  // gets kTorchCharges instead, so a used torch is not refilled by loading its map.
  EXPECT_EQ(torch->charges, 0);  // not bound: the charges stay as loaded
  EXPECT_EQ(torch->itemFlags, kItemObjSecCheck);
  EXPECT_EQ(game.GetItemAt(2, 6, false), torch);
  EXPECT_EQ(Overlay(2, 6), kWall);
  EXPECT_EQ(game.items->Get(2)->def, game.itemDefs->Get(kCoins));
  EXPECT_EQ(Top(3, 6), (Node{0, 0}));
}

TEST_F(MapObjectsTest, AVehicleItemNeedsItsVehiclesDefinition) {
  CItemObj* carried = Put(game.items, 1, kBoatItem, 2, 7);
  carried->vehicle = std::make_unique<CVehicleObj>();
  carried->vehicle->defId = kBoat;
  CItemObj* lost = Put(game.items, 2, kBoatItem, 3, 7);
  lost->vehicle = std::make_unique<CVehicleObj>();
  // No vehicle has definition 2, so this item is not shown, although its own definition is found.
  // The third item, which holds no vehicle at all, is shown.
  lost->vehicle->defId = 2;
  Put(game.items, 3, kBoatItem, 4, 7);  // holds no vehicle
  EXPECT_EQ(game.ApplyItemList(), 1);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR (ApplyItemList, item 2): Could not "
                                                  "apply vehicle item - no definition for 2"});
  EXPECT_EQ(carried->vehicle->def, game.vehicleDefs->Get(kBoat));
  EXPECT_EQ(carried->vehicle->hp, 0);  // not bound either
  EXPECT_EQ(Top(2, 7), (Node{kObjectItem, 1}));
  EXPECT_EQ(Top(3, 7), (Node{0, 0}));
  EXPECT_EQ(Top(4, 7), (Node{kObjectItem, 3}));

  // A new object map drops the nodes of the first pass; otherwise the empty cell expected at the
  // end would prove nothing.
  game.CreateQMap();
  game.vehicleDefs.reset();
  game.ApplyItemList();
  const std::vector<std::string> lines = cap.Lines();
  // One line is left from the first pass, and items 1 and 2 add one each. Item 3 holds no vehicle
  // and needs no vehicle definitions.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "ERROR (ApplyItemList): Could not apply vehicle - no definitions");
  EXPECT_EQ(lines[2], lines[1]);
  EXPECT_EQ(Top(2, 7), (Node{0, 0}));
}

// Entries of a held container, in list order.
CItemObj* AddEntry(CIContainer& container, uint16_t id, uint16_t def, int32_t count) {
  auto* entry = new CItemObj;
  entry->id = id;
  entry->defId = def;
  entry->count = count;
  // Adding behind the tail keeps the entries in the order of the calls, which lets a test put a
  // bad entry between two good ones.
  container.contents->AddPos(entry, container.contents->GetTail());
  return entry;
}

TEST_F(MapObjectsTest, HeldContainersAreBoundBeforeTheirHolderIsShown) {
  CItemObj* chest = Put(game.items, 1, kChest, 2, 8);
  chest->contents.reset(new CIContainer);
  ASSERT_EQ(chest->contents->Init(), 1);
  CItemObj* torch = AddEntry(*chest->contents, 1, kTorch, 1);
  // Definition 9 does not exist. The entry stands in the middle so that the torch before it and
  // the coins after it show that binding goes on past a failure, and the chest is still shown.
  AddEntry(*chest->contents, 2, 9, 1);
  CItemObj* coins = AddEntry(*chest->contents, 3, kCoins, 25);
  CItemObj* broken = Put(game.items, 2, kChest, 3, 8);
  // Without Init the container has no list of contents, which keeps its holder off the map, unlike
  // a single entry that cannot be bound.
  broken->contents.reset(new CIContainer);  // never made its list
  CVehicleObj* boat = Put(game.vehicles, 1, kBoat, 4, 8);
  boat->cargo.reset(new CIContainer);
  ASSERT_EQ(boat->cargo->Init(), 1);
  CItemObj* cargo = AddEntry(*boat->cargo, 1, kCoins, 5);
  CVehicleObj* leaky = Put(game.vehicles, 2, kBoat, 5, 8);
  leaky->cargo.reset(new CIContainer);

  game.ApplyItemList();
  game.ApplyVehicleList();
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{
                "ERROR (InitLLInv, item 1): Could not apply item - no definition for 9",
                "ERROR (ApplyItemList, item 2): Container object missing item list",
                "ERROR (ApplyVehicleList, item 2): Container object missing item list"}));
  EXPECT_EQ(torch->def, game.itemDefs->Get(kTorch));
  // Entries of a container get their full charges here, unlike an item lying on the map, while the
  // loaded count of 25 coins is kept.
  EXPECT_EQ(torch->charges, kTorchCharges);
  EXPECT_EQ(coins->def, game.itemDefs->Get(kCoins));
  EXPECT_EQ(coins->count, 25);
  EXPECT_EQ(cargo->def, game.itemDefs->Get(kCoins));
  EXPECT_EQ(Top(2, 8), (Node{kObjectItem, 1}));
  EXPECT_EQ(Top(3, 8), (Node{0, 0}));
  EXPECT_EQ(Top(4, 8), (Node{kObjectVehicle, 1}));
  EXPECT_EQ(Top(5, 8), (Node{0, 0}));
}

TEST_F(MapObjectsTest, CargoIsBoundOnlyForAVehicleThatCarriesIt) {
  game.vehicleDefs->Get(kBoat)->cargoCapacity = 0;
  CVehicleObj* boat = Put(game.vehicles, 1, kBoat, 4, 8);
  boat->cargo.reset(new CIContainer);
  ASSERT_EQ(boat->cargo->Init(), 1);
  // Definition 9 does not exist, so an attempt to bind this entry would print an error. The empty
  // output shows that the cargo of a vehicle without capacity is left alone.
  CItemObj* cargo = AddEntry(*boat->cargo, 1, 9, 5);
  game.ApplyVehicleList();
  EXPECT_EQ(cap.Text(), "");
  EXPECT_EQ(cargo->def, nullptr);
  EXPECT_EQ(Top(4, 8), (Node{kObjectVehicle, 1}));
  // Without item definitions the contents cannot be bound and the holder is not shown.
  game.vehicleDefs->Get(kBoat)->cargoCapacity = 10;
  game.itemDefs.reset();
  // The first pass put the boat on this cell; with a new object map, the empty cell at the end
  // comes from the second pass.
  game.CreateQMap();
  game.ApplyVehicleList();
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"ERROR (InitLLInv): Missing parameter (item definition list)",
                                      "ERROR (ApplyVehicleList, item 1): Could not init container "
                                      "item"}));
  EXPECT_EQ(Top(4, 8), (Node{0, 0}));
}

TEST_F(MapObjectsTest, ItemsMadeOnTheMapTakeTheFirstFreeSlot) {
  Put(game.items, 1, kCoins, 0, 0);
  // Slots 1 and 3 are taken, so the torch gets the gap at 2 and the coins made afterwards get 4.
  Put(game.items, 3, kCoins, 0, 0);
  CItemObj* torch = game.CreateApplyItem(kTorch, 6, 7);
  ASSERT_NE(torch, nullptr);
  EXPECT_EQ(game.items->Get(2), torch);
  EXPECT_EQ(torch->id, 2);
  EXPECT_EQ(torch->charges, kTorchCharges);
  EXPECT_EQ(Top(6, 7), (Node{kObjectItem, 2}));
  EXPECT_EQ(Overlay(6, 7), kWall);

  // CreateGroundItem is given no position: the item appears on the party's cell.
  game.pcX = 8;
  game.pcY = 9;
  ASSERT_EQ(game.CreateGroundItem(kCoins, 150), 1);
  EXPECT_EQ(game.GetItemAt(8, 9, false)->count, 150);
  EXPECT_EQ(game.items->Get(4), game.GetItemAt(8, 9, false));
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(MapObjectsTest, AnItemThatCannotBeMadeLeavesNoTrace) {
  const struct {
    const char* what;
    int listSize;  // 0: no list; every slot taken
    uint16_t def;
    int x;
    std::vector<std::string> lines;
  } cases[] = {
      {"a full list", 256, kCoins, 2, {"ERROR (CreateApplyItem): Could not add item to list"}},
      {"no list", 0, kCoins, 2, {"ERROR (CreateApplyItem): Undefined item list"}},
      {"no definition", 4, 9, 2, {"ERROR (SetUpItem): Could not get definition 9"}},
      {"off the map", 4, kCoins, -3, {"ERROR (CreateApplyItem): Could not push item to map"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A capture of its own for each case, so that the lines compared hold nothing from the cases
    // before.
    testsupport::PrintCapture lines;
    game.items.reset();
    if (c.listSize) {
      game.items = std::make_unique<CItemObjList>();
      ASSERT_EQ(game.items->Init(c.listSize), 1);
      if (c.listSize == 256)
        for (int slot = 1; slot <= 256; ++slot) Put(game.items, slot, kTorch, 0, 0);
    }
    EXPECT_EQ(game.CreateApplyItem(c.def, c.x, 2), nullptr);
    EXPECT_EQ(lines.Lines(), c.lines);
    EXPECT_EQ(Top(2, 2), (Node{0, 0}));
    if (game.items) {
      EXPECT_EQ(game.items->GetSize(), c.listSize);  // the list never grows
      // When the definition is missing or the cell is off the map, the list has free slots, yet
      // none may stay taken after the failure.
      EXPECT_EQ(game.items->CountUsed(), c.listSize == 256 ? 256 : 0);
    }
  }
  // The list left by the last case has room, so the failures from here on come from the
  // definitions alone.
  EXPECT_EQ(game.CreateGroundItem(9, 1), 0);
  game.itemDefs.reset();
  EXPECT_EQ(game.CreateItem(kCoins), nullptr);
  EXPECT_TRUE(cap.HasLine("ERROR (SetUpItem): Undefined item definition list"));
}

TEST_F(MapObjectsTest, ItemsAndVehiclesMadeForNoList) {
  std::unique_ptr<CItemObj> torch = game.CreateItem(kTorch);
  ASSERT_NE(torch, nullptr);
  EXPECT_EQ(torch->def, game.itemDefs->Get(kTorch));
  // An id is the number of a slot; an object that was put into no list keeps 0 and belongs to the
  // caller through the returned pointer.
  EXPECT_EQ(torch->id, 0);
  EXPECT_EQ(torch->charges, kTorchCharges);
  std::unique_ptr<CVehicleObj> boat = game.CreateVehicle(kBoat);
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(boat->def, game.vehicleDefs->Get(kBoat));
  EXPECT_EQ(boat->id, 0);
  EXPECT_EQ(boat->hp, kBoatHP);
  EXPECT_EQ(game.items->CountUsed() + game.vehicles->CountUsed(), 0);
  EXPECT_EQ(cap.Text(), "");

  EXPECT_EQ(game.CreateVehicle(2), nullptr);
  game.vehicleDefs.reset();
  EXPECT_EQ(game.CreateVehicle(kBoat), nullptr);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"ERROR (SetUpVehicle): Could not get definition 2",
                                      "ERROR (SetUpVehicle): Undefined vehicle definition list"}));
}

TEST_F(MapObjectsTest, ATopNodeOfAnotherKindHidesWhatLiesBelow) {
  Put(game.creatures, 1, kRat, 5, 5);
  Put(game.items, 1, kCoins, 5, 5);
  // Items are applied after creatures, so the coins lie on top of the rat.
  game.ApplyCreatureList();
  game.ApplyItemList();
  EXPECT_EQ(game.GetCreatureAt(5, 5, false), nullptr);
  EXPECT_EQ(game.GetItemAt(5, 5, false), game.items->Get(1));
  // GetCreatureAt gives nothing when the top node is an item's, but GetNodeCreature, handed that
  // same node, still gives the rat.
  EXPECT_EQ(game.GetNodeCreature(game.qmap->GetTopNode(5, 5, 0)), game.creatures->Get(1));
  // Popping takes away only the coins' node, and the rat becomes the top object again.
  ASSERT_EQ(game.PopCellObject(5, 5), 1);
  EXPECT_EQ(game.GetCreatureAt(5, 5, false), game.creatures->Get(1));
  EXPECT_EQ(game.GetItemAt(5, 5, false), nullptr);
  EXPECT_EQ(game.GetNodeItem(nullptr), nullptr);
  EXPECT_EQ(game.GetNodeVehicle(nullptr), nullptr);
  EXPECT_EQ(game.GetNodeLocation(nullptr), nullptr);
}

TEST_F(MapObjectsTest, LookupsWithWrapCrossOnlyAWrappingBorder) {
  auto* wrap = new CMapBorder;
  wrap->fillMode = kBorderFillWrap;
  map->SetBorder(kSideE, wrap);
  auto* fill = new CMapBorder;
  fill->fillMode = kBorderFillTile;
  fill->fillTile = kWall;
  map->SetBorder(kSideW, fill);
  Put(game.items, 1, kCoins, 0, 4);
  // At x 20 this item lies just where -1 would lead if the west border wrapped. The lookup at -1
  // must therefore fail because of the border's fill mode, not because the cell is empty.
  Put(game.items, 2, kCoins, kMapSize - 1, 6);
  Put(game.locations, 1, kDoor, 0, 8);
  Put(game.vehicles, 1, kBoat, 0, 9);
  Put(game.creatures, 1, kRat, 0, 10);
  game.ApplyItemList();
  game.ApplyLocationList();
  game.ApplyVehicleList();
  game.ApplyCreatureList();
  // One step past the last column, x 21 wraps to 0. The same lookup without wrap finds nothing.
  EXPECT_EQ(game.GetItemAt(kMapSize, 4, true), game.items->Get(1));
  EXPECT_EQ(game.GetItemAt(kMapSize, 4, false), nullptr);
  EXPECT_EQ(game.GetItemAt(-1, 6, true), nullptr);
  EXPECT_EQ(game.GetLocationAt(kMapSize, 8, true), game.locations->Get(1));
  EXPECT_EQ(game.GetVehicleAt(kMapSize, 9, true), game.vehicles->Get(1));
  EXPECT_EQ(game.GetCreatureAt(kMapSize, 10, true), game.creatures->Get(1));
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(MapObjectsTest, HiddenObjectsAreShownAgain) {
  Put(game.creatures, 1, kWisp, 1, 2);
  Put(game.locations, 1, kDoor, 2, 2);
  Put(game.vehicles, 1, kBoat, 3, 2);
  Put(game.items, 1, kTorch, 4, 2);
  game.ApplyCreatureList();
  game.ApplyLocationList();
  game.ApplyVehicleList();
  game.ApplyItemList();
  const struct {
    uint16_t kind;
    int x;
    uint16_t tile;
    uint8_t mark;
  } cases[] = {{kObjectCreature, 1, kHero, 1},
               {kObjectLocation, 2, kWall, kDoorMark},
               {kObjectVehicle, 3, kHero, 0},
               {kObjectItem, 4, kWall, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Removal takes the node off the cell but leaves the object in its list, from where ShowObject
    // puts it back with the same tile and mark.
    ASSERT_EQ(game.RemoveMapObject(c.kind, 1, false), 1);
    ASSERT_EQ(Top(c.x, 2), (Node{0, 0}));
    EXPECT_EQ(game.ShowObject(c.kind, 1), 1);
    EXPECT_EQ(Top(c.x, 2), (Node{c.kind, 1}));
    EXPECT_EQ(game.qmap->GetTopNode(c.x, 2, 0)->mark, c.mark);
    EXPECT_EQ(Overlay(c.x, 2), c.tile);
    // Slot 2 of every list is empty, and showing an object that does not exist returns 0.
    EXPECT_EQ(game.ShowObject(c.kind, 2), 0);
  }
  EXPECT_EQ(game.items->Get(1)->stateOff, 0);
  // A kind that is none of the four is no failure: the call returns 1.
  EXPECT_EQ(game.ShowObject(7, 1), 1);
  // Without a definition nothing can be shown.
  game.items->Get(1)->def = nullptr;
  EXPECT_EQ(game.ShowObject(kObjectItem, 1), 0);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(MapObjectsTest, TheTopObjectBlocksByItsTilesTerrain) {
  Put(game.creatures, 1, kRat, 1, 3);  // hero tile: UNBLOCKED
  Put(game.items, 1, kTorch, 2, 3);    // wall tile: BLOCKED
  Put(game.items, 2, kCoins, 3, 3);
  // With tile 0 the coins have no terrain to judge by: they block only a mover of class EMPTY.
  game.itemDefs->Get(kCoins)->tile = 0;
  game.ApplyCreatureList();
  game.ApplyItemList();
  // A terrain of 99 in a row means the call left the variable untouched. That happens when the
  // answer is settled without a tile: on an empty cell, when creatures block as such, for a mover
  // of class EMPTY and for an item without a tile. A mover of class ALL passes even the BLOCKED
  // tile, whose terrain is reported all the same.
  const struct {
    const char* what;
    int x;
    uint16_t moveClass;
    bool creaturesBlock;
    int blocked;
    uint8_t empty;
    uint16_t terrain;
  } cases[] = {
      {"an empty cell", 4, 5, true, 0, 1, 99},
      {"a creature that blocks", 1, 5, true, 1, 0, 99},
      {"a creature by its tile", 1, 5, false, 0, 0, kTerrainUnblocked},
      {"an item on EMPTY", 3, kTerrainEmpty, false, 1, 0, 99},
      {"an item by its tile", 2, 5, false, 1, 0, kTerrainBlocked},
      {"an item for ALL", 2, kTerrainAll, false, 0, 0, kTerrainBlocked},
      {"an item without a tile", 3, 5, false, 0, 0, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // No row expects 7, so the flag must be written on every path, unlike the terrain.
    uint8_t empty = 7;
    uint16_t terrain = 99;
    EXPECT_EQ(game.IsCellObjectBlocking(&empty, c.x, 3, c.moveClass, c.creaturesBlock, &terrain),
              c.blocked);
    EXPECT_EQ(empty, c.empty);
    EXPECT_EQ(terrain, c.terrain);
  }
  // In first person the first-person tile counts: the rat's is floor, the torch's a wall.
  game.displayMode = kDisplayFirstPerson;
  // Overhead, the torch blocked this cell with its wall tile; with a floor as its first-person
  // tile the same mover now passes.
  game.itemDefs->Get(kTorch)->vtile = kFloor;
  uint8_t empty = 0;
  EXPECT_EQ(game.IsCellObjectBlocking(&empty, 2, 3, 5, false), 0);
}

TEST_F(MapObjectsTest, ATriggerBlocksByItsCreatureTerrain) {
  EXPECT_EQ(game.IsTriggerBlocking(1, 1, 5), 0);  // no trigger list
  game.triggers = std::make_unique<CTriggerList>();
  ASSERT_EQ(game.triggers->Init(2, 0), 1);
  auto* water = new CTrigger;
  water->creatureTerrain = kTerrainWater;
  ASSERT_EQ(game.triggers->AppendIDSlot(1, water), 1);
  ASSERT_EQ(game.triggers->AppendIDSlot(2, new CTrigger), 1);
  // Ids 1 to 3 go to the cells with x 1 to 3 in row 1. The list holds only triggers 1 and 2, so
  // the third id leads nowhere, and x 4 gets none.
  ASSERT_EQ(game.qmap->SetTriggerID(1, 1, 1, -1, -1), 1);
  ASSERT_EQ(game.qmap->SetTriggerID(2, 2, 1, -1, -1), 1);
  ASSERT_EQ(game.qmap->SetTriggerID(3, 3, 1, -1, -1), 1);
  // A trigger with a creature terrain lets through only movers of that terrain: land is stopped at
  // the water trigger, water is not.
  EXPECT_EQ(game.IsTriggerBlocking(1, 1, kTerrainLand), 1);
  EXPECT_EQ(game.IsTriggerBlocking(1, 1, kTerrainWater), 0);
  EXPECT_EQ(game.IsTriggerBlocking(2, 1, kTerrainLand), 0);  // no creature terrain
  EXPECT_EQ(game.IsTriggerBlocking(3, 1, kTerrainLand), 0);  // names no trigger
  EXPECT_EQ(game.IsTriggerBlocking(4, 1, kTerrainLand), 0);  // no trigger id
}

TEST_F(MapObjectsTest, PeacefulByAIState) {
  for (uint8_t state = 0; state < 14; ++state) {
    SCOPED_TRACE(int(state));
    CCreatureObj creature;
    creature.aiState = state;
    // Six of the states 0 to 13 are hostile. The creature has no definition and keeps its other
    // defaults, so the answer depends on aiState alone.
    const bool hostile =
        state == 3 || state == 6 || state == 7 || state == 8 || state == 10 || state == 11;
    EXPECT_EQ(game.IsPeaceful(creature), hostile ? 0 : 1);
  }
}

}  // namespace
