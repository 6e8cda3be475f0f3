// Units of the active character's items given and taken: MAX, the weight it can carry, the
// charges of the top unit, the vehicle of a VEHICLE item and the item resistances.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ItemFixture.h"
#include "MapObjectsGame.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/characters/PCRecord.h"
#include "world/Game.h"

namespace {

using testsupport::Hold;
using testsupport::kItemTypeTool;
using testsupport::PrintCapture;
using Lines = std::vector<std::string>;

// The ids must agree with the six definitions made below and with the order list of the listing
// test, which names all six.
constexpr uint16_t kTorch = 1, kCoin = 2, kStone = 3, kBoat = 4, kRope = 5, kLamp = 6;

// A character who can carry 10 units of weight with weights on, carrying nothing.
class GameInventoryTest : public ::testing::Test {
 protected:
  // Definitions come first because the inventory is made from them. The last numbers of each are
  // weight, MAX and charges, where given: a torch weighs 500, has no MAX and holds 10 charges; a
  // stone weighs 2000 with a MAX of 10.
  GameInventoryTest() {
    game.itemDefs =
        testsupport::MakeItemDefs(6, {{kTorch, "Torch", kItemTypeLight, kItemGettable, 500, 0, 10},
                                      {kCoin, "Gold coin", kItemTypeCurrency, kItemGettable, 0},
                                      {kStone, "Stone", kItemTypeTool, kItemGettable, 2000, 10},
                                      {kBoat, "Boat", kItemTypeVehicle, kItemGettable, 0, 1},
                                      {kRope, "Rope", kItemTypeTool, kItemGettable, 1000},
                                      {kLamp, "Lamp", kItemTypeLight, kItemGettable, 0, 0, 10}});
    game.activeChar = std::make_unique<CPCRecord>();
    EXPECT_EQ(pc().Init(), 1);
    pc().inventory = testsupport::MakeInventory(game.itemDefs.get());
    pc().maxWeight = 10000;
    game.weightOn = 1;
  }

  CPCRecord& pc() { return *game.activeChar; }
  // Creates the stack if there is none, so it cannot be used to check that an item is absent.
  CItemObj* Stack(uint16_t id) { return pc().inventory->GetCreateItemObj(id); }

  CGame game;
};

TEST_F(GameInventoryTest, TooHeavyToTakeWhole) {
  // Leaves 5000 of the 10000 free, enough for two stones of 2000 but not for three.
  pc().weight = 5000;
  CItemObj* stones = Stack(kStone);
  PrintCapture cap;
  // All or nothing: although two would fit, the call takes none. OverMaxInvItem tells how many are
  // too many, here 3 - 2 = 1, and does not change the stack either.
  EXPECT_EQ(game.ApplyIncInvItem(stones, 3, 0, nullptr), nullptr);
  EXPECT_EQ(game.OverMaxInvItem(stones, 3), 1);  // 5000 / 2000: two fit
  EXPECT_EQ(cap.Lines(), (Lines{"Too heavy!", "Could not get 1 Stone (too heavy)"}));
  EXPECT_EQ(stones->count, 0);
  EXPECT_EQ(pc().weight, 5000u);

  EXPECT_EQ(game.ApplyIncInvItem(stones, 2, 0, nullptr), stones);
  EXPECT_EQ(stones->count, 2);
  // 5000 and two stones of 2000.
  EXPECT_EQ(pc().weight, 9000u);
  // Without weights nothing is tested or kept.
  game.weightOn = 0;
  // Three more stones would weigh 6000, but the carried weight stays at 9000: with weights off it
  // is not updated, and only the count of 5 has to stay within MAX.
  EXPECT_EQ(game.ApplyIncInvItem(stones, 3, 0, nullptr), stones);
  EXPECT_EQ(game.OverMaxInvItem(stones, 3), 0);
  EXPECT_EQ(stones->count, 5);
  EXPECT_EQ(pc().weight, 9000u);
}

TEST_F(GameInventoryTest, CountsStayWithinMaxAndWithinTheirRange) {
  // OverMaxInvItem returns how many of the n do not fit: 8 + 3 passes 10 by 1. At 12 of 10 the
  // excess would be 5, but it is held to the 3 offered. Without MAX the limit is 2147483647, so
  // 2147483640 has room for 7 and 3 of 10 are over.
  const struct {
    const char* what;
    uint16_t id;
    int32_t held, n;
    int32_t over;
    Lines lines;
  } cases[] = {
      {"MAX 10 holding 8", kStone, 8, 3, 1, {"Could not get 1 Stone (already have 8 of 10)"}},
      {"MAX 10 holding 7", kStone, 7, 3, 0, {}},
      // A stack already past its MAX takes none of the n, and gives back no more than n.
      {"MAX 10 holding 12", kStone, 12, 3, 3, {"Could not get 3 Stone (already have 12 of 10)"}},
      // Without MAX a count cannot pass what it can hold.
      {"no MAX near the top",
       kCoin,
       2147483640,
       10,
       3,
       {"Could not get 3 Gold coin (already have 2147483640 of 2147483647)"}},
      {"no MAX", kCoin, 1000, 10, 0, {}},
  };
  // With weights off only the counts can refuse; a thousand stones' weight would otherwise get in
  // the way.
  game.weightOn = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CItemObj* stack = Hold(*pc().inventory, c.id, c.held);
    PrintCapture cap;
    EXPECT_EQ(game.OverMaxInvItem(stack, c.n), c.over);
    EXPECT_EQ(cap.Lines(), c.lines);
    PrintCapture apply;
    // Any excess refuses the whole addition, so null goes with an unchanged count.
    EXPECT_EQ(game.ApplyIncInvItem(stack, c.n, 0, nullptr), c.over ? nullptr : stack);
    EXPECT_EQ(apply.Lines(), c.lines);  // refused with the same line
    EXPECT_EQ(stack->count, c.over ? c.held : c.held + c.n);
  }
  // The edge itself: exactly 7 more reach the largest count without passing it.
  CItemObj* coins = Hold(*pc().inventory, kCoin, 2147483640);
  EXPECT_EQ(game.ApplyIncInvItem(coins, 7, 0, nullptr), coins);
  EXPECT_EQ(coins->count, 2147483647);
}

