// Where items may be left, and a portable vehicle on the party's cell picked up as its item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HandItemsGame.h"
#include "PrintCapture.h"
#include "data/maps/QMap.h"
#include "display/Tile.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// Checks which cells refuse a dropped item, and how a vehicle on the party's cell becomes an item
// in hand. IsDropBlocked is asked about a row of prepared cells, where the topmost object or the
// terrain decides. GetVehicleAsItem must move the vehicle from its slot and its cell into the
// stack in hand, or leave all of these untouched. Turns reads the cost in turns from the light
// points and resets them, so it has to be called once before the action measured.
constexpr uint16_t kWater = 7;

class ItemDropTest : public ::testing::Test, public HandItemsGame {
 protected:
  ItemDropTest() { AddGroundTile(kWater, kTerrainWater, "Water"); }
  // Slots count from 1, while GetAt counts from 0: the vehicle of slot 2 is found at GetAt(1).
  // Pushing it onto the map puts its node on top of what the cell already holds.
  CVehicleObj* Vehicle(int slot, int x, int y) {
    CVehicleObj* vehicle = Put(game.vehicles, slot, kBoat, x, y);
    EXPECT_EQ(vehicle->Bind(uint16_t(slot), game.vehicleDefs->Get(kBoat)), 1);
    EXPECT_EQ(game.PushVehicleToMap(vehicle), 1);
    return vehicle;
  }
  void SetTile(int x, int y, uint16_t tile) { map->grid->SetCell(&tile, x, y); }
  // The world's turns since the last call, as a light that burns a point a turn counts them.
  int Turns() {
    // With 99 points left, 100 - 99 = 1 turn has passed. The result of a first call means nothing,
    // as the points were not yet set to kLight.
    const int taken = kLight - game.lightPoints;
    game.lightPoints = kLight;
    return taken;
  }

 private:
  static constexpr int16_t kLight = 100;
};

TEST_F(ItemDropTest, ItemsStayOffObjectsAndOffTerrainThatKeepsThemOut) {
  Creature(1, kRat, 2, 2);
  Vehicle(1, 3, 2);
  CLocationObj* door = Put(game.locations, 1, kDoor, 4, 2);
  ASSERT_EQ(door->Bind(1, game.locationDefs->Get(kDoor)), 1);
  ASSERT_EQ(game.PushLocationToMap(door), 1);
  Creature(2, kRat, 5, 2);
  // Created after the rat, so the rope's node lies on top and the cell takes further items.
  ASSERT_NE(game.CreateApplyItem(kRope, 5, 2), nullptr);
  SetTile(6, 2, kWater);
  SetTile(7, 2, kWall);
  const struct {
    const char* what;
    int x;
    int16_t itemTerrain;
    bool itemFirst;  // a rope put on the cell first
    int blocked;
  } cases[] = {
      {"a creature on top", 2, 0, false, 1},
      {"a vehicle on top", 3, 0, false, 1},
      {"a location on top", 4, 0, false, 1},
      {"an item on top of a creature", 5, 0, false, 0},
      {"open floor", 1, 0, false, 0},
      {"water, by the hero's own move class", 6, 0, false, 1},
      {"water, by ITEMTERRAINCAP", 6, kTerrainWater, false, 0},
      {"a wall", 7, kTerrainWater, false, 1},
      {"an item on a wall", 7, kTerrainWater, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The last two rows use the same wall cell, first bare and then with a rope, so their order
    // matters: the rope stays there once it is put down.
    if (c.itemFirst) {
      ASSERT_NE(game.CreateApplyItem(kRope, c.x, 2), nullptr);
    }
    // Set anew for each row. At 0 the hero's own class decides about the water; kTerrainWater
    // opens the water but not the wall.
    game.ITEMTERRAINCAP = c.itemTerrain;
    EXPECT_EQ(game.IsDropBlocked(c.x, 2), c.blocked);
  }
  // On foot the hero's own class counts, not the boat's it is aboard.
  game.ITEMTERRAINCAP = 0;
  Figure().moveClass = kTerrainWater;
  EXPECT_EQ(game.IsDropBlocked(6, 2), 1);
}

TEST_F(ItemDropTest, APortableVehicleIsTakenAsItsItem) {
  const int x = game.pcX, y = game.pcY;
  CVehicleObj* canoe = Vehicle(2, x, y);
  CItemObj* rope = game.CreateApplyItem(kRope, x, y);
  ASSERT_NE(rope, nullptr);
  // Starts the count, so that the 1 expected below is the turn of the pick-up alone.
  Turns();
  testsupport::PrintCapture printed;
  // Chosen from beneath the rope, whose node stays on top.
  EXPECT_EQ(game.GetVehicleAsItem(canoe), 1);
  EXPECT_EQ(printed.Lines(), (Lines{"Boat", "CMD:"}));
  EXPECT_EQ(Turns(), 1);
  const CItemObj* canoes = pc().inventory->GetItemObj(kCanoe);
  ASSERT_NE(canoes, nullptr);
  EXPECT_EQ(canoes->count, 1);
  // The hand's entry takes over the same vehicle object, not a copy, and its slot is left empty.
  EXPECT_EQ(canoes->vehicle.get(), canoe);
  EXPECT_EQ(game.vehicles->GetAt(1), nullptr);
  EXPECT_EQ(Top(x, y), Node(kObjectItem, rope->id));
  EXPECT_EQ(game.qmap->GetStack(x, y).size(), 1u);
  EXPECT_EQ(game.redrawPending, 0);  // the turn drew the map
}

// The result is 1 for refusals too, so success has to be judged by the slot, the cell and the
// stack in hand. One boat serves all rows because none of them may take it.
TEST_F(ItemDropTest, AVehicleThatCannotBeTakenStaysWhereItIs) {
  const int x = game.pcX, y = game.pcY;
  CVehicleObj* boat = Vehicle(1, x, y);
  const struct {
    const char* what;
    uint16_t item;  // the boat's ITEMDEF
    int32_t held;   // canoes in hand
    Lines lines;
  } cases[] = {
      {"no ITEMDEF", 0, 0, {"WHAT?", "CMD:"}},
      {"an ITEMDEF without definition",
       30,
       0,
       {"Boat", "ERROR (GetInvItemObj): Could not get item: 30", "Could not get Boat", "CMD:"}},
      {"a hand that holds its MAX",
       kCanoe,
       1,
       {"Boat", "Could not get 1 Canoe (already have 1 of 1)", "CMD:"}},
  };
  // Makes a single canoe fill the hand, as the third row needs.
  Def(kCanoe).maxCount = 1;
  Turns();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.vehicleDefs->Get(kBoat)->portableItem = c.item;
    // Holding even 0 canoes leaves an entry in the hand, which the vehicle check at the end of the
    // loop relies on.
    Hold(kCanoe, c.held);
    testsupport::PrintCapture printed;
    EXPECT_EQ(game.GetVehicleAsItem(boat), 1);
    EXPECT_EQ(printed.Lines(), c.lines);
    EXPECT_EQ(game.vehicles->GetAt(0), boat);
    EXPECT_EQ(Top(x, y), Node(kObjectVehicle, 1));
    EXPECT_EQ(pc().inventory->GetItemObj(kCanoe)->vehicle, nullptr);
  }
  // Asked once after the loop: the three refusals together cost no turn.
  EXPECT_EQ(Turns(), 0);
}

}  // namespace
