// Stores in play: the repair yard's dialog, and the store settled in the active character's
// currency.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TurnGame.h"
#include "world/vehicles/RepairYards.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// A boat of 100 hull points and gold coins as the currency.
class StoreGame : public TurnGame {
 public:
  StoreGame() {
    // With a maximum of 100, a percentage of the hull and a number of points are the same figure,
    // so the table's limits can be read straight against hp.
    game.vehicleDefs->Get(kBoat)->maxHP = 100;
    game.itemDefs->Get(kCoins)->kind = kItemTypeCurrency;
  }
  CVehicleObj* Boat(int16_t hp) {
    // Two cells east and one north of kStart, the position Repair gives the yard; the list prints
    // that offset as (2E 1N).
    CVehicleObj* boat = Put(game.vehicles, 1, kBoat, kStart + 2, kStart - 1);
    EXPECT_EQ(boat->Bind(1, game.vehicleDefs->Get(kBoat)), 1);
    // Written after Bind, so the hull points asked for stand whatever binding to the definition
    // does to the field.
    boat->hp = hp;
    return boat;
  }
  // The answers are queued before the call because the yard's dialog reads them while it runs. The
  // purse is passed by pointer and holds what is left afterwards.
  int Repair(const CGRepairStore& yard, int32_t* gold, const std::string& keys) {
    Keys(keys);
    return RepairAtYard(yard, gold, 1.0f, game.vehicles.get(), pc().inventory->entries.get(),
                        kStart, kStart);
  }
  // The count is written straight into the inventory entry, so the character's weight is worked
  // out again here to agree with it.
  void Gold(int32_t count) {
    pc().inventory->GetCreateItemObj(kCoins)->count = count;
    pc().weight = uint32_t(pc().inventory->GetWeight());
  }
};

class StoresTest : public ::testing::Test, public StoreGame {};

TEST(RepairYardTest, TheRepairYard) {
  const struct {
    const char* what;
    // A vehicle below this share of its hull is not offered: 10 of 100 fails a minimum of 20. The
    // limit is cut to a whole number after the same single precision product as the maximum, so 20
    // percent comes to 19 and a boat at 19 is still served.
    uint8_t minPercent;
    // Work stops at this share of the hull; 0 sets no ceiling, as the rows repaired to 100 show.
    uint16_t maxPercent;
    // Price of one hull point. From 60 to 100 is 40 points, 80 gold at 2 each; a purse of 30 buys
    // 15 of them, which leaves the boat at 75.
    uint16_t cost;
    int16_t hp;
    int32_t gold;
    const char* keys;
    int16_t hpAfter;
    int32_t goldAfter;
    Lines lines;
  } cases[] = {
      {"too far gone",
       20,
       0,
       2,
       10,
       30,
       "",
       10,
       30,
       {"Vehicles:", "1: Boat 10/100 (2E 1N)", "None"}},
      {"partial work",
       0,
       0,
       2,
       60,
       30,
       "key Y\nkey Y",
       75,
       0,
       {"Vehicles:", "1: Boat 60/100 (2E 1N)", "Cost: 80, pay? YES",
        "You don't have that much! (costs 80, you have 30)", "Partial work for 30? YES", "Done"}},
      {"partial work declined",
       0,
       0,
       2,
       60,
       30,
       "key Y\nkey N",
       60,
       30,
       {"Vehicles:", "1: Boat 60/100 (2E 1N)", "Cost: 80, pay? YES",
        "You don't have that much! (costs 80, you have 30)", "Partial work for 30? NO",
        "Cancelled"}},
      {"as far as it goes",
       0,
       80,
       2,
       80,
       30,
       "",
       80,
       30,
       {"Vehicles:", "1: Boat 80/100 (2E 1N)", "No more can be done"}},
      // 80 percent of 100 is 79, the 0.01 in single precision.
      {"as far as it goes, at the edge",
       0,
       80,
       2,
       79,
       30,
       "",
       79,
       30,
       {"Vehicles:", "1: Boat 79/100 (2E 1N)", "No more can be done"}},
      {"served at the edge of the minimum",
       20,
       0,
       2,
       19,
       30,
       "key N",
       19,
       30,
       {"Vehicles:", "1: Boat 19/100 (2E 1N)", "Cost: 162, pay? NO"}},
      {"not damaged",
       0,
       0,
       2,
       100,
       30,
       "",
       100,
       30,
       {"Vehicles:", "1: Boat 100/100 (2E 1N)", "Not damaged"}},
      {"paid in full",
       0,
       0,
       2,
       90,
       30,
       "key Y",
       100,
       10,
       {"Vehicles:", "1: Boat 90/100 (2E 1N)", "Cost: 20, pay? YES", "Done"}},
      {"refused",
       0,
       0,
       2,
       90,
       30,
       "key N",
       90,
       30,
       {"Vehicles:", "1: Boat 90/100 (2E 1N)", "Cost: 20, pay? NO"}},
  };
  for (const auto& c : cases) {
    // A new game for each row, so hull, queued keys and captured lines never carry over from the
    // row before.
    StoreGame t;
    CGRepairStore yard;
    yard.minPercent = c.minPercent;
    yard.maxPercent = c.maxPercent;
    yard.costPerPoint = c.cost;
    CVehicleObj* boat = t.Boat(c.hp);
    int32_t gold = c.gold;
    // The yard returns 1 for a refusal or a declined offer as well as for finished work, so only
    // the hull, the purse and the lines tell the outcomes apart.
    EXPECT_EQ(t.Repair(yard, &gold, c.keys), 1) << c.what;
    EXPECT_EQ(boat->hp, c.hpAfter) << c.what;
    EXPECT_EQ(gold, c.goldAfter) << c.what;
    EXPECT_EQ(t.cap.Lines(), c.lines) << c.what;
  }
}

TEST_F(StoresTest, ALargePurseForAHullOfManyPoints) {
  game.vehicleDefs->Get(kBoat)->maxHP = 32767;
  CVehicleObj* boat = Boat(0);
  CGRepairStore yard;
  // The full price still fits a signed 32-bit integer, whose limit is 2147483647, but points times
  // purse is about 3.3 million million and does not. The share has to be worked out in a wider
  // type.
  yard.costPerPoint = 65535;
  int32_t gold = 100000000;
  EXPECT_EQ(Repair(yard, &gold, "key Y\nkey Y"), 1);
  // 32767 points cost 2147385345; the purse pays for 32767 x 100000000 / 2147385345 of them.
  EXPECT_EQ(boat->hp, 1525);
  // The partial price is that of whole points, 1525 x 65535 = 99940875, and not the whole purse.
  // The 59125 left over is less than one point costs.
  EXPECT_TRUE(cap.HasLine("Partial work for 99940875? YES")) << cap.Text();
  EXPECT_EQ(gold, 100000000 - 99940875);
}

TEST_F(StoresTest, AVehicleCarriedIsListedFromTheInventory) {
  CItemObj* carried = pc().inventory->GetCreateItemObj(kBoatItem);
  carried->count = 1;
  // The inventory item owns its vehicle, which has no place on the map and is listed as
  // (inventory) instead of with an offset.
  carried->vehicle = std::make_unique<CVehicleObj>();
  ASSERT_EQ(carried->vehicle->Bind(2, game.vehicleDefs->Get(kBoat)), 1);
  carried->vehicle->hp = 50;
  Boat(90);
  CGRepairStore yard;
  yard.costPerPoint = 1;
  int32_t gold = 100;
  // Two vehicles qualify, so the yard asks which one first; with a single boat it goes straight to
  // the price. The boat on the map is numbered before the carried one although it was created
  // later. Choice 2 lacks 50 points at 1 gold each.
  EXPECT_EQ(Repair(yard, &gold, "text 2\nkey ENTER\nkey Y"), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"Vehicles:", "1: Boat 90/100 (2E 1N)", "2: Boat 50/100 (inventory)",
                                "Which? 2", "Cost: 50, pay? YES", "Done"}));
  EXPECT_EQ(carried->vehicle->hp, 100);
  EXPECT_EQ(gold, 50);
}