TEST_F(GameInventoryTest, NegativeQuantitiesAreRefusedAndNoneChangesNothing) {
  CItemObj* stones = Hold(*pc().inventory, kStone, 3);
  pc().weight = 6000;
  PrintCapture cap;
  // A negative quantity must not turn an addition into a removal or the reverse. Each of the four
  // calls refuses it with its own name in the error; the quantity 0 that follows is valid and
  // succeeds without changing anything.
  EXPECT_EQ(game.ApplyIncInvItem(stones, -2, 0, nullptr), nullptr);
  EXPECT_EQ(game.ApplyDecInvItem(stones, -2), 0);
  EXPECT_EQ(game.GiveInvItem(kStone, -2), 0);
  EXPECT_EQ(game.OverMaxInvItem(stones, -2), 0);
  EXPECT_EQ(game.ApplyIncInvItem(stones, 0, 0, nullptr), stones);
  EXPECT_EQ(game.ApplyDecInvItem(stones, 0), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"ERROR (ApplyIncInvItem): Quantity parameter out of range (-2)",
                                "ERROR (ApplyDecInvItem): Quantity parameter out of range (-2)",
                                "ERROR (GiveInvItem): Quantity parameter out of range (-2)",
                                "ERROR (OverMaxInvItem): Quantity parameter out of range (-2)"}));
  EXPECT_EQ(stones->count, 3);
  EXPECT_EQ(pc().weight, 6000u);
  PrintCapture missing;
  // ApplyDecInvItem refuses a missing item without a word, which is why only two lines are
  // expected for three calls.
  EXPECT_EQ(game.ApplyIncInvItem(nullptr, 1, 0, nullptr), nullptr);
  EXPECT_EQ(game.OverMaxInvItem(nullptr, 1), 0);
  EXPECT_EQ(game.ApplyDecInvItem(nullptr, 1), 0);
  EXPECT_EQ(missing.Lines(), (Lines{"ERROR (ApplyIncInvItem): Item object param may not be empty",
                                    "ERROR (OverMaxInvItem): Missing item object parameter"}));
}

TEST_F(GameInventoryTest, AboveItsCapacityNothingFits) {
  // An attribute drain left the capacity below what the character carries.
  Hold(*pc().inventory, kStone, 3);
  pc().weight = 6000;
  // The free room is 4000 - 6000, below 0, and has to count as none. Taken as it is, -2000 / 2000
  // would be -1 stone of room and give 5 over out of 4.
  pc().maxWeight = 4000;
  PrintCapture cap;
  EXPECT_EQ(game.OverMaxInvItem(Stack(kStone), 4), 4);
  EXPECT_EQ(cap.Lines(), Lines{"Could not get 4 Stone (too heavy)"});
}

