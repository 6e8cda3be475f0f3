// Readying and wearing: the figure's combat values from the hero's base values and what it has
// equipped, and the names of the items equipped and defined.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HandItemsGame.h"
#include "PrintCapture.h"
#include "data/characters/PCRecord.h"
#include "data/items/Inventory.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// A DoReady of the definition (0: none) for the kind, or with kind kWear a DoWear.
struct Equip {
  // A table row can name a step by id alone; Do turns the id into the definition the game expects,
  // and 0 into null, which takes the item off.
  uint16_t def;
  int kind;
};
// The readying kinds are passed to DoReady unchanged. kWear is known only to Do, and must stay
// different from the others for Do to tell wearing from readying.
constexpr int kWear = 0, kWeapon = kCategoryWeapons, kShield = kItemTypeShield,
              kAmmo = kItemTypeAmmo;

// What the figure and the record hold afterwards.
struct Values {
  // The rows below fill this by position, so the order must match Now. In ammoReq the first value
  // comes from the weapon and the second from the ammunition: a bow with arrows gives {2, 2}, with
  // bolts {2, 3}.
  int16_t ac, ab, dice, sides, ddb, range;
  uint16_t weapon, shield, ammo, armour;
  uint8_t ammoReq[2];
};

class EquipmentTest : public ::testing::Test, public HandItemsGame {
 protected:
  // The table's one way into the game: a wearing step goes to DoWear, the rest to DoReady with
  // their kind.
  int Do(const Equip& step) {
    const CItemDef* def = step.def ? game.itemDefs->Get(step.def) : nullptr;
    return step.kind == kWear ? game.DoWear(def) : game.DoReady(def, step.kind);
  }
  // Reads the combat values from the figure and the equipped ids from the record, as a change of
  // equipment has to keep both in step.
  Values Now() {
    const CCreatureDef& f = Figure();
    const CPCRecord& p = pc();
    return {f.ac,
            f.ab,
            f.damageDiceCount,
            f.damageDiceSides,
            f.damageBonus,
            f.range,
            p.weapon,
            p.shield,
            p.ammo,
            p.armour,
            {p.ammoReq[0], p.ammoReq[1]}};
  }
};

// Compared one by one so that a failure names the value that differs.
void ExpectValues(const Values& got, const Values& want) {
  EXPECT_EQ(got.ac, want.ac);
  EXPECT_EQ(got.ab, want.ab);
  EXPECT_EQ(got.dice, want.dice);
  EXPECT_EQ(got.sides, want.sides);
  EXPECT_EQ(got.ddb, want.ddb);
  EXPECT_EQ(got.range, want.range);
  EXPECT_EQ(got.weapon, want.weapon);
  EXPECT_EQ(got.shield, want.shield);
  EXPECT_EQ(got.ammo, want.ammo);
  EXPECT_EQ(got.armour, want.armour);
  EXPECT_EQ(got.ammoReq[0], want.ammoReq[0]);
  EXPECT_EQ(got.ammoReq[1], want.ammoReq[1]);
}

