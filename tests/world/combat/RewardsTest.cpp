// Experience and treasure: points for the character and its level, kill experience under
// NOEVILXP, extended tables picked, nested and refused, the message modes, and what the
// character cannot carry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CombatGame.h"
#include "ItemFixture.h"
#include "data/characters/PCRecord.h"
#include "data/items/IContainer.h"
#include "data/treasure/Treasure.h"
#include "framework/VPList.h"
#include "world/combat/Experience.h"
#include "world/combat/TreasureRewards.h"
#include "world/items/Containers.h"

namespace {

using namespace worldtest;
using testsupport::Hold;
using Lines = std::vector<std::string>;

// Hands out experience and treasure and checks both the lines printed and where the goods end up:
// with the character, in a vehicle's hold, on the ground or nowhere. Most treasure tests go
// through Give, which names no vehicle; those that fill a given hold call GiveTreasure themselves.
// The experience tests call ApplyKillXP, ApplyPartyXP and ApplyXP directly. Limits and weights are
// set on the item and vehicle definitions before the call that has to obey them.
constexpr int32_t kRatXP = 15;

class RewardsTest : public ::testing::Test, public CombatGame {
 protected:
  RewardsTest() { game.creatureDefs->Get(kRat)->experience = kRatXP; }

  // Pass 0 as result for a table that is expected to fail; the lines come back either way, so the
  // error can be checked as well.
  Lines Give(uint16_t table, int mode, int result = 1) {
    return Printed([&] { EXPECT_EQ(game.GiveTreasure(table, nullptr, mode, nullptr), result); });
  }
  int32_t Coins() { return pc().inventory->GetItemCount(kCoins); }
};

TEST_F(RewardsTest, TheMessagesOfEachMode) {
  const struct {
    int verbosity, mode;
    // Table 0 stands for no treasure: it succeeds and reads like an empty table. In kill mode an
    // empty table is silent at verbosity 2, but gives --GOLD+00 at verbosity 1, where the kill is
    // told in one line.
    uint16_t table;
    Lines expected;
  } cases[] = {
      {2, kTreasurePlain, kPurseAndSword, {"You gain: Gold coin: 12", "You gain: Sword"}},
      {2, kTreasureKill, kPurseAndSword, {"You gain: Gold coin: 12", "You gain: Sword"}},
      {1, kTreasurePlain, kPurseAndSword, {"You gain: Gold coin", "You gain: Sword"}},
      {1,
       kTreasureContainer,
       kPurseAndSword,
       {"It contains gold coin! (12)", "It contains a weapon (Sword)"}},
      {1, kTreasureContainer, kEmpty, {"It is empty!"}},
      {2, kTreasureContainer, kEmpty, {"You gain: Nothing!"}},
      {2, kTreasurePlain, kEmpty, {"You gain: Nothing!"}},
      {2, kTreasureKill, kEmpty, {}},
      {1, kTreasureKill, kEmpty, {"--GOLD+00"}},
      {2, kTreasurePlain, 0, {"You gain: Nothing!"}},
      {2, kTreasureKill, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "verbosity " << c.verbosity << ", mode " << c.mode << ", table " << c.table);
    game.VERBOSITY = uint8_t(c.verbosity);
    // The purses of the earlier rows stay in the inventory, yet the lines still say 12: they tell
    // the gain, not the total.
    EXPECT_EQ(Give(c.table, c.mode), c.expected);
  }
}

TEST_F(RewardsTest, ASelectTableNamedThreeTimesIsPickedThreeTimes) {
  EXPECT_EQ(Give(kThreePurses, kTreasurePlain),
            Lines(3, "You gain: Gold coin: " + std::to_string(kPurseCoins)));
  EXPECT_EQ(Coins(), 3 * kPurseCoins);
}

TEST_F(RewardsTest, ATableThatNamesItselfStopsAtTheDepthLimitAndKeepsWhatItGave) {
  const Lines printed = Give(kEndless, kTreasurePlain, 0);
  EXPECT_EQ(printed.back(), "ERROR (ApplyTreasureTableEx): Too many recursive calls");
  // Each level hands out one coin before it goes deeper, so the coins count the levels reached.
  EXPECT_EQ(Coins(), kMaxTreasureDepth);
}

TEST_F(RewardsTest, WhatCannotBeCarriedGoesToTheGroundOrIsLost) {
  // With 15 coins held and a limit of 20, only 5 of the purse's 12 fit and 7 are left over.
  game.itemDefs->Get(kCoins)->maxCount = 20;
  const struct {
    const char* what;
    int x, y;
    Lines expected;
    int32_t onGround;
  } cases[] = {
      {"open ground",
       kStart,
       kStart,
       {"Could not get 7 Gold coin (already have 15 of 20)", "7 Gold coin placed on the ground",
        "You gain: Gold coin: 5"},
       7},
      {"a wall",
       kStart,
       kStart - 2,
       {"Could not get 7 Gold coin (already have 15 of 20)", "7 Gold coin have been lost",
        "You gain: Gold coin: 5"},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.pcX = c.x;
    game.pcY = c.y;
    // Sets the count back to 15, as the row before has filled it up to 20.
    Hold(*pc().inventory, kCoins, 15);
    EXPECT_EQ(Give(kPurse, kTreasurePlain), c.expected);
    EXPECT_EQ(Coins(), 20);
    const CItemObj* ground = game.GetItemAt(c.x, c.y, false);
    EXPECT_EQ(ground ? ground->count : 0, c.onGround);
  }
}

// The test makes no hold itself: the vehicle the character is aboard gets one when the 7 coins
// left over need it.
TEST_F(RewardsTest, WhatCannotBeCarriedGoesToTheHold) {
  // Aboard a boat with a hold, what cannot be carried goes into the hold.
  game.itemDefs->Get(kCoins)->maxCount = 5;
  pc().vehicle = std::make_unique<CVehicleObj>();
  pc().vehicle->def = game.vehicleDefs->Get(kBoat);
  EXPECT_EQ(Give(kPurse, kTreasurePlain),
            (Lines{"Could not get 7 Gold coin (already have 0 of 5)", "7 Gold coin placed in cargo",
                   "You gain: Gold coin: 5"}));
  EXPECT_EQ(GetCargoItemCount(pc().vehicle.get(), kCoins), 7);
}

// Treasure given into a vehicle's hold: new stacks up to its capacity, the rest spilled over as
// what the character cannot carry; the character's inventory gets nothing.
TEST_F(RewardsTest, TreasureIntoAHoldFillsItUpToItsCapacity) {
  constexpr int32_t kUnit = 1000;  // a coin's weight: one unit
  const struct {
    const char* what;
    int verbosity, mode;
    uint16_t table;
    // The room left is the capacity less the load: 8000 - 3000 holds 5 coins of 1000. A load
    // already above the capacity takes none, and no gain is printed. A capacity of 0 means no
    // limit, so all 12 go in.
    int32_t capacity, loaded;  // the hold's capacity and the weight it holds first
    Lines expected;
    int32_t coinsHeld, swordsHeld, onGround;
  } cases[] = {
      {"room for all",
       2,
       kTreasurePlain,
       kPurseAndSword,
       100 * kUnit,
       0,
       {"You gain: Gold coin: 12", "You gain: Sword"},
       12,
       1,
       0},
      {"a container's words",
       1,
       kTreasureContainer,
       kPurseAndSword,
       100 * kUnit,
       0,
       {"It contains gold coin! (12)", "It contains a weapon (Sword)"},
       12,
       1,
       0},
      {"room for 5 of 12",
       2,
       kTreasurePlain,
       kPurse,
       8 * kUnit,
       3 * kUnit,
       {"7 Gold coin placed on the ground", "You gain: Gold coin: 5"},
       5,
       0,
       7},
      {"a hold already past its capacity",
       2,
       kTreasurePlain,
       kPurse,
       2 * kUnit,
       3 * kUnit,
       {"12 Gold coin placed on the ground"},
       0,
       0,
       12},
      {"no capacity", 2, kTreasurePlain, kPurse, 0, 0, {"You gain: Gold coin: 12"}, 12, 0, 0},
      {"an empty table", 1, kTreasureContainer, kEmpty, 100 * kUnit, 0, {"It is empty!"}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a game of its own, or coins spilled on the ground by one row would be found by
    // the next.
    CombatGame t;
    t.game.itemDefs->Get(kCoins)->weight = kUnit;
    t.game.VERBOSITY = uint8_t(c.verbosity);
    CVehicleDef& boatDef = *t.game.vehicleDefs->Get(kBoat);
    boatDef.cargoCapacity = c.capacity;
    CVehicleObj boat;
    boat.def = &boatDef;
    // Makes the hold, which needs the definition set above. Without it boat.cargo would be null on
    // the next line.
    ASSERT_NE(GetVehicleContainer(&boat), nullptr);
    // Only the weight is set and no item is put in, so the counts checked below start from zero.
    boat.cargo->weight = c.loaded;
    EXPECT_EQ(Printed([&] { EXPECT_EQ(t.game.GiveTreasure(c.table, nullptr, c.mode, &boat), 1); }),
              c.expected);
    EXPECT_EQ(GetCargoItemCount(&boat, kCoins), c.coinsHeld);
    EXPECT_EQ(GetCargoItemCount(&boat, kSword), c.swordsHeld);
    if (c.capacity) {
      // This holds for the row with a sword in a limited hold too, so the sword must weigh nothing
      // in the fixture.
      EXPECT_EQ(boat.cargo->weight, c.loaded + c.coinsHeld * kUnit);
    }
    EXPECT_EQ(t.pc().inventory->GetItemCount(kCoins), 0);
    const CItemObj* ground = t.game.GetItemAt(kStart, kStart, false);
    EXPECT_EQ(ground ? ground->count : 0, c.onGround);
  }
}

TEST_F(RewardsTest, AVehicleWithoutAHoldLeavesTheTreasureToTheCharacter) {
  CVehicleObj boat;
  boat.def = game.vehicleDefs->Get(kBoat);
  EXPECT_EQ(
      Printed([&] { EXPECT_EQ(game.GiveTreasure(kPurse, nullptr, kTreasurePlain, &boat), 1); }),
      Lines{"You gain: Gold coin: 12"});
  EXPECT_EQ(Coins(), kPurseCoins);
  // GiveTreasure does not make a hold for the vehicle it is handed; whoever wants one filled calls
  // GetVehicleContainer first.
  EXPECT_EQ(boat.cargo, nullptr);
}

TEST_F(RewardsTest, AnItemWithoutADefinitionStopsTheTreasure) {
  constexpr uint16_t kNoSuchItem = kSword + 1;
  // Entries count from 0, so this changes the second one and the coins before it are still given.
  game.treasureEx->Get(kPurseAndSword)->GetEntry(1)->id = kNoSuchItem;
  CVehicleObj boat;
  boat.def = game.vehicleDefs->Get(kBoat);
  ASSERT_NE(GetVehicleContainer(&boat), nullptr);
  const Lines printed = Printed(
      [&] { EXPECT_EQ(game.GiveTreasure(kPurseAndSword, nullptr, kTreasurePlain, &boat), 0); });
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_EQ(printed[0], "You gain: Gold coin: 12");
  EXPECT_EQ(printed[2],
            "ERROR (ApplyTreasureTableEx): Could not create item " + std::to_string(kNoSuchItem));
  // What came before stays given.
  EXPECT_EQ(GetCargoItemCount(&boat, kCoins), kPurseCoins);
  // Into the inventory the same entry fails as the character's.
  const Lines carried = Give(kPurseAndSword, kTreasurePlain, 0);
  EXPECT_EQ(carried.back(),
            "ERROR (ApplyTreasureTableEx): Could not get item " + std::to_string(kNoSuchItem));
}

TEST_F(RewardsTest, APlainTableGivesItsRolledEntries) {
  // The extended tables have to go, so that GiveTreasure turns to the plain ones.
  game.treasureEx.reset();
  game.treasure = std::make_unique<CTreasureList>();
  ASSERT_EQ(game.treasure->Init(1), 1);
  auto* table = new CSimpleTreasureTable;
  ASSERT_EQ(table->Init(2), 1);
  CTreasureEntry* entry = nullptr;
  for (uint16_t item : {kCoins, kSword}) {
    ASSERT_EQ(AddTreasureEntry(table, &entry), 1);
    // A chance of 100 makes the entry certain, and the bonus of 4 with no dice set makes the
    // amount exactly 4.
    entry->chance = 100;
    entry->itemId = item;
    entry->diceBonus = 4;
  }
  game.treasure->Set(1, table);
  game.VERBOSITY = 1;
  EXPECT_EQ(Give(1, kTreasureKill), Lines{"--Sword+04--GOLD+04"});
  game.VERBOSITY = 2;
  EXPECT_EQ(Give(1, kTreasurePlain), (Lines{"You gain: Gold coin: 4", "You gain: Sword: 4"}));
  // The list has one table, so number 2 is an error, unlike table 0.
  EXPECT_EQ(Give(2, kTreasurePlain, 0), Lines{"ERROR (ApplyTreasure): Missing treasure table 2"});
}

TEST_F(RewardsTest, NoEvilXPLeavesAProvokedPeacefulCreatureWorthNothing) {
  CCreatureObj* rat = Creature(1, kRat, kStart + 1, kStart);
  rat->aiState = aistate::STATIC;
  // Provoking the rat leaves kStatePeaceful in its flags. NOEVILXP goes by this mark and withholds
  // the experience.
  game.ProvokeCreature(rat);
  EXPECT_NE(rat->stateFlags & kStatePeaceful, 0);
  game.optionFlags |= kOptionNoEvilXP;
  EXPECT_EQ(game.ApplyKillXP(*rat), 1);
  EXPECT_EQ(pc().xp, 0);
  game.optionFlags &= uint8_t(~kOptionNoEvilXP);
  EXPECT_EQ(game.ApplyKillXP(*rat), 1);
  EXPECT_EQ(pc().xp, kRatXP);
}

TEST_F(RewardsTest, APartySharesTheExperienceAmongTheMembersAtHand) {
  std::vector<std::unique_ptr<CPCRecord>> members;
  CVPList party;
  ASSERT_EQ(party.Init(4), 1);
  for (int slot = 1; slot <= 4; ++slot) {
    members.push_back(std::make_unique<CPCRecord>());
    ASSERT_EQ(members.back()->Init(), 1);
    members.back()->creature->hp = 5;
    party.Set(slot, members.back().get());
  }
  // Three members are left to share: 100 / 3 gives 33 each, and the odd point is dropped.
  members[1]->creature->stateOff = 1;  // away from the map
  game.party = &party;
  EXPECT_EQ(game.ApplyPartyXP(100), 1);
  EXPECT_EQ(members[0]->xp, 33);
  EXPECT_EQ(members[1]->xp, 0);
  EXPECT_EQ(members[3]->xp, 33);

  // With nobody alive the call still succeeds, but no points are given.
  for (auto& member : members) member->creature->hp = 0;
  EXPECT_EQ(game.ApplyPartyXP(100), 1);
  EXPECT_EQ(members[0]->xp, 33);

  CVPList empty;
  game.party = &empty;
  EXPECT_EQ(Printed([&] { EXPECT_EQ(game.ApplyPartyXP(100), 0); }),
            Lines{"Error (ApplyXP): Invalid party size 0"});
  // The lists are locals of this test and go before the fixture's game does, so the game must not
  // keep a pointer to one.
  game.party = nullptr;
}

TEST_F(RewardsTest, ExperiencePastTheClassThresholdBringsALevel) {
  heroClass.xpBase = 100;
  heroClass.levelStats.hp = 4;
  pc().level = 1;
  pc().xp = 150;
  // The key has to be queued before ApplyXP runs, since the whole level-up happens inside that
  // call.
  Keys("key SPACE\n");
  const Lines printed = Printed([&] { EXPECT_EQ(ApplyXP(game, &pc(), 60), 1); });
  EXPECT_EQ(printed.front(), "You have reached level 2!");
  EXPECT_EQ(pc().level, 2);
  EXPECT_EQ(pc().xp, 210);
  EXPECT_EQ(hero().def->maxHP, kHeroHP + 4);

  // Without a class the level cannot be checked. That is only a warning and the result stays 1,
  // while a missing character gives 0.
  pc().classID = 0;
  EXPECT_EQ(Printed([&] { EXPECT_EQ(ApplyXP(game, &pc(), 5), 1); }),
            Lines{"WARNING (ApplyXP): Could not check level up (no class)"});
  EXPECT_EQ(Printed([&] { EXPECT_EQ(ApplyXP(game, nullptr, 5), 0); }),
            Lines{"Error (ApplyXP): Missing PC object param"});
}

}  // namespace