TEST_F(GameInventoryTest, ChargesOfTheTopUnit) {
  // A torch has 10 charges. Units of 3 and 4 have used 7 + 6 = 13: one whole unit is gone and 3
  // are used of the other, so the count stays 2 and the top has 7. Units of 3 and 8 have used 7 +
  // 2 = 9, less than a unit, so the count rises to 3 and the top is left with 1.
  const struct {
    const char* what;
    uint16_t id;
    int32_t held;
    int16_t top;
    int incoming;  // charges of the arriving unit, 0 full
    int32_t count;
    int16_t topAfter;
  } cases[] = {
      {"a unit of 4 with one of 3: used 7 + 6 make a whole unit", kTorch, 2, 3, 4, 2, 7},
      {"a unit of 8 with one of 3: used 7 + 2", kTorch, 2, 3, 8, 3, 1},
      {"full units leave the top unit", kTorch, 2, 3, 0, 3, 3},
      {"no charges", kRope, 2, 0, 4, 3, 0},
      // An empty stack forgets the charges of the unit that went last.
      {"a full unit into an empty stack", kTorch, 0, 3, 0, 1, 10},
      {"a unit of 4 into an empty stack", kTorch, 0, 3, 4, 1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CItemObj* stack = Hold(*pc().inventory, c.id, c.held);
    // Set after Hold so that the case's own value counts. In the rows with an empty stack it is a
    // leftover, which the arriving unit must replace.
    stack->charges = c.top;
    pc().weight = 0;
    PrintCapture cap;
    EXPECT_EQ(game.ApplyIncInvItem(stack, 1, c.incoming, nullptr), stack);
    EXPECT_EQ(stack->count, c.count);
    EXPECT_EQ(stack->charges, c.topAfter);
    // The weight follows the change in the count, not the number of units offered: when two partly
    // used units merge, the count stays and no weight is added.
    EXPECT_EQ(pc().weight, uint32_t((c.count - c.held) * game.itemDefs->Get(c.id)->weight));
    EXPECT_EQ(cap.Text(), "");
  }
  // Two partly used units that make a whole one leave nothing to add.
  CItemObj* lamp = Hold(*pc().inventory, kLamp, 0);
  int32_t n = 0;
  lamp->charges = 3;
  EXPECT_EQ(CombineItemCharges(&n, lamp, 4), 0);
  EXPECT_EQ(lamp->charges, 3);
}

TEST_F(GameInventoryTest, UnitsTakenAndTheWeightKeptRight) {
  CItemObj* stones = Hold(*pc().inventory, kStone, 4);
  pc().weight = 8000;
  // Asking for more than the stack holds takes nothing, not the 4 that are there.
  EXPECT_EQ(game.ApplyDecInvItem(stones, 5), 0);  // holds fewer
  EXPECT_EQ(game.ApplyDecInvItem(stones, 2), 1);
  game.DecInvItem(stones);
  EXPECT_EQ(stones->count, 1);
  // Two and then one taken from four leave one stone, 8000 - 3 * 2000.
  EXPECT_EQ(pc().weight, 2000u);
  game.RemoveInvUnits(stones, 1);
  EXPECT_EQ(stones->count, 0);
  EXPECT_EQ(pc().weight, 0u);

  // A carried weight out of step drops below 0 and is counted again.
  CItemObj* ropes = Hold(*pc().inventory, kRope, 3);
  pc().weight = 500;
  PrintCapture cap;
  // 500 - 1000 falls to -500, so the weight is counted again from the inventory: two ropes left,
  // 2000.
  game.ConsumeInvUnit(ropes);
  EXPECT_EQ(pc().weight, 2000u);
  // Both corrections in one call: 0 - 1000 is below 0, the recount finds one rope of 1000, and
  // that is over the maximum of 500, so 0 is used.
  pc().maxWeight = 500;
  pc().weight = 0;
  game.DecInvItem(ropes);
  EXPECT_EQ(pc().weight, 0u);
  EXPECT_EQ(
      cap.Lines(),
      (Lines{"ERROR (VerifyWeight): Inventory weight has attempted to drop to -500; "
             "recalculating",
             "ERROR (VerifyWeight): Inventory weight has attempted to drop to -1000; "
             "recalculating",
             "ERROR (VerifyWeight): Inventory weight 1000 greater than maximum of 500; using 0"}));
}

TEST_F(GameInventoryTest, AVehicleItemHoldsTheVehicleGiven) {
  CItemObj* boats = Stack(kBoat);
  auto first = std::make_unique<CVehicleObj>();
  CVehicleObj* punt = first.get();
  // The vehicle is passed by the address of its owner: on success the stack takes it over and the
  // caller's pointer becomes null. The raw pointer was saved beforehand to recognise the vehicle
  // afterwards.
  EXPECT_EQ(game.ApplyIncInvItem(boats, 1, 0, &first), boats);
  EXPECT_EQ(boats->vehicle.get(), punt);
  EXPECT_EQ(first, nullptr);
  // A second boat (MAX 1) is refused and stays with whoever offered it.
  auto second = std::make_unique<CVehicleObj>();
  PrintCapture cap;
  // Refused because of the count, before the vehicle changes hands. The caller still owns it and
  // can put it elsewhere.
  EXPECT_EQ(game.ApplyIncInvItem(boats, 1, 0, &second), nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(boats->vehicle.get(), punt);
  // One given to a stack that holds one takes its place; the one replaced is freed.
  game.ApplyDecInvItem(boats, 1);
  CVehicleObj* other = second.get();
  EXPECT_EQ(game.ApplyIncInvItem(boats, 1, 0, &second), boats);
  EXPECT_EQ(boats->vehicle.get(), other);
  // Another item takes no vehicle.
  auto third = std::make_unique<CVehicleObj>();
  // The rope is taken as usual; only the vehicle is ignored and stays with the caller.
  EXPECT_EQ(game.ApplyIncInvItem(Stack(kRope), 1, 0, &third), Stack(kRope));
  EXPECT_NE(third, nullptr);
  EXPECT_EQ(Stack(kRope)->vehicle, nullptr);
}

TEST_F(GameInventoryTest, StacksOfTheActiveCharacter) {
  // GetItemObj only looks, so it can show that no stack exists yet. GetInventoryItem makes one on
  // demand, and GetInvItemObj then finds the same.
  EXPECT_EQ(pc().inventory->GetItemObj(kRope), nullptr);
  CItemObj* rope = game.GetInventoryItem(kRope);
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(pc().inventory->GetItemObj(kRope), rope);
  EXPECT_EQ(game.GetInvItemObj(kRope), rope);
  PrintCapture cap;
  // Id 9 is past the six definitions, so no stack can be made for it.
  EXPECT_EQ(game.GetInvItemObj(9), nullptr);
  // Without an active character the calls fail with an error and not a crash. GiveInvItem fails
  // while looking up the stack, which is why the same message comes twice for item 5.
  game.activeChar.reset();
  EXPECT_EQ(game.GetInventoryItem(kRope), nullptr);
  EXPECT_EQ(game.GiveInvItem(kRope, 1), 0);
  EXPECT_EQ(cap.Lines(), (Lines{"ERROR (GetInvItemObj): Could not get item: 9",
                                "ERROR (GetInvItemObj): Could not get item: 5",
                                "ERROR (GetInvItemObj): Could not get item: 5"}));
}

TEST_F(GameInventoryTest, GivenUnitsThatFit) {
  PrintCapture cap;
  // Four stones weigh 8000, within 10000 and the MAX of 10, so nothing is printed and nothing
  // needs a place on the ground.
  EXPECT_EQ(game.GiveInvItem(kStone, 4), 1);
  EXPECT_EQ(Stack(kStone)->count, 4);
  EXPECT_EQ(pc().weight, 8000u);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(GameInventoryTest, ListingsFollowThePlayersOrder) {
  Hold(*pc().inventory, kTorch, 1);
  Hold(*pc().inventory, kStone, 2);
  Hold(*pc().inventory, kRope, 1);
  auto order = std::make_unique<CWList>();
  auto ids = std::make_unique<uint16_t[]>(6);
  // Puts the ropes before the stones and the torches, against the order of their ids, so a listing
  // by id would fail.
  const uint16_t sequence[6] = {kRope, kStone, kTorch, kCoin, kBoat, kLamp};
  std::copy(sequence, sequence + 6, ids.get());
  // Moves the array into the list, so it must hold as many ids as the count given with it.
  order->Attach(std::move(ids), 6);
  game.userInvOrder = std::move(order);
  PrintCapture cap;
  // The filter is applied before numbering: the torch is left out and the tools count 1 and 2.
  // GetListedInvItem must number in the same way, as a player types the number seen in the list.
  EXPECT_EQ(game.ListInvItems(3, kItemTypeTool), 2);
  EXPECT_EQ(cap.Lines(), (Lines{"1: Rope (1)", "2: Stone (2)"}));
  EXPECT_EQ(game.GetListedInvItem(kItemTypeTool, 2), Stack(kStone));
  EXPECT_EQ(game.GetListedInvItem(kCategoryAll, 3), Stack(kTorch));
}

// On the displays' map: what a character cannot take goes to the ground at the party's cell,
// and a VEHICLE item taken without its vehicle gets a new one.
class GroundInventoryTest : public ::testing::Test, public worldtest::MapObjectsGame {
 protected:
  // Coins weigh 1000 here so that a count can be too heavy, and the party stands at 5, 6, where
  // the tests look for what was dropped.
  GroundInventoryTest() {
    game.activeChar = std::make_unique<CPCRecord>();
    EXPECT_EQ(pc().Init(), 1);
    pc().inventory = testsupport::MakeInventory(game.itemDefs.get());
    game.weightOn = 1;
    game.itemDefs->Get(worldtest::kCoins)->weight = 1000;
    game.pcX = 5;
    game.pcY = 6;
  }
  CPCRecord& pc() { return *game.activeChar; }
};

TEST_F(GroundInventoryTest, WhatCannotBeCarriedGoesToTheGround) {
  using worldtest::kCoins;
  // Past its capacity (an attribute drain lowered it) the character takes none.
  pc().weight = 6000;
  pc().maxWeight = 4000;
  PrintCapture cap;
  // Returns 1 although the character takes none: the units count as given once they lie on the
  // ground.
  EXPECT_EQ(game.GiveInvItem(kCoins, 4), 1);
  EXPECT_EQ(pc().weight, 6000u);
  EXPECT_EQ(pc().inventory->GetItemCount(kCoins), 0);
  const CItemObj* ground = game.GetItemAt(5, 6, false);
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->defId, kCoins);
  EXPECT_EQ(ground->count, 4);
  // Room for two of five.
  pc().maxWeight = 8000;
  // 8000 - 6000 leaves room for two coins; the other three go to the ground.
  EXPECT_EQ(game.GiveInvItem(kCoins, 5), 1);
  EXPECT_EQ(pc().inventory->GetItemCount(kCoins), 2);
  EXPECT_EQ(pc().weight, 8000u);
  // The later 3 are found first, as a pile of their own and not added to the 4 already there.
  EXPECT_EQ(game.GetItemAt(5, 6, false)->count, 3);
  EXPECT_EQ(cap.Lines(), (Lines{"Could not get 4 Gold coin (too heavy)",
                                "Could not get 3 Gold coin (too heavy)"}));
  // Without a place on the ground nothing is given.
  game.items.reset();
  PrintCapture refused;
  EXPECT_EQ(game.GiveInvItem(kCoins, 1), 0);
  EXPECT_EQ(pc().inventory->GetItemCount(kCoins), 2);
  EXPECT_EQ(refused.Lines(),
            (Lines{"Could not get 1 Gold coin (too heavy)",
                   "ERROR (CreateApplyItem): Undefined item list",
                   "ERROR (GiveInvItem): Could not create ground item Gold coin"}));
}

TEST_F(GroundInventoryTest, AVehicleItemTakenWithoutItsVehicleGetsANewOne) {
  CItemDef* boatItem = game.itemDefs->Get(worldtest::kBoatItem);
  // Ties the item to the vehicle definition from which a missing vehicle is made.
  boatItem->refId = worldtest::kBoat;
  CItemObj* boats = pc().inventory->GetCreateItemObj(worldtest::kBoatItem);
  PrintCapture cap;
  // No vehicle is offered, so one is made, bound to that definition and given its hit points.
  ASSERT_EQ(game.ApplyIncInvItem(boats, 1, 0, nullptr), boats);
  ASSERT_NE(boats->vehicle, nullptr);
  EXPECT_EQ(boats->vehicle->def, game.vehicleDefs->Get(worldtest::kBoat));
  EXPECT_EQ(boats->vehicle->hp, worldtest::kBoatHP);
  // One that holds its vehicle still keeps it.
  const CVehicleObj* held = boats->vehicle.get();
  // The count drops to 0 and rises again, but the vehicle stays in the stack throughout. A new one
  // is made only when the stack has none, so a used boat is not exchanged for a fresh one.
  game.ApplyDecInvItem(boats, 1);
  game.ApplyIncInvItem(boats, 1, 0, nullptr);
  EXPECT_EQ(boats->vehicle.get(), held);
  EXPECT_EQ(cap.Text(), "");

  boatItem->refId = 9;
  CItemObj* other = pc().inventory->GetCreateItemObj(worldtest::kBoatItem);
  // This is the same stack as before, and its vehicle has to go: with one in place none would be
  // made, and the missing definition 9 would go unnoticed.
  other->vehicle.reset();
  other->count = 0;
  PrintCapture refused;
  // The vehicle is made before the unit is counted, so a failure leaves the count at 0 and no boat
  // without its vehicle.
  EXPECT_EQ(game.ApplyIncInvItem(other, 1, 0, nullptr), nullptr);
  EXPECT_EQ(other->count, 0);
  EXPECT_EQ(refused.Lines(), (Lines{"ERROR (SetUpVehicle): Could not get definition 9",
                                    "ERROR (Inventory): Could not create vehicle: 9"}));
}

// The demo's reed charm wards off the marsh fever while it is carried.
class DemoInventoryTest : public ::testing::Test {
 protected:
  DemoInventoryTest() {
    // Loads the demo itself, so the charm and the fever come from its data and not from
    // definitions made here.
    EXPECT_EQ(game.Init(nullptr, nullptr, 1), 1);
    game.activeChar = std::make_unique<CPCRecord>();
    EXPECT_EQ(game.activeChar->Init(), 1);
    game.activeChar->inventory = testsupport::MakeInventory(game.itemDefs.get());
    game.activeChar->maxWeight = 50000;
  }

  // Members are built in this order and destroyed in reverse. The directory has to be changed
  // before the constructor loads the scenario, and the capture has to outlive the game to catch
  // what it prints to the end.
  testsupport::ChangeDir in{ORVEL_SCENARIO_DIR};
  PrintCapture cap;
  CGame game;
};

TEST_F(DemoInventoryTest, ResistancesFollowTheUnits) {
  // Taken from the fever's own effect, so the test follows the data if the resistance gets another
  // id.
  const uint16_t fever = game.effects->Get(1)->power->resistanceId;
  CPCRecord& pc = *game.activeChar;
  CItemObj* charm = game.GetInvItemObj(3);
  ASSERT_NE(charm, nullptr);
  ASSERT_EQ(game.ApplyIncInvItem(charm, 1, 0, nullptr), charm);
  ASSERT_NE(CPCResList::Find(pc.resists.get(), fever), nullptr);
  game.ApplyIncInvItem(charm, 1, 0, nullptr);  // only the first unit adds them
  // A single entry after two charms: the resistance is tied to having the item, not to the number
  // of units, and a second entry would be left behind when the last unit goes.
  EXPECT_EQ(pc.resists->first->next, nullptr);
  game.ApplyDecInvItem(charm, 1);
  // One charm remains, so the resistance has to stay. Only taking the last unit, just below,
  // removes it.
  EXPECT_NE(CPCResList::Find(pc.resists.get(), fever), nullptr);
  game.ApplyDecInvItem(charm, 1);
  EXPECT_EQ(CPCResList::Find(pc.resists.get(), fever), nullptr);

  game.ApplyIncInvItem(charm, 1, 0, nullptr);
  // Takes the unit and its weight like ApplyDecInvItem, but leaves the resistances alone even when
  // the last unit goes. Code that removes a carried item for good must use the other call, or its
  // protection would remain.
  game.ConsumeInvUnit(charm);  // as food is eaten: the entries stay
  EXPECT_EQ(charm->count, 0);
  EXPECT_NE(CPCResList::Find(pc.resists.get(), fever), nullptr);
  EXPECT_EQ(pc.weight, 0u);
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace
