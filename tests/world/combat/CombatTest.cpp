// One attack: the roll against the armour class, critical hits and misses, the damage on the
// defender or the party's vehicle, and the messages of every verbosity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatGame.h"
#include "world/combat/Combat.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// Fixes the die and checks what DoAttack makes of it: the result, the points lost and the lines
// printed. The fixture puts a rat beside the party as the hero's opponent. A test prepares
// definitions and hit points, sets the roll with NextRoll just before the attack, and runs
// DoAttack inside Printed where the messages matter. The tables work on one game, so their loops
// restore the hit points before each new roll.
class CombatTest : public ::testing::Test, public CombatGame {
 protected:
  CombatTest() { rat = Creature(1, kRat, kStart + 1, kStart); }

  CCreatureObj* rat = nullptr;
};

// DoAttack returns 1 for a miss as well as for a hit, so only the rat's hit points tell the rows
// apart. The rows without dice deal exactly their bonus of 5: 30 - 5 = 25 means a hit.
TEST_F(CombatTest, TheRollMeetsTheArmourClassAndCriticalsIgnoreIt) {
  const struct {
    const char* what;
    int roll;
    int16_t attackBonus, armourClass, diceCount, diceSides, bonus, hp;
    // The doubled maximum is (2 x 6 + 1) x 2 = 26, which leaves 4 of 30. The huge dice take 180000
    // from 10, and the result is held at the lowest int16_t instead of wrapping round.
    int16_t expectedHP;
  } cases[] = {
      {"a roll of 100 deals the doubled maximum", 100, 0, 120, 2, 6, 1, 30, 30 - 26},
      {"a roll of 1 misses even armour class 0", 1, 50, 0, 0, 0, 5, 30, 30},
      {"bonus 3 and 40 reach 43", 40, 3, 43, 0, 0, 5, 30, 25},
      {"bonus 3 and 40 fall short of 44", 40, 3, 44, 0, 0, 5, 30, 30},
      // (300 x 300) x 2 is far beyond 16 bits; the creature must not come out alive.
      {"a huge critical hit kills", 100, 0, 0, 300, 300, 0, 10, INT16_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CCreatureDef& figure = *hero().def;
    figure.ab = c.attackBonus;
    figure.damageDiceCount = c.diceCount;
    figure.damageDiceSides = c.diceSides;
    figure.damageBonus = c.bonus;
    rat->def->ac = c.armourClass;
    rat->hp = c.hp;
    NextRoll(c.roll);
    EXPECT_EQ(DoAttack(game, &hero(), rat), 1);
    EXPECT_EQ(rat->hp, c.expectedHP);
  }
}

// The boat starts with 40 hull points and loses the 3 of a plain hit, hence HP:37 in the message;
// the hero's own points stay whole.
TEST_F(CombatTest, ACharacterAboardAVehicleWithHullPointsLetsItTakeTheBlow) {
  pc().vehicle = std::make_unique<CVehicleObj>();
  pc().vehicle->def = game.vehicleDefs->Get(kBoat);
  pc().vehicle->hp = kBoatHP;
  NextRoll(90);
  EXPECT_EQ(Printed([&] { DoAttack(game, rat, &hero()); }), (Lines{"HIT!!! (HP:37)"}));
  EXPECT_EQ(pc().vehicle->hp, kBoatHP - kDamage);
  EXPECT_EQ(hero().hp, kHeroHP);

  // A wrecked hull shelters nobody.
  pc().vehicle->hp = 0;
  // The roll is set anew for the second attack. The vehicle is still there, so its zero hull
  // points alone send the damage to the hero.
  NextRoll(90);
  DoAttack(game, rat, &hero());
  EXPECT_EQ(hero().hp, kHeroHP - kDamage);
}

// A null attacker or defender gives 0, which sets it apart from a miss, which gives 1.
TEST_F(CombatTest, AMissingSideIsNoAttack) {
  EXPECT_EQ(Printed([&] { EXPECT_EQ(DoAttack(game, nullptr, rat), 0); }), Lines{});
  EXPECT_EQ(DoAttack(game, &hero(), nullptr), 0);
}

TEST_F(CombatTest, TheMessagesFollowTheVerbosity) {
  // Rolls: 100 critical hit, 60 hit, 1 critical miss, 20 miss (armour class 40, no bonus);
  // a hit deals 3, a critical hit 6, to a rat of 20 or a hero of 10.
  CCreatureObj* ghost = Creature(2, kGhost, kStart - 1, kStart);  // no tile shows it
  ghost->def->ac = kArmourClass;
  // The percentage is what the rat has left after the blow: 20 - 3 = 17 is 85%, 20 - 6 = 14 is
  // 70%. The hero's points are shown as they are, 10 - 6 = 4 as 4/10.
  const struct {
    int verbosity, roll;
    bool heroAttacks;
    // Null in the rows where the rat attacks: the loop then takes the hero as defender and does
    // not read this field.
    CCreatureObj* defender;
    Lines expected;
  } cases[] = {
      {0, 100, true, rat, {}},
      {0, 20, false, nullptr, {}},
      {1, 100, true, rat, {"HIT!!!"}},
      {1, 60, true, rat, {"HIT!!!"}},
      {1, 1, true, rat, {"MISS"}},
      {1, 60, false, nullptr, {"HIT!!!"}},
      {1, 20, false, nullptr, {"MISS"}},
      {2, 100, true, rat, {"CRITICAL HIT!!! (70% Rat)"}},
      {2, 60, true, rat, {"HIT!!! (85% Rat)"}},
      {2, 1, true, rat, {"CRITICAL MISS!!! (Rat)"}},
      {2, 20, true, rat, {"MISS (Rat)"}},
      {2, 1, true, ghost, {"MISS"}},
      {2, 20, true, ghost, {"MISS"}},
      {2, 100, false, nullptr, {"CRITICAL HIT!!! (D:6)"}},
      {2, 60, false, nullptr, {"HIT!!! (D:3)"}},
      {2, 1, false, nullptr, {"CRITICAL MISS!!!"}},
      {2, 20, false, nullptr, {"MISS"}},
      {3,
       100,
       true,
       rat,
       {"CRITICAL HIT!!! (Rat)", "Roll: 100  Modified: 0", "Damage: 6  HP: 70%"}},
      {3, 60, true, rat, {"HIT!!! (Rat)", "Roll: 60  Modified: 60", "Damage: 3  HP: 85%"}},
      {3, 1, true, rat, {"CRITICAL MISS!!! (Rat)", "Roll: 1  Modified: 0"}},
      {3, 20, true, rat, {"MISS (Rat)", "Roll: 20  Modified: 20"}},
      {3, 20, true, ghost, {"MISS"}},
      {3, 100, false, nullptr, {"CRITICAL HIT!!!", "Damage: 6  HP: 4/10"}},
      {3, 60, false, nullptr, {"HIT!!!", "Damage: 3  HP: 7/10"}},
      {3, 1, false, nullptr, {"CRITICAL MISS!!!"}},
      {3, 20, false, nullptr, {"MISS"}},
      {4, 100, true, rat, {"Rat", "CRITICAL HIT!", "Roll: 100  Modified: 0", "Damage: 6  HP: 70%"}},
      {4, 60, true, rat, {"Rat", "HIT!", "Roll: 60  Modified: 60", "Damage: 3  HP: 85%"}},
      {4, 1, true, rat, {"Rat", "CRITICAL MISS!", "Roll: 1  Modified: 0"}},
      {4, 20, true, rat, {"Rat", "MISS!", "Roll: 20  Modified: 20"}},
      {4, 1, true, ghost, {"NOTHING!"}},
      {4, 20, true, ghost, {"NOTHING!"}},
      {4, 100, false, nullptr, {"CRITICAL HIT!", "Damage: 6  HP: 4/10"}},
      {4, 60, false, nullptr, {"HIT!", "Damage: 3  HP: 7/10"}},
      {4, 1, false, nullptr, {"CRITICAL MISS!"}},
      {4, 20, false, nullptr, {"MISS!"}},
  };
  for (const auto& c : cases) {
    CCreatureObj* attacker = c.heroAttacks ? &hero() : rat;
    CCreatureObj* defender = c.heroAttacks ? c.defender : &hero();
    SCOPED_TRACE(testing::Message()
                 << "verbosity " << c.verbosity << ", roll " << c.roll << ", "
                 << attacker->def->name.Get() << " attacks " << defender->def->name.Get());
    game.VERBOSITY = uint8_t(c.verbosity);
    // Both sides get their full points back, or the values shown would depend on the rows before.
    rat->hp = kCreatureHP;
    hero().hp = kHeroHP;
    NextRoll(c.roll);
    EXPECT_EQ(Printed([&] { DoAttack(game, attacker, defender); }), c.expected);
  }
}

// With splitSlot at 1 the hero's name joins the lines of verbosity 2 and 3; those of verbosity 4
// read the same as for an undivided party.
TEST_F(CombatTest, ASplitPartyNamesTheCharacterHit) {
  game.splitSlot = 1;
  const struct {
    int verbosity, roll;
    Lines expected;
  } cases[] = {
      {2, 60, {"HIT!!! (D:3 Hero)"}},           {2, 20, {"MISS (Hero)"}},
      {2, 1, {"CRITICAL MISS!!! (Hero)"}},      {3, 60, {"HIT!!!", "Hero: Damage: 3  HP: 7/10"}},
      {4, 60, {"HIT!", "Damage: 3  HP: 7/10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "verbosity " << c.verbosity << ", roll " << c.roll);
    game.VERBOSITY = uint8_t(c.verbosity);
    hero().hp = kHeroHP;
    NextRoll(c.roll);
    EXPECT_EQ(Printed([&] { DoAttack(game, rat, &hero()); }), c.expected);
  }
}

TEST_F(CombatTest, AnAttackResultEffectThatFailsIsReportedAndTheBlowStands) {
  const uint16_t missing = 4;
  rat->def->attackEffect = missing;
  NextRoll(60);
  const Lines printed = Printed([&] { EXPECT_EQ(DoAttack(game, rat, &hero()), 1); });
  // DoEffect reports first, then DoAttack, which called it. Only the last two lines are compared,
  // as those of the blow itself come earlier.
  EXPECT_EQ(Lines(printed.end() - 2, printed.end()),
            (Lines{"ERROR (DoEffect): Effect 4 undefined", "ERROR (DoAttack): Effect 4 failed"}));
  EXPECT_EQ(hero().hp, kHeroHP - kDamage);
}

// The poisoned field takes the effect's number and not a mere flag, so it is compared with
// kPoison. The message for the hero leaves out the name that the one for the wisp carries.
TEST_F(CombatTest, AHitCarriesTheAttackersEffectToTheDefender) {
  rat->def->attackEffect = kPoison;
  CCreatureObj* wisp = Creature(2, kWisp, kStart + 2, kStart);
  NextRoll(60);
  const Lines onHero = Printed([&] { EXPECT_EQ(DoAttack(game, rat, &hero()), 1); });
  NextRoll(60);
  const Lines onWisp = Printed([&] { EXPECT_EQ(DoAttack(game, rat, wisp), 1); });
  EXPECT_EQ(hero().poisoned, kPoison);
  EXPECT_EQ(onHero.back(), "Poison!");
  EXPECT_EQ(wisp->poisoned, kPoison);
  EXPECT_EQ(onWisp.back(), "Wisp has been poisoned!");
}

}  // namespace