TEST_F(StoresTest, StoresThatRefuseOrDoNotBuy) {
  // The game starts without a store list, which is an error and returns 0. A customer turned away
  // by a store that exists gets 1.
  EXPECT_EQ(game.DoStore(1, nullptr, 0), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (DoStore): Missing store definitions"));
  game.stores = std::make_unique<CStoreList>();
  // Two slots, of which only the first is filled, so that store 2 is in range but undefined.
  ASSERT_EQ(game.stores->Init(2), 1);
  auto store = std::make_unique<CGStore>();
  store->InitItems(1);
  store->showMenu = 0;
  store->exitMessage.Replace("Good day.");
  store->classId = 2;
  store->classMessage.Replace("Wardens only.");
  CStoreItem* torch = store->AddItem();
  torch->giveType = kGiveItem;
  torch->id = kTorch;
  torch->basePrice = 10;
  torch->quantity = 1;
  // The list takes ownership in the next statement; this reference lets the test change the
  // store's settings later, for as long as the list keeps it.
  CGStore& kept = *store;
  ASSERT_EQ(game.stores->Replace(1, std::move(store)), 1);

  EXPECT_EQ(game.DoStore(2, nullptr, 0), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (DoStore): Store 2 undefined"));
  // Any class other than the store's classId gets the class message and no trade.
  pc().classID = 1;
  EXPECT_EQ(game.DoStore(1, nullptr, 1), 1);
  EXPECT_TRUE(cap.HasLine("Wardens only."));
  pc().classID = 2;
  EXPECT_EQ(game.DoStore(1, nullptr, 2), 1);  // the script's sell form, at a store that never buys
  EXPECT_TRUE(cap.HasLine("Good day."));

  // A character who never held gold sells a torch and holds the coins after.
  kept.sellPercent = 50;
  pc().inventory->GetCreateItemObj(kTorch)->count = 1;
  pc().attrib[3] = pc().attrib[5] = 10;
  EXPECT_EQ(game.DoStore(1, nullptr, 2), 1);
  EXPECT_EQ(pc().inventory->GetItemCount(kTorch), 0);
  // The sale has to create the coin entry, since none was held. 5 is 50 percent of the base price
  // of 10.
  EXPECT_EQ(pc().inventory->GetItemCount(kCoins), 5);
  EXPECT_TRUE(cap.HasLine("You sell 1 Torch for 5")) << cap.Text();
}

TEST_F(StoresTest, ABuyPaidFromTheCurrency) {
  game.stores = std::make_unique<CStoreList>();
  ASSERT_EQ(game.stores->Init(1), 1);
  auto store = std::make_unique<CGStore>();
  store->InitItems(1);
  store->showMenu = 0;
  // No keys are queued in this test, so the purchase has to go through without a question.
  store->verify = 0;
  CStoreItem* torch = store->AddItem();
  torch->giveType = kGiveItem;
  torch->id = kTorch;
  torch->basePrice = 10;
  torch->quantity = 1;
  ASSERT_EQ(game.stores->Replace(1, std::move(store)), 1);
  Gold(30);
  pc().attrib[3] = pc().attrib[5] = 10;  // factor 0.95, just below in single precision: 9
  // The price is taken from the coins carried: 30 - 9 = 21.
  EXPECT_EQ(game.DoStore(1, nullptr, 1), 1);
  EXPECT_EQ(pc().inventory->GetItemCount(kCoins), 21);
  EXPECT_EQ(pc().inventory->GetItemCount(kTorch), 1);
}

}  // namespace
