// Trap, Damage, CreatureDamage, the ability and condition checks, Heal, HealVehicle, Cure and
// GiveSP, run as script lines on the turn cycle's game: a hero of 100 hit points, a boat of 40
// and a rat of 20.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ForcedRolls.h"
#include "TurnCommandsGame.h"
#include "commands/AmountArg.h"
#include "data/characters/PCRecord.h"
#include "data/characters/PointCounters.h"
#include "framework/Random.h"
#include "world/Dice.h"

namespace {

using namespace worldtest;
using cmdtest::Lines;

constexpr int16_t kHeroMax = 100;
constexpr int kRatX = 12, kRatY = 10;

// A refused command leaves two lines, its own message and then the place. The failing command is
// the first line in the scripts checked this way, hence 0 whatever label it bears.
Lines Error(const std::string& message) { return {message, "SCRIPT ERROR: Line 0"}; }

// The lines after a body: "INC" when its result state was INC, "next" when it went on.
const std::string kAfter = "80 CheckState !INC 82\n81 Message \"INC\"\n82 Message \"next\"\n";

// lead is the plain number at the head of the text and amount is what a command would use, so the
// two part company for percentages and dice. A percentage is cut toward zero and then raised to at
// least 1. Plain text with no number stays 0 and gets no such minimum.
TEST(AmountTextTest, EachReading) {
  const struct {
    const char* text;
    int32_t maximum;
    int32_t lead, amount;
  } cases[] = {
      {"7", 100, 7, 7},
      {"50%", 100, 50, 49},  // 0.01 in single precision
      {"100%", 100, 100, 99},
      {"1%", 50, 1, 1},  // at least 1
      {"-5%", 100, -5, 1},
      {"0d0+5", 100, 0, 5},
      {"3d", 100, 3, 3},  // no sides: the number
      {"abc", 100, 0, 0},
      {"", 100, 0, 0},
      {"99999999999", 100, INT_MAX, INT_MAX},
      {"99999999999%", 32767, INT_MAX, INT_MAX},  // capped before the conversion
      {"-99999999999%", 32767, INT_MIN, 1},
  };
  for (const auto& c : cases) {
    const AmountText read = ReadAmountText(c.text, c.maximum);
    EXPECT_EQ(read.lead, c.lead) << c.text;
    EXPECT_EQ(read.amount, c.amount) << c.text;
  }
  // A dice text has no single right answer, so twenty rolls are held to the range of two six-sided
  // dice, 2 to 12.
  Seed(1, 1);
  for (int i = 0; i < 20; ++i) {
    const int32_t roll = ReadAmountText("2d6", 100).amount;
    EXPECT_GE(roll, 2);
    EXPECT_LE(roll, 12);
  }
}

// The rules' percentages and the scripts' "n%" are one reckoning.
TEST(AmountTextTest, PercentagesOfAMaximumAsTheRulesReckonThem) {
  // The cut happens after the single-precision product: 30% of 10 falls just short of 3 and gives
  // 2, and 200% of 65535 gives 131069, not 131070. Zero percent and a negative maximum both end at
  // the minimum of 1.
  const struct {
    int32_t maximum, percent, amount;
  } cases[] = {
      {100, 50, 49}, {10, 50, 4}, {10, 30, 2},          {200, 50, 99},
      {10, 5, 1},    {100, 0, 1}, {65535, 200, 131069}, {-20, 50, 1},
  };
  for (const auto& c : cases) {
    const std::string text = std::to_string(c.percent) + "%";
    EXPECT_EQ(PercentOfMin1(c.maximum, c.percent), c.amount) << c.maximum << " " << text;
    EXPECT_EQ(ReadAmountText(text.c_str(), c.maximum).amount, c.amount) << c.maximum << " " << text;
  }
}

// ReadDiceText reports by its result whether the text is dice at all, which ReadAmountText cannot
// do: there "abc" is simply 0. A number must come first, so "d6" is refused too.
TEST(AmountTextTest, TheDiceOfATrap) {
  testsupport::PrintCapture cap;
  int32_t amount = -1;
  EXPECT_TRUE(ReadDiceText("0d0+5", &amount));
  EXPECT_EQ(amount, 5);
  // A d1 can only roll 1, and INT_MAX plus 1 has the low 32 bits of INT_MIN.
  EXPECT_TRUE(ReadDiceText("1d1+99999999999", &amount));
  EXPECT_EQ(amount, INT_MIN);               // the dice keep the low bits of a huge base
  EXPECT_TRUE(ReadDiceText("5", &amount));  // a count without sides
  EXPECT_EQ(amount, 0);
  EXPECT_FALSE(ReadDiceText("abc", &amount));
  EXPECT_FALSE(ReadDiceText("d6", &amount));
  // The capture spans the whole test, so this also shows that the two refused texts print nothing.
  // The one line belongs to "5", the count without sides.
  EXPECT_EQ(cap.Lines(), Lines{"ERROR (DiceRoll): Type 0 > min of 1 when amount < 1"});
}

// Each test gets a fresh game, but the scripts within one test share it. Tables therefore set hit
// points again before each row, and a few later checks rely on state that earlier lines left
// behind.
class HarmHealTest : public ::testing::Test, public cmdtest::TurnCommandsGame {
 protected:
  HarmHealTest() {
    game.FXDELAY = 0;
    // Percentages and healing limits are reckoned from the definition's maximum, while harm and
    // healing change only the current value. Both are set so that the hero starts unhurt.
    hero().def->maxHP = kHeroMax;
    hero().hp = kHeroMax;
    // The 1 is the number by which scripts name this creature, as in "CreatureDamage 1 5".
    rat = Creature(1, kRat, kRatX, kRatY);
  }

  // Aboard the boat with so many hit points.
  CVehicleObj& Aboard(int16_t hp) {
    // A new boat replaces any earlier one, so no row inherits another's damage. The returned
    // reference must not be kept past the next call or a reset of the vehicle.
    pc().vehicle = game.CreateVehicle(kBoat);
    pc().vehicle->hp = hp;
    return *pc().vehicle;
  }

  // Borrowed from the game. A script that kills the rat takes it off the map, so a test must not
  // read it afterwards unless -NOANR kept it there.
  CCreatureObj* rat = nullptr;
};

// Harm goes to the boat while it has hit points and to the hero otherwise. A death or a wrecked
// boat ends the script, which shows as a missing "next", unless -DEATHCONT lets it go on.
TEST_F(HarmHealTest, HarmOfTheParty) {
  const struct {
    const char* body;
    // A boat at 0 is not the same as being on foot: the hero still has a vehicle, yet the damage
    // passes to him.
    int16_t boat;  // -1: on foot
    int roll;      // 0: any
    Lines lines;
    int16_t heroAfter, boatAfter;
    int16_t hitSound;  // what the effect left of the attack sound
  } cases[] = {
      {"1 Trap 0d0+5 0 15\n", -1, 0, {"You take 5 point(s) of damage!", "next"}, 95, -1, 7},
      // A count without sides: DiceRoll's own line, no hit points lost.
      {"1 Trap 5\n",
       -1,
       0,
       {"ERROR (DiceRoll): Type 0 > min of 1 when amount < 1", "You take 0 point(s) of damage!",
        "next"},
       100,
       -1,
       7},
      // FORT 5: a roll of 10 makes exactly 15 and evades, 9 does not.
      {"1 Trap 0d0+5 F 15\n", -1, 10, {"Evaded!", "next"}, 100, -1, 0},
      {"1 Trap 0d0+5 F 15\n", -1, 9, {"You take 5 point(s) of damage!", "next"}, 95, -1, 7},
      {"1 Trap DEATH\n", -1, 0, {"You are killed!"}, 0, -1, 7},
      {"1 Trap 0d0+40000 0 0 -DEATHCONT\n",
       -1,
       0,
       {"You take 40000 point(s) of damage!", "next"},
       0,
       -1,
       7},
      // The boat takes it while it holds; at 0 the script ends there.
      {"1 Trap 0d0+5\n",
       10,
       0,
       {"Your Boat takes 5 point(s) of damage! (HP:5)", "next"},
       100,
       5,
       7},
      {"1 Trap 0d0+5\n", 5, 0, {"Your Boat takes 5 point(s) of damage!"}, 100, 0, 7},
      {"1 Trap 0d0+9 0 0 -DEATHCONT\n",
       5,
       0,
       {"Your Boat takes 9 point(s) of damage!", "next"},
       100,
       0,
       7},
      {"1 Damage 5\n", 0, 0, {"You take 5 point(s) of damage!", "next"}, 95, 0, 7},
      {"1 Damage 50%\n", -1, 0, {"You take 49 point(s) of damage!", "next"}, 51, -1, 7},
      {"1 Damage DEATH -NOMESSAGE\n", -1, 0, {}, 0, -1, 7},
      {"1 Damage DEATH -NOMESSAGE -DEATHCONT -NOFX\n", -1, 0, {"next"}, 0, -1, 0},
      {"1 Damage 5 -NOMESSAGE\n", 10, 0, {"next"}, 100, 5, 7},
      {"1 Damage 5 -SOUND\n", -1, 0, {"You take 5 point(s) of damage!", "next"}, 95, -1, 0},
      // Nothing asked for: no damage, no line, no effect.
      {"1 Damage abc\n", -1, 0, {"next"}, 100, -1, 0},
      {"1 Damage 0\n", -1, 0, {"next"}, 100, -1, 0},
      // Far beyond the 16 bits of hit points: dead, not wrapped round to 25636.
      {"1 Damage 0d0+40000\n", -1, 0, {"You take 40000 point(s) of damage!"}, 0, -1, 7},
      {"1 Damage 99999999999\n", -1, 0, {"You take 2147483647 point(s) of damage!"}, 0, -1, 7},
      // No zoom map left a vehicle behind: the character takes it.
      {"1 Damage 5 -ZMVEHICLE\n", 10, 0, {"You take 5 point(s) of damage!", "next"}, 95, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // An earlier row may have left the hero dead or aboard, so his state is rebuilt before each
    // script.
    hero().hp = kHeroMax;
    hero().def->fortSave = 5;
    pc().vehicle.reset();
    // The test is for 0 or more because a boat with no hit points left is a case of its own.
    if (c.boat >= 0) Aboard(c.boat);
    // Cleared so that a 7 afterwards can only come from this row's effect.
    game.hitSound = 0;
    // Only rows with a saving throw fix the die. The assertion stops the test if the roll cannot
    // be forced, since the outcome would then be chance.
    if (c.roll) {
      ASSERT_TRUE(NextRollIs(c.roll));
    }
    EXPECT_EQ(Exec(c.body + kAfter), c.lines);
    EXPECT_EQ(hero().hp, c.heroAfter);
    if (c.boat >= 0) {
      EXPECT_EQ(pc().vehicle->hp, c.boatAfter);
    }
    EXPECT_EQ(game.hitSound, c.hitSound);
  }

  // The argument count is checked before the save type: "2d6 W" lacks its difficulty and reports
  // an underrun, not a bad type. Trap also refuses "abc" as an amount, where Damage takes it as
  // nothing asked for.
  const struct {
    const char* body;
    const char* error;
  } errors[] = {
      {"1 Trap 2d6 W\n", "SCRIPT ERROR (Trap): Argument underrun"},
      {"1 Trap\n", "SCRIPT ERROR (Trap): Argument underrun"},
      {"1 Trap 0d0+5 Q 15\n", "SCRIPT ERROR (Trap): Invalid save type \"Q\""},
      {"1 Trap abc 0 15\n", "SCRIPT ERROR (Trap): Invalid amount argument \"abc\""},
      {"1 Trap 1d4 0 15 -LOUD\n", "SCRIPT ERROR (Trap): Invalid option: -LOUD"},
      {"1 Damage 5 -LOUD\n", "SCRIPT ERROR (Damage): Invalid option: -LOUD"},
      {"1 Damage\n", "SCRIPT ERROR (Damage): Argument underrun"},
  };
  for (const auto& c : errors) EXPECT_EQ(Exec(c.body, 0), Error(c.error)) << c.body;
}

TEST_F(HarmHealTest, TheSavingThrowIsShownAndSpendsItsBonus) {
  // At this verbosity the throw is printed, which lets the test read the modified roll and not
  // just the outcome.
  game.VERBOSITY = 3;
  hero().def->refSave = 2;
  // The list must exist before the next line reaches through the pointer, so a failure here has to
  // end the test.
  ASSERT_EQ(CheckCreatePointCMList(&pc().pointMods), 1);
  CPointCounterModList::AddOrReplace(pc().pointMods.get(), kModREF, 1, 3, 3);
  // The die shows 10, the reflex save adds 2 and the bonus adds 3, making exactly the 15 needed.
  // Without the bonus the second throw reaches 12.
  ASSERT_TRUE(NextRollIs(10));
  EXPECT_EQ(Exec("1 Trap 0d0+5 R 15\n"), (Lines{"Save: R  Roll: 10  Modified: 15", "Evaded!"}));
  // The bonus is spent: the same roll no longer evades.
  ASSERT_TRUE(NextRollIs(10));
  EXPECT_EQ(Exec("1 Trap 0d0+5 R 15\n"),
            (Lines{"Save: R  Roll: 10  Modified: 12", "You take 5 point(s) of damage!"}));
}

// Percentages are of the rat's maximum of 20: 50% is cut to 9, leaving 11. Unlike the hero, who
// stops at 0, a creature can go below it, but only to the 16-bit limit: 20 - 40000 is -39980, held
// at -32768, where wrapping would give 25556.
TEST_F(HarmHealTest, HarmOfACreature) {
  const struct {
    const char* body;
    Lines lines;
    int16_t ratAfter;
  } cases[] = {
      {"1 CreatureDamage 1 5\n", {"Rat takes 5 point(s) of damage!", "next"}, 15},
      {"1 CreatureDamage 1 50% -NOMESSAGE -SOUND\n", {"next"}, 11},
      {"1 CreatureDamage 1 abc\n", {"next"}, 20},
      // Left on the map at 0 hit points.
      {"1 CreatureDamage 1 DEATH -NOANR\n", {"next"}, 0},
      {"1 CreatureDamage 1 0d0+40000 -NOANR -NOFX\n",
       {"Rat takes 40000 point(s) of damage!", "next"},
       -32768},
  };
  for (const auto& c : cases) {
    rat->hp = kCreatureHP;
    EXPECT_EQ(Exec(c.body + kAfter), c.lines) << c.body;
    EXPECT_EQ(rat->hp, c.ratAfter) << c.body;
    // Whatever its hit points, the rat must still be on its square. The rows that bring it to 0 or
    // less carry -NOANR for that reason.
    EXPECT_EQ(Top(kRatX, kRatY), Node(kObjectCreature, 1)) << c.body;
  }
  // Creature 0 stands for the script's target creature, and none is set in this test.
  EXPECT_EQ(Exec("1 CreatureDamage 0 5\n", 0),
            Error("SCRIPT ERROR (CreatureDamage): Could not get creature 0"));
  EXPECT_EQ(Exec("1 CreatureDamage 1 5 -LOUD\n", 0),
            Error("SCRIPT ERROR (CreatureDamage): Invalid option: -LOUD"));
  EXPECT_EQ(Exec("1 CreatureDamage 1\n", 0),
            Error("SCRIPT ERROR (CreatureDamage): Argument underrun"));
}

TEST_F(HarmHealTest, AKilledTargetCreatureIsGoneForTheLinesAfter) {
  game.scriptCreature = rat;
  const Lines lines = Exec(
      "1 CreatureDamage 0 DEATH\n2 CheckCreatureEx 0 GONE N10\n3 Message \"still here\"\n"
      "4 BREAK\n10 Message \"gone\"\n");
  // Calling back() on an empty vector is undefined, so the test must stop here if nothing was
  // printed.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "gone");
  // The game's pointer has to be cleared with the creature, or later lines naming 0 would reach a
  // creature that is gone.
  EXPECT_EQ(game.scriptCreature, nullptr);
  EXPECT_EQ(Top(kRatX, kRatY), Node(0, 0));
}

TEST_F(HarmHealTest, HealCureSpellPointsAndChecks) {
  // The local name hides the fixture's method, which is why the call goes through this.
  CCreatureObj& hero = this->hero();
  // Healing stops at the maximum unless EXTRA is given, so 10 points at 95 count as 5. A
  // percentage is of the maximum and not of what is left: 50% adds 49 to 10. With nothing gained
  // the state becomes INC, and -SKIPNE drops only the message.
  const struct {
    const char* body;
    int16_t heroBefore;
    Lines lines;
    int16_t heroAfter;
  } heals[] = {
      {"1 Heal MAX\n", kHeroMax, {"No effect", "INC", "next"}, kHeroMax},
      {"1 Heal MAX -SKIPNE\n", kHeroMax, {"INC", "next"}, kHeroMax},
      {"1 Heal MAX\n", 30, {"Gained 70 HP (100/100)", "next"}, kHeroMax},
      {"1 Heal 10\n", 95, {"Gained 5 HP (100/100)", "next"}, kHeroMax},
      {"1 Heal 10 EXTRA\n", 95, {"Gained 10 HP (105/100)", "next"}, 105},
      {"1 Heal 50%\n", 10, {"Gained 49 HP (59/100)", "next"}, 59},
      {"1 Heal abc\n", 10, {"No effect", "INC", "next"}, 10},
      // Held at the most that 16 bits hold rather than wrapped round to a death.
      {"1 Heal 0d0+40000 -EXTRA\n", 30000, {"Gained 40000 HP (32767/100)", "next"}, 32767},
  };
  for (const auto& c : heals) {
    hero.hp = c.heroBefore;
    EXPECT_EQ(Exec(c.body + kAfter), c.lines) << c.body;
    EXPECT_EQ(hero.hp, c.heroAfter) << c.body;
  }

  game.scriptCreature = rat;
  // For a target the line shows a share of the maximum, 15 of 20 being 75%, and -SHOWHPM puts the
  // numbers in its place. The amount reported is the one asked for, even where the 16-bit limit
  // lets only part of it in.
  const struct {
    const char* body;
    int16_t ratBefore;
    Lines lines;
    int16_t ratAfter;
  } targets[] = {
      {"1 Heal 10 -TARGET\n", 5, {"Rat gained 10 HP (total=75%)", "next"}, 15},
      {"1 Heal 10 -TARGET -SHOWHPM\n", 5, {"Rat gained 10 HP (15/20)", "next"}, 15},
      {"1 Heal 0d0+40000 -TARGET -EXTRA -SHOWHPM\n",
       32000,
       {"Rat gained 40000 HP (32767/20)", "next"},
       32767},
  };
  for (const auto& c : targets) {
    rat->hp = c.ratBefore;
    EXPECT_EQ(Exec(c.body + kAfter), c.lines) << c.body;
    EXPECT_EQ(rat->hp, c.ratAfter) << c.body;
  }
  // The target is taken away again so that -TARGET has nothing to refer to.
  game.scriptCreature = nullptr;
  EXPECT_EQ(Exec("1 Heal 10 -TARGET\n", 0),
            Error("SCRIPT ERROR (Heal): Target creature undefined"));
  EXPECT_EQ(Exec("1 Heal 10 -LOUD\n", 0), Error("SCRIPT ERROR (Heal): Invalid option: -LOUD"));
}

// -MAXP lowers the ceiling of the healing: 50% of 40 is cut to 19, so a boat at 15 gains 4 of the
// 10 asked. When nothing is gained the script goes on without INC, or jumps if -ITAG names a line.
TEST_F(HarmHealTest, HealingTheBoat) {
  const struct {
    const char* body;
    int16_t before;
    Lines lines;
    int16_t after;
  } cases[] = {
      {"1 HealVehicle PC 10\n", 15, {"Boat gained 10 HP (25/40)", "next"}, 25},
      // Healed only up to half (19, the 0.01 in single precision), the full maximum reported.
      {"1 HealVehicle PC 10 -MAXP 50\n", 15, {"Boat gained 4 HP (19/40)", "next"}, 19},
      {"1 HealVehicle PC MAX\n", 15, {"Boat gained 25 HP (40/40)", "next"}, 40},
      {"1 HealVehicle PC MAX -ITAG 9\n2 BREAK\n9 Message \"none\"\n",
       40,
       {"No effect", "none", "next"},
       40},
      {"1 HealVehicle PC 40000 -EXTRA\n",
       30000,
       {"Boat gained 40000 HP (32767/40)", "next"},
       32767},
  };
  for (const auto& c : cases) {
    Aboard(c.before);
    EXPECT_EQ(Exec(c.body + kAfter), c.lines) << c.body;
    EXPECT_EQ(pc().vehicle->hp, c.after) << c.body;
  }
  const struct {
    const char* body;
    Lines lines;
  } errors[] = {
      {"1 HealVehicle PC abc\n", Error("SCRIPT ERROR (HealVehicle): Invalid amount: 0")},
      {"1 HealVehicle PC 0d0+5\n", Error("SCRIPT ERROR (HealVehicle): Invalid amount: 0")},
      {"1 HealVehicle BOAT 5\n", Error("SCRIPT ERROR (HealVehicle): Invalid vehicle: BOAT")},
      {"1 HealVehicle PC 5 -ITAG\n", Error("SCRIPT ERROR (HealVehicle -ITAG): Argument underrun")},
      {"1 HealVehicle PC 5 -MAXP\n", Error("SCRIPT ERROR (HealVehicle -MAXP): Argument underrun")},
      {"1 HealVehicle PC MAX -ITAG 9\n",
       {"No effect", "SCRIPT ERROR (HealVehicle): Invalid tag 9", "SCRIPT ERROR: Line 0"}},
  };
  for (const auto& c : errors) {
    Aboard(40);
    EXPECT_EQ(Exec(c.body, 0), c.lines) << c.body;
  }
  // On foot nothing is healed, whatever the amount.
  pc().vehicle.reset();
  // The same "abc" is an error aboard, so the missing vehicle must be noticed before the amount is
  // judged.
  EXPECT_EQ(Exec("1 HealVehicle PC abc\n" + kAfter), (Lines{"No effect", "next"}));
}

TEST_F(HarmHealTest, CuresAndSpellPoints) {
  CCreatureObj& hero = this->hero();
  // Poison is a flag with a timer beside it, and a cure must clear both.
  hero.poisoned = 1;
  hero.poisonTimer = 3;
  EXPECT_EQ(Exec("1 Cure\n" + kAfter), (Lines{"You are cured!", "next"}));
  EXPECT_EQ(hero.poisoned, 0);
  EXPECT_EQ(hero.poisonTimer, 0);
  EXPECT_EQ(Exec("1 Cure -SLEEP\n" + kAfter), (Lines{"No effect", "INC", "next"}));
  // The hero is not asleep, so the cure can succeed only if -NOMOVE has replaced -SLEEP.
  hero.legsParalysed = 1;
  // The last mode wins.
  EXPECT_EQ(Exec("1 Cure -SLEEP -NOMOVE\n" + kAfter), (Lines{"You are cured!", "next"}));
  EXPECT_EQ(hero.legsParalysed, 0);
  rat->asleep = 2;
  rat->sleepTurns = 4;
  game.scriptCreature = rat;
  EXPECT_EQ(Exec("1 Cure -TARGET -SLEEP\n"), (Lines{"Rat is cured!"}));
  EXPECT_EQ(rat->asleep, 0);
  EXPECT_EQ(rat->sleepTurns, 0);
  EXPECT_EQ(Exec("1 Cure -BLIND\n", 0), Error("SCRIPT ERROR (Cure): Invalid option: -BLIND"));

  CPCRecord& pc = this->pc();
  // GiveSP is silent about having no effect unless -SHOWNE is given, the reverse of Heal, but the
  // INC state is set either way.
  const struct {
    const char* body;
    int16_t sp, spMax;
    Lines lines;
    int16_t spAfter;
  } points[] = {
      {"1 GiveSP MAX\n", 0, 0, {"INC", "next"}, 0},
      {"1 GiveSP MAX -SHOWNE\n", 0, 0, {"No effect", "INC", "next"}, 0},
      {"1 GiveSP MAX\n", 3, 10, {"Gained 7 SP (10/10)", "next"}, 10},
      {"1 GiveSP 5\n", 8, 10, {"Gained 2 SP (10/10)", "next"}, 10},
      {"1 GiveSP 5 -EXTRA\n", 8, 10, {"Gained 5 SP (13/10)", "next"}, 13},
      {"1 GiveSP 0d0+40000 -EXTRA\n", 30000, 10, {"Gained 40000 SP (32767/10)", "next"}, 32767},
  };
  for (const auto& c : points) {
    pc.sp = c.sp;
    pc.spMax = c.spMax;
    EXPECT_EQ(Exec(c.body + kAfter), c.lines) << c.body;
    EXPECT_EQ(pc.sp, c.spAfter) << c.body;
  }
}

TEST_F(HarmHealTest, AbilityAndConditionChecks) {
  CPCRecord& pc = this->pc();
  pc.attrib[1] = 4;   // AGI
  pc.attrib[3] = 11;  // INT
  pc.attrib[4] = 9;   // WIS
  game.VERBOSITY = 4;
  const std::string jump = "2 BREAK\n9 Message \"jumped\"\n";
  // PER is silent without -V; PILOT adds (11 + 4) / 2.
  ASSERT_TRUE(NextRollIs(50));
  EXPECT_EQ(Exec("1 AbilCheck PER 58 9\n" + jump), (Lines{"jumped"}));
  ASSERT_TRUE(NextRollIs(50));
  EXPECT_EQ(Exec("1 AbilCheck PER 50 9 -V\n" + jump),
            (Lines{"Abil: PER  Roll: 50  Modified: 58", "jumped"}));
  ASSERT_TRUE(NextRollIs(50));
  EXPECT_EQ(Exec("1 AbilCheck PILOT 58 9\n" + jump),
            (Lines{"Abil: PILOT  Roll: 50  Modified: 57"}));
  ASSERT_TRUE(NextRollIs(50));
  EXPECT_EQ(Exec("1 AbilCheck INT 61 9 -S\n" + jump), (Lines{"jumped"}));
  // A bonus of the FORT type counts once.
  ASSERT_EQ(CheckCreatePointCMList(&pc.pointMods), 1);
  CPointCounterModList::AddOrReplace(pc.pointMods.get(), kModFORT, 1, 2, 2);
  hero().def->fortSave = 1;
  // The first check is 50 + 1 for the save + 2 for the bonus, exactly 53. With the bonus spent the
  // second reaches only 51 and fails.
  ASSERT_TRUE(NextRollIs(50));
  EXPECT_EQ(Exec("1 AbilCheck F 53 9 -S\n" + jump), (Lines{"jumped"}));
  ASSERT_TRUE(NextRollIs(50));
  EXPECT_EQ(Exec("1 AbilCheck F 53 9 -S\n" + jump), Lines{});

  rat->def->powerLevel = 7;
  // The power level of 7 is added to the roll: 57 is reached, 58 is not.
  ASSERT_TRUE(NextRollIs(50));
  EXPECT_EQ(Exec("1 CreatureAbilCheck 1 POWER 57 9\n" + jump), (Lines{"jumped"}));
  ASSERT_TRUE(NextRollIs(50));
  EXPECT_EQ(Exec("1 CreatureAbilCheck 1 POWER 58 9\n" + jump), Lines{});

  hero().poisoned = 1;
  EXPECT_EQ(Exec("1 CheckCondition POISONED N9\n" + jump), (Lines{"jumped"}));
  EXPECT_EQ(Exec("1 CheckCondition WOUNDED N9\n" + jump), Lines{});
  hero().hp = 99;
  EXPECT_EQ(Exec("1 CheckCondition WOUNDED 9\n" + jump), (Lines{"jumped"}));

  // These scripts hold no line to jump to, so a bad tag shows only where the check passes:
  // difficulty 0 sees to that for STR, and the poison set above for POISONED. STR is valid for the
  // hero but not for a creature.
  const struct {
    const char* body;
    const char* error;
  } errors[] = {
      {"1 AbilCheck LUCK 50 9\n", "SCRIPT ERROR (AbilCheck): Invalid type \"LUCK\""},
      {"1 AbilCheck STR 0 11 -S\n", "SCRIPT ERROR (AbilCheck): Invalid tag 11"},
      {"1 AbilCheck STR 0 9 -Q\n", "SCRIPT ERROR (AbilCheck): Invalid option: -Q"},
      {"1 AbilCheck STR 0\n", "SCRIPT ERROR (AbilCheck): Argument underrun"},
      {"1 CreatureAbilCheck 3 F 0 9\n",
       "SCRIPT ERROR (CreatureAbilCheck): Could not get creature 3"},
      {"1 CreatureAbilCheck 1 STR 0 9\n", "SCRIPT ERROR (CreatureAbilCheck): Invalid type \"STR\""},
      {"1 CheckCondition ASLEEP 9\n", "SCRIPT ERROR (CheckCondition): Invalid type \"ASLEEP\""},
      {"1 CheckCondition POISONED N11\n", "SCRIPT ERROR (CheckCondition): Invalid tag N11"},
  };
  for (const auto& c : errors) EXPECT_EQ(Exec(c.body, 0), Error(c.error)) << c.body;
}

}  // namespace