TEST_F(EquipmentTest, EachCallOnTheEquipmentBeforeIt) {
  // The bow: AB 1, 1d6, range 5, fires type 2. The arrows: type 2, AB 1, damage 1, range 2.
  const Values unarmed = {kBaseAC, kBaseAB, kBaseDice, kBaseSides, kBaseDDB, 0, 0, 0, 0, 0, {}};
  // Each row starts unarmed, performs its before steps and then the one call under test. The bow
  // with arrows adds both items: range 5 + 2 = 7 and damage 5 + 1 = 6. Bolts of type 3 do not
  // match the bow's 2, so they are equipped but add nothing. The club takes half of 5, rounded
  // down to 2, plus its own 2, which makes 4. Mail replaces the jerkin, so only its own bonus
  // counts.
  const struct {
    const char* what;
    std::vector<Equip> before;
    Equip call;
    int result;
    Values after;
    Lines lines;
  } cases[] = {
      {"the two-handed bow readied takes the buckler off",
       {{kBuckler, kShield}},
       {kBow, kWeapon},
       1,
       {kBaseAC, 4, 1, 6, kBaseDDB, 5, kBow, 0, 0, 0, {2, 0}},
       {}},
      {"the buckler readied takes the bow out of the hands",
       {{kBow, kWeapon}},
       {kBuckler, kShield},
       1,
       {11, kBaseAB, kBaseDice, kBaseSides, kBaseDDB, 0, 0, kBuckler, 0, 0, {0, 0}},
       {}},
      {"arrows for the bow add their bonuses and range",
       {{kBow, kWeapon}},
       {kArrows, kAmmo},
       1,
       {kBaseAC, 5, 1, 6, 6, 7, kBow, 0, kArrows, 0, {2, 2}},
       {}},
      {"the bow readied with the arrows ready",
       {{kArrows, kAmmo}},
       {kBow, kWeapon},
       1,
       {kBaseAC, 5, 1, 6, 6, 7, kBow, 0, kArrows, 0, {2, 2}},
       {}},
      {"bolts of another type leave the bow's values",
       {{kBow, kWeapon}},
       {kBolts, kAmmo},
       1,
       {kBaseAC, 4, 1, 6, kBaseDDB, 5, kBow, 0, kBolts, 0, {2, 3}},
       {}},
      {"the arrows taken off: the bow shoots alone",
       {{kBow, kWeapon}, {kArrows, kAmmo}},
       {0, kAmmo},
       1,
       {kBaseAC, 4, 1, 6, kBaseDDB, 5, kBow, 0, 0, 0, {2, 0}},
       {}},
      {"half the hero's damage bonus of 5 and the club's 2",
       {},
       {kClub, kWeapon},
       1,
       {kBaseAC, kBaseAB, 1, 6, 4, 0, kClub, 0, 0, 0, {0, 0}},
       {}},
      {"the bow unreadied", {{kBow, kWeapon}}, {0, kWeapon}, 1, unarmed, {}},
      {"the buckler taken off", {{kBuckler, kShield}}, {0, kShield}, 1, unarmed, {}},
      {"nothing to take off", {}, {0, kAmmo}, 1, unarmed, {}},
      {"the jerkin over the skin",
       {},
       {kJerkin, kWear},
       1,
       {12, kBaseAB, kBaseDice, kBaseSides, kBaseDDB, 0, 0, 0, 0, kJerkin, {0, 0}},
       {}},
      {"mail in place of the jerkin",
       {{kJerkin, kWear}},
       {kMail, kWear},
       1,
       {15, kBaseAB, kBaseDice, kBaseSides, kBaseDDB, 0, 0, 0, 0, kMail, {0, 0}},
       {}},
      {"the jerkin taken off", {{kJerkin, kWear}}, {0, kWear}, 1, unarmed, {}},
      {"armour is not readied",
       {},
       {kJerkin, kCategoryArmor},
       0,
       unarmed,
       {"ERROR (DoReady): Invalid type (7)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The game lives through the whole loop, so whatever the last case left is taken off first.
    // Taking off what is not there also returns 1.
    for (const Equip& step :
         {Equip{0, kWeapon}, Equip{0, kShield}, Equip{0, kAmmo}, Equip{0, kWear}})
      ASSERT_EQ(Do(step), 1);
    // Shows that taking everything off restores the base values exactly; an error left over here
    // would otherwise spoil the case that follows.
    ExpectValues(Now(), unarmed);
    for (const Equip& step : c.before) ASSERT_EQ(Do(step), 1);
    // The steps before print outside this capture, so the lines belong to the tested call.
    testsupport::PrintCapture printed;
    EXPECT_EQ(Do(c.call), c.result);
    ExpectValues(Now(), c.after);
    EXPECT_EQ(printed.Lines(), c.lines);
  }
}

TEST_F(EquipmentTest, TheRangeEffectsOfTheWeaponAndItsAmmunition) {
  // The bow alone gives its own range effect, 3, and no attack effect. Matching arrows replace the
  // 3 with their 4 and bring attack effect 9.
  ASSERT_EQ(game.DoReady(&Def(kBow), kWeapon), 1);
  EXPECT_EQ(Figure().rangeFX, 3);
  EXPECT_EQ(Figure().attackEffect, 0);
  ASSERT_EQ(game.DoReady(&Def(kArrows), kAmmo), 1);
  EXPECT_EQ(Figure().rangeFX, 4);
  EXPECT_EQ(Figure().attackEffect, 9);
  // Only the weapon is taken off. The arrows are still readied, yet both effects go back to 0, so
  // ammunition without its weapon must not leave its effects on the figure.
  ASSERT_EQ(game.DoReady(nullptr, kWeapon), 1);
  EXPECT_EQ(Figure().rangeFX, 0);
  EXPECT_EQ(Figure().attackEffect, 0);
}

TEST_F(EquipmentTest, AnEquippedItemWithoutDefinitionStopsTheChange) {
  // Ids without definitions, written straight into the record because DoReady and DoWear accept
  // definitions only.
  pc().shield = 40;
  pc().armour = 41;
  testsupport::PrintCapture printed;
  // The two-handed bow has to take the shield off first, and without the shield's definition its
  // bonus cannot be removed. The call therefore stops with 0 instead of going on; wearing over the
  // unknown armour stops in the same way.
  EXPECT_EQ(game.DoReady(&Def(kBow), kWeapon), 0);
  EXPECT_EQ(game.DoWear(&Def(kJerkin)), 0);
  EXPECT_EQ(printed.Lines(), (Lines{"ERROR (Ready): Could not get definition object (40)",
                                    "ERROR (DoWear): Could not get definition object (41)"}));
  EXPECT_EQ(Figure().ac, kBaseAC);
  // The old id stays, so a refused change does not lose what was worn.
  EXPECT_EQ(pc().armour, 41);
}

TEST_F(EquipmentTest, NamesOfTheItemsEquippedAndDefined) {
  const Lines nothing = {"Hands", "Skin", "None", "None", "None", "None"};
  const Lines equipped = {"Short bow", "Leather jerkin", "Buckler", "Arrows", "Wand", "None"};
  // Slots 6 to 11 are, in order, weapon, armour, shield, ammunition and readied spell, with one
  // more that stays "None" throughout. Each list starts at slot 6, hence the - 6.
  for (int slot = 6; slot <= 11; ++slot)
    EXPECT_EQ(game.GetEquippedItemName(slot), nothing[size_t(slot - 6)]) << slot;
  // Setting the ids without readying anything shows that the names come from the record alone and
  // need no change to the figure.
  pc().weapon = kBow;
  pc().armour = kJerkin;
  pc().shield = kBuckler;
  pc().ammo = kArrows;
  pc().readySpell = kWand;
  for (int slot = 6; slot <= 11; ++slot)
    EXPECT_EQ(game.GetEquippedItemName(slot), equipped[size_t(slot - 6)]) << slot;
  // An id without a definition gives the same name as an empty slot.
  pc().weapon = 40;
  // Wrapped in std::string so that text is compared; EXPECT_EQ on two char pointers would compare
  // addresses.
  EXPECT_EQ(std::string(game.GetEquippedItemName(6)), "Hands");

  EXPECT_EQ(std::string(game.GetItemDefName(kBolts)), "Bolts");
  EXPECT_EQ(std::string(game.GetItemDefName(0)), "None");
  EXPECT_EQ(std::string(game.GetItemDefName(40)), "None");
}

TEST_F(EquipmentTest, TheNthDefinitionOfACategory) {
  // The count starts at 1 and follows the order of the definitions; 0 or a number past the last
  // match gives none. The attack category runs across item types: its second entry is the arrows,
  // its fourth the buckler.
  const struct {
    int category, n;
    uint16_t id;  // 0: none
  } cases[] = {
      {kCategoryWeapons, 1, kBow},
      {kCategoryWeapons, 2, kClub},
      {kCategoryWeapons, 3, 0},
      {kItemTypeAmmo, 2, kBolts},
      {kCategoryArmor, 2, kMail},
      {kCategoryAttack, 2, kArrows},
      {kCategoryAttack, 4, kBuckler},
      {kItemTypeShield, 1, kBuckler},
      {kCategoryAll, 7, kWand},
      // The filters of the inventory lists are item types here, which no item has.
      {kCategoryOther, 1, 0},
      {kCategoryVehicles, 1, 0},
      {kCategoryWeapons, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.category << " " << c.n);
    const CItemDef* def = game.GetNthItemDef(c.category, c.n);
    // Null is turned into 0 so that "none" can stand in the same column as the ids.
    EXPECT_EQ(def ? def->id : 0, c.id);
  }
}

}  // namespace
