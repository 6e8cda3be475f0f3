// What a use costs of a stack in hand, units paid out or placed past what the hand holds, and
// the faults of the inventory's first form seen again through the operations of the items in
// hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "HandItemsGame.h"
#include "ItemFixture.h"
#include "PrintCapture.h"
#include "data/characters/PCRecord.h"
#include "display/Tile.h"
#include "world/items/ItemOverflow.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// Runs the game's charge, overflow and payout operations on stacks held in hand, and compares what
// they leave: result, units, charges of the top unit, units on the party's cell and printed lines.
// The two tables run their rows as lambdas against one shared game, so the set-up of a row has to
// clear away what earlier rows left. Other tests take a stack through several calls, where a
// refused call must change nothing or the next check fails. A unit whose charges run out leaves
// the stack and the next one starts full; without charges, the units themselves are spent.
class ItemChargesTest : public ::testing::Test, public HandItemsGame {};

// Count and charges are read after the call from the entry that was passed in, so an operation has
// to work on that entry in place. A refused call shows as a result of 0 with both values as they
// were.
TEST_F(ItemChargesTest, UsesChargesAndUnitsPaidOutPastTheHand) {
  const struct {
    const char* what;
    uint16_t id;
    int32_t held;
    int16_t charges;  // of the top unit; 0 full
    // Rows that place or pay out units ignore the entry; for them it shows whether the hand's
    // stack was changed as well.
    std::function<int(CGame&, CItemObj*)> call;
    int result;
    int32_t count;
    int16_t chargesAfter;
    int32_t ground;  // units lying on the party's cell afterwards
    Lines lines;
  } cases[] = {
      {"the last charge of a unit of 5 takes the unit; the next is full",
       kWand,
       3,
       1,
       [](CGame& g, CItemObj* e) {
         // The row returns 1 itself and leaves the check to count and charges: the single charge
         // is spent, 3 wands become 2, and the new top unit is full.
         g.UseCharge(e);
         return 1;
       },
       1,
       2,
       kWandCharges,
       0,
       {}},
      {"a charge of the top unit",
       kWand,
       3,
       4,
       [](CGame& g, CItemObj* e) {
         g.UseCharge(e);
         return 1;
       },
       1,
       3,
       3,
       0,
       {}},
      {"uses that cost no charges change nothing",
       kWhistle,
       3,
       1,
       [](CGame& g, CItemObj* e) {
         g.UseCharge(e);
         return 1;
       },
       1,
       3,
       1,
       0,
       {}},
      {"an item without charges uses a unit",
       kRope,
       3,
       0,
       [](CGame& g, CItemObj* e) {
         g.UseCharge(e);
         return 1;
       },
       1,
       2,
       0,
       0,
       {}},
      {"three uses with two charges left",
       kWand,
       3,
       2,
       [](CGame& g, CItemObj* e) { return g.UseCharges(e, 3); },
       0,
       3,
       2,
       0,
       {}},
      {"two uses with two charges left",
       kWand,
       3,
       2,
       [](CGame& g, CItemObj* e) { return g.UseCharges(e, 2); },
       1,
       2,
       kWandCharges,
       0,
       {}},
      {"uses of an item without charges are units",
       kRope,
       3,
       0,
       [](CGame& g, CItemObj* e) { return g.UseCharges(e, 2); },
       1,
       1,
       0,
       0,
       {}},
      {"more units than held",
       kRope,
       3,
       0,
       [](CGame& g, CItemObj* e) { return g.UseCharges(e, 4); },
       0,
       3,
       0,
       0,
       {}},
      {"uses that cost no charges are refused at once",
       kWhistle,
       3,
       4,
       [](CGame& g, CItemObj* e) { return g.UseCharges(e, 1); },
       0,
       3,
       4,
       0,
       {}},
      {"charges enough",
       kWand,
       1,
       2,
       [](CGame& g, CItemObj* e) { return g.HasCharges(e, 2); },
       1,
       1,
       2,
       0,
       {}},
      {"too few charges, however many units",
       kWand,
       9,
       2,
       [](CGame& g, CItemObj* e) { return g.HasCharges(e, 3); },
       0,
       9,
       2,
       0,
       {}},
      {"units in place of charges",
       kRope,
       3,
       0,
       [](CGame& g, CItemObj* e) { return g.HasCharges(e, 3) + g.HasCharges(e, 4); },
       1,
       3,
       0,
       0,
       {}},
      {"units placed on a wall are lost",
       kRope,
       1,
       0,
       [](CGame& g, CItemObj*) {
         // The party is moved onto the wall, and the ground is later read at this new position, so
         // the 0 units expected are those of the wall's own cell. The result is still 1: lost
         // units count as dealt with, and 0 is kept for a missing item.
         g.pcY = kStart - 2;
         return PlaceOverflowItem(g, g.itemDefs->Get(kRope), 6);
       },
       1,
       1,
       0,
       0,
       {"6 Rope have been lost"}},
      {"units placed on open ground",
       kRope,
       1,
       0,
       [](CGame& g, CItemObj*) { return PlaceOverflowItem(g, g.itemDefs->Get(kRope), 6); },
       1,
       1,
       0,
       6,
       {"6 Rope placed on the ground"}},
      {"units placed from aboard a boat with a hold",
       kRope,
       1,
       0,
       [](CGame& g, CItemObj*) {
         // The boat is bound to its definition, whose capacity gives it a hold. The 6 ropes go
         // there, so the cell stays empty although it is open ground.
         g.activeChar->vehicle = std::make_unique<CVehicleObj>();
         g.activeChar->vehicle->Bind(0, g.vehicleDefs->Get(kBoat));
         const int placed = PlaceOverflowItem(g, g.itemDefs->Get(kRope), 6);
         // The hero leaves the boat before the row ends, because later rows share the game and
         // expect their overflow on the ground.
         g.activeChar->vehicle.reset();
         return placed;
       },
       1,
       1,
       0,
       0,
       {"6 Rope placed in cargo"}},
      {"no item",
       kRope,
       1,
       0,
       [](CGame& g, CItemObj*) { return PlaceOverflowItem(g, nullptr, 6); },
       0,
       1,
       0,
       0,
       {"ERROR (PlaceOverflowItem): Missing param(s)"}},
      {"currency past its MAX goes to the ground",
       kCrown,
       80,
       0,
       [](CGame& g, CItemObj*) { return g.GiveItemByGID(kItemTypeCurrency, 30); },
       1,
       kCrownMax,
       0,
       10,
       {"Could not get 10 Crown (already have 80 of 100)"}},
      {"currency that fits",
       kCrown,
       80,
       0,
       [](CGame& g, CItemObj*) { return g.GiveItemByGID(kItemTypeCurrency, 20); },
       1,
       kCrownMax,
       0,
       0,
       {}},
      {"a negative amount",
       kCrown,
       80,
       0,
       [](CGame& g, CItemObj*) { return g.GiveItemByGID(kItemTypeCurrency, -30); },
       0,
       80,
       0,
       0,
       {"ERROR (GiveItemByGID): Failed"}},
      {"a type the hand has no stack of",
       kCrown,
       80,
       0,
       [](CGame& g, CItemObj*) { return g.GiveItemByGID(kItemTypeLight + 1, 5); },
       0,
       80,
       0,
       0,
       {"ERROR (GiveItemByGID): Failed"}},
  };
  // Ground and position are reset before the new stack is held, and the charges are written after
  // Hold so that the row's value stands. In the crown rows 80 are held and MAX is 100: of 30 paid
  // out, 20 fill the hand and 10 go to the ground.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearGround();
    game.pcX = game.pcY = kStart;
    CItemObj* entry = Hold(c.id, c.held);
    entry->charges = c.charges;
    // Opened after the set-up, so the lines compared are those of the call.
    testsupport::PrintCapture printed;
    EXPECT_EQ(c.call(game, entry), c.result);
    EXPECT_EQ(entry->count, c.count);
    EXPECT_EQ(entry->charges, c.chargesAfter);
    // Read where the party stands after the call, which the wall row changes. A cell without an
    // item counts as 0 units.
    const CItemObj* ground = Ground(game.pcX, game.pcY);
    EXPECT_EQ(ground ? ground->count : 0, c.ground);
    EXPECT_EQ(printed.Lines(), c.lines);
  }
}

// Ropes must not land on water just because the figure aboard can cross it. A boat with a hold
// would take the units as cargo and hide this, so the capacity is set to 0 first.
TEST_F(ItemChargesTest, UnitsPlacedFromABoatOnWaterAreLostAsOnFoot) {
  constexpr uint16_t kWater = 7;
  AddGroundTile(kWater, kTerrainWater, "Water");
  map->grid->SetCell(&kWater, kStart, kStart);
  game.vehicleDefs->Get(kBoat)->cargoCapacity = 0;  // no hold to take them
  pc().vehicle = std::make_unique<CVehicleObj>();
  ASSERT_EQ(pc().vehicle->Bind(0, game.vehicleDefs->Get(kBoat)), 1);
  // Without this line the figure would keep its class from on foot, and the test could not tell
  // whose move class was asked.
  Figure().moveClass = kTerrainWater;  // the boat's, while aboard
  testsupport::PrintCapture printed;
  EXPECT_EQ(PlaceOverflowItem(game, &Def(kRope), 6), 1);
  EXPECT_EQ(printed.Lines(), Lines{"6 Rope have been lost"});
  EXPECT_EQ(Ground(kStart, kStart), nullptr);
}

// The side bar is drawn by hand once, with 5 crowns held. The payout of 7 has to redraw it without
// help, or row 3 would not show 5 + 7 = 12.
TEST_F(ItemChargesTest, CurrencyPaidOutShowsOnTheSideBar) {
  TextDisplay side;
  consoletest::OpenConsole(side, 12, 6, 6, 0, 400);
  ASSERT_EQ(side.AllocAttributes(), 1);
  game.sideText = &side;
  Hold(kCrown, 5);
  ASSERT_EQ(game.DisplaySideBar(), 1);
  ASSERT_EQ(game.GiveItemByGID(kItemTypeCurrency, 7), 1);
  EXPECT_EQ(consoletest::Trimmed(side, 3), "GOLD=0012");
  // The game outlives this local display, so its pointer is cleared before the display is
  // destroyed.
  game.sideText = nullptr;
}

