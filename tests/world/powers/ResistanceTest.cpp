// A character's resistance against a resistance id: through an item it carries with the charges
// it spends, or through points of its own or of a pool; the roll, what is said, and what is
// spent and cleaned up whatever the roll.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ForcedRolls.h"
#include "ItemFixture.h"
#include "PowersGame.h"
#include "data/characters/PCResistances.h"
#include "framework/VPList.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

constexpr uint16_t kRID = 3;

class ResistanceTest : public ::testing::Test, public PowersGame {
 protected:
  // Each test starts with an empty resistance list that the character owns; List() only borrows
  // it, so replacing pc().resists would leave earlier pointers dangling.
  ResistanceTest() { pc().resists = std::make_unique<CPCResList>(); }
  CPCResList* List() { return pc().resists.get(); }
  // Gives 1 when the resistance holds and 0 when it does not. With nullptr for the character the
  // check falls on the game's active one, which is the pc() that the tests equip.
  int Resist() { return game.CheckPCResistance(kRID, "Fever", nullptr); }
  // An amulet of the charges that wards at the chance, spending uses each time.
  CItemObj* Amulet(int32_t count, int16_t charges, int16_t uses, uint8_t chance = 100) {
    CItemDef* def = game.itemDefs->Get(kAmulet);
    def->maxCharges = 4;
    def->useCharges = 1;
    def->itemFlags |= kItemHasRes;
    // The entry ties the resistance to the item kind, not to the object held below, so the check
    // has to look up what the inventory really carries.
    CPCResList::AddItemRes(List(), kRID, chance, kAmulet, uses, kCrackedAmulet);
    return testsupport::Hold(*pc().inventory, kAmulet, count, charges);
  }
};

TEST_F(ResistanceTest, AnItemCarriedResistsAndSpendsItsCharges) {
  // Two units, the open one with 3 charges, each use taking 2: 3 - 2 leaves 1, which is too few
  // for the second call. That call spends nothing and says nothing, hence two lines for three
  // calls.
  CItemObj* amulet = Amulet(2, 3, 2);
  EXPECT_EQ(Resist(), 1);
  EXPECT_EQ(amulet->charges, 1);
  EXPECT_EQ(Resist(), 0);  // one charge left of the two it takes
  amulet->charges = 2;
  EXPECT_EQ(Resist(), 1);
  // The spent unit went, its replacement came, the next unit is full.
  EXPECT_EQ(amulet->count, 1);
  // The refill comes from the definition's maxCharges of 4, set in Amulet().
  EXPECT_EQ(amulet->charges, 4);
  EXPECT_EQ(pc().inventory->GetItemCount(kCrackedAmulet), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"Fever resisted by Amulet", "Fever resisted by Amulet"}));
}

TEST_F(ResistanceTest, TheLastUnitSpentTakesItsResistanceAlong) {
  CItemObj* amulet = Amulet(1, 2, 2);
  EXPECT_EQ(Resist(), 1);
  // The object is still read here, so it has to outlive its count reaching 0; only the resistance
  // entry leaves its list.
  EXPECT_EQ(amulet->count, 0);
  EXPECT_EQ(CPCResList::Find(List(), kRID), nullptr);
  EXPECT_EQ(pc().inventory->GetItemCount(kCrackedAmulet), 1);
  EXPECT_EQ(Resist(), 0);
}

TEST_F(ResistanceTest, AnItemNotCarriedOrWithoutUsesDoesNotResist) {
  CItemObj* amulet = Amulet(0, 4, 0);
  EXPECT_EQ(Resist(), 0);
  amulet->count = 1;
  EXPECT_EQ(Resist(), 1);  // no charges named: nothing spent
  EXPECT_EQ(amulet->charges, 4);
  // The amulet is carried and would ward, but its entry is for kRID alone.
  EXPECT_EQ(game.CheckPCResistance(kRID + 1, "Fever", nullptr), 0);
  EXPECT_EQ(cap.Lines(), Lines{"Fever resisted by Amulet"});
}