// Rows get the whole fixture because they change definitions and the hero too. Such changes last
// for the rows that follow: after the second row the crown has no MAX, and after the third a rope
// weighs 1000.
TEST_F(ItemChargesTest, TheInventoryFaultsStayMended) {
  const struct {
    const char* what;
    std::function<void(HandItemsGame&)> call;
    uint16_t id;
    int32_t count;
    int16_t charges;
    int32_t ground;
    Lines lines;
  } cases[] = {
      {"a torch of 3 charges given away, then a fresh one taken",
       [](HandItemsGame& t) {
         CItemObj* torches = t.Hold(kTorch, 1, 3);
         // The stack falls to 0 but its entry stays in the hand, so the next call can use the same
         // pointer. The torch taken then must be full and not inherit the 3 charges of the one
         // given away.
         EXPECT_EQ(t.game.ApplyDecInvItem(torches, 1), 1);
         EXPECT_EQ(t.game.ApplyIncInvItem(torches, 1, 0, nullptr), torches);
       },
       kTorch,
       1,
       kTorchCharges,
       0,
       {}},
      {"coins near the top of a count, paid out without MAX",
       [](HandItemsGame& t) {
         // A maxCount of 0 means no MAX, which leaves the top of a signed 32-bit count as the
         // bound. Of the 1000 coins, 2147483647 - 2147483000 = 647 fit and 353 go to the ground.
         // Adding before comparing would overflow.
         t.Def(kCrown).maxCount = 0;
         t.Hold(kCrown, 2147483000);
         EXPECT_EQ(t.game.GiveItemByGID(kItemTypeCurrency, 1000), 1);
       },
       kCrown,
       2147483647,
       0,
       353,
       {"Could not get 353 Crown (already have 2147483000 of 2147483647)"}},
      {"minus five units given and taken",
       [](HandItemsGame& t) {
         CItemObj* ropes = t.Hold(kRope, 4);
         t.Def(kRope).weight = 1000;
         // Four ropes of 1000 make 4000. A negative amount let through would turn giving into
         // taking and taking into giving, and shift this load by 5000 each time.
         t.pc().weight = 4000;
         EXPECT_EQ(t.game.ApplyIncInvItem(ropes, -5, 0, nullptr), nullptr);
         EXPECT_EQ(t.game.ApplyDecInvItem(ropes, -5), 0);
         EXPECT_EQ(t.pc().weight, 4000u);
       },
       kRope,
       4,
       0,
       0,
       {"ERROR (ApplyIncInvItem): Quantity parameter out of range (-5)",
        "ERROR (ApplyDecInvItem): Quantity parameter out of range (-5)"}},
      // The first vehicle is freed when the second takes its place: nothing leaks.
      {"two canoes received one after the other",
       [](HandItemsGame& t) {
         CItemObj* canoes = t.Hold(kCanoe, 0);
         for (int i = 0; i < 2; ++i) {
           auto canoe = std::make_unique<CVehicleObj>();
           // The address of the unique_ptr is passed so that the entry can take the vehicle over;
           // the null pointer afterwards shows that it did. The count reaches 2, yet the entry has
           // a single vehicle member.
           EXPECT_EQ(t.game.ApplyIncInvItem(canoes, 1, 0, &canoe), canoes);
           EXPECT_EQ(canoe, nullptr);
         }
       },
       kCanoe,
       2,
       0,
       0,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearGround();
    // Here the capture is already open while the row holds its stacks, so set-up that prints would
    // show up in the lines compared.
    testsupport::PrintCapture printed;
    c.call(*this);
    // The row keeps its entry pointer to itself, so the stack is found again by item id.
    const CItemObj* entry = pc().inventory->GetItemObj(c.id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->count, c.count);
    EXPECT_EQ(entry->charges, c.charges);
    const CItemObj* ground = Ground(game.pcX, game.pcY);
    EXPECT_EQ(ground ? ground->count : 0, c.ground);
    EXPECT_EQ(printed.Lines(), c.lines);
  }
}

// TransferItemCharges passes the state of the top unit to the entry split off. The torch's 3
// charges go along and the remaining stack shows a full unit, while a vehicle changes owner.
TEST_F(ItemChargesTest, ASplitStackTakesTheChargesAndWhatItHolds) {
  CItemObj* canoes = Hold(kCanoe, 2, 0);
  canoes->vehicle = std::make_unique<CVehicleObj>();
  // A plain pointer taken before the transfer, so that the later comparison proves the same
  // vehicle moved and was not replaced by a new one.
  const CVehicleObj* canoe = canoes->vehicle.get();
  CItemObj* torches = Hold(kTorch, 2, 3);
  CItemObj split;
  EXPECT_EQ(game.TransferItemCharges(torches, &split), torches);
  EXPECT_EQ(split.charges, 3);
  EXPECT_EQ(torches->charges, kTorchCharges);
  CItemObj other;
  EXPECT_EQ(game.TransferItemCharges(canoes, &other), canoes);
  EXPECT_EQ(other.vehicle.get(), canoe);
  EXPECT_EQ(canoes->vehicle, nullptr);
}

// Of 2 torches the top one has 5 charges, and the full one beneath does not help: 6 uses are
// refused at no cost. Then 3 uses leave 2, and 2 more finish the unit, leaving 1 full torch.
TEST_F(ItemChargesTest, ChargesAreSpentFromTheTopUnitAndAUsedUpUnitGoes) {
  CItemObj* torch = testsupport::Hold(*pc().inventory, kTorch, 2, 5);
  EXPECT_EQ(game.HasCharges(torch, 5), 1);
  EXPECT_EQ(game.HasCharges(torch, 6), 0);
  EXPECT_EQ(game.UseCharges(torch, 6), 0);
  EXPECT_EQ(game.UseCharges(torch, 3), 1);
  EXPECT_EQ(torch->charges, 2);
  EXPECT_EQ(game.UseCharges(torch, 2), 1);
  EXPECT_EQ(torch->count, 1);
  EXPECT_EQ(torch->charges, kTorchCharges);
}

// The refused call for 4 leaves all 3 coins, which is why 2 uses then leave exactly 1.
TEST_F(ItemChargesTest, WithoutChargesTheUnitsAreTheUses) {
  CItemObj* coins = testsupport::Hold(*pc().inventory, kCoins, 3);
  EXPECT_EQ(game.HasCharges(coins, 3), 1);
  EXPECT_EQ(game.HasCharges(coins, 4), 0);
  EXPECT_EQ(game.UseCharges(coins, 4), 0);
  EXPECT_EQ(game.UseCharges(coins, 2), 1);
  EXPECT_EQ(coins->count, 1);
  // With useCharges at 0 a use is refused although a coin is left: the setting is checked for
  // items counted by units as well.
  coins->def->useCharges = 0;
  EXPECT_EQ(game.UseCharges(coins, 1), 0);
  EXPECT_EQ(coins->count, 1);
}

}  // namespace