TEST_F(ResistanceTest, BelowCertaintyARollDecidesAndTheChargesGoAnyway) {
  CItemObj* amulet = Amulet(1, 4, 1, 60);
  game.VERBOSITY = 3;
  // The chance is inclusive: at 60 a roll of 61 fails and a roll of 60 resists. Both calls take
  // their charge, so 4 goes to 2 although only one resisted.
  ASSERT_TRUE(NextRollIs(61));
  EXPECT_EQ(Resist(), 0);
  ASSERT_TRUE(NextRollIs(60));
  EXPECT_EQ(Resist(), 1);
  EXPECT_EQ(amulet->charges, 2);
  EXPECT_EQ(cap.Lines(),
            (Lines{"Resist roll (%): 61", "Resist roll (%): 60", "Fever resisted by Amulet"}));
}

TEST_F(ResistanceTest, OwnPointsPayOneAndAnEmptyDefinitionGoes) {
  // Without a pool the 2 is the definition's own stock, paid one point at a time: 2, 1, then 0, at
  // which the entry is removed.
  CPCResList::AddPointDef(List(), kRID, 100, 2, 0, nullptr);
  EXPECT_EQ(Resist(), 1);
  EXPECT_EQ(CPCResList::Find(List(), kRID)->PT(), 1);
  EXPECT_EQ(Resist(), 1);
  EXPECT_EQ(CPCResList::Find(List(), kRID), nullptr);
  EXPECT_EQ(cap.Lines(), (Lines{"Fever resisted by charge-based resistance",
                                "Fever resisted by charge-based resistance"}));
}

TEST_F(ResistanceTest, APoolPaysTheCostAndTooFewPointsAreLostWithThePool) {
  CPCResEntry* pool = CPCResList::AddPointPool(List(), 5);
  // With a pool the same argument is the cost of each use: 5 - 2 - 2 leaves 1. The third call
  // cannot pay 2, resists nothing and empties the list of definition and pool alike, so pool must
  // not be read after it.
  CPCResList::AddPointDef(List(), kRID, 100, 2, 0, pool);
  EXPECT_EQ(Resist(), 1);
  EXPECT_EQ(Resist(), 1);
  EXPECT_EQ(pool->PT(), 1);
  EXPECT_EQ(Resist(), 0);
  EXPECT_EQ(List()->first, nullptr);
  EXPECT_EQ(cap.Lines().size(), 2u);
}

TEST_F(ResistanceTest, ADefinitionWithoutPointsStaysAndResistsNothing) {
  CPCResList::AddPointDef(List(), kRID, 100, 0, 0, nullptr);
  // Unlike a definition that is used up, one that starts at 0 points is not cleaned away by the
  // check.
  EXPECT_EQ(Resist(), 0);
  EXPECT_NE(CPCResList::Find(List(), kRID), nullptr);
}

TEST_F(ResistanceTest, APartysMemberIsNamedAndWithoutANameNothingIsSaid) {
  CPCResList::AddPointDef(List(), kRID, 100, 5, 0, nullptr);
  EXPECT_EQ(game.CheckPCResistance(kRID, nullptr, &pc()), 1);
  CVPList members;
  // An empty list is enough: that a party exists, not who is in it, adds the name in brackets. The
  // game only points to this local, so it is taken back before members goes out of scope.
  game.party = &members;
  EXPECT_EQ(Resist(), 1);
  game.party = nullptr;
  EXPECT_EQ(cap.Lines(), Lines{"Fever resisted by charge-based resistance (Hero)"});
}

TEST_F(ResistanceTest, APowerOfTheResistanceIdIsResisted) {
  CPCResList::AddPointDef(List(), kRID, 100, 5, 0, nullptr);
  CPowerDef& fever = AddPower(kFirstPower, powerkind::POISON, "Fever");
  fever.resistanceId = kRID;
  fever.resistedFXKind = kCellFX;
  // DoPower answers 2 for a resisted power, and the poison never reaches the hero. The line
  // printed takes its name from the power's definition.
  EXPECT_EQ(Holds([&] { EXPECT_EQ(game.DoPower(&fever, nullptr, nullptr, nullptr), 2); }), 1);
  EXPECT_EQ(hero().poisoned, 0);
  EXPECT_EQ(cap.Lines(), Lines{"Fever resisted by charge-based resistance"});
}

}  // namespace
