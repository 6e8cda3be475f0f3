// Powers against a placed creature: the kinds it suffers with their messages and FX, the
// caller's bonuses to the save and the duration, its resistance group, and the kinds it does
// not suffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ForcedRolls.h"
#include "PowersGame.h"
#include "data/rules/Resistances.h"
#include "framework/Debug.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// Runs DoPowerNPC on placed creatures and compares its result, the captured lines, the number of
// FX shown and the creature's fields afterwards. Most kinds are rows of one table, whose loop
// registers the power, restores the three creatures, lets the row adjust them and then makes the
// call with the wisp as the source. Two further tests cover a power without a save, a null power
// and the debug lines. A forced roll must be set up right before the call that uses it.
class PowersNPCTest : public ::testing::Test, public PowersGame {};

TEST_F(PowersNPCTest, EachKindActsOnTheCreatureAndSaysSo) {
  CCreatureObj* rat = Creature(1, kRat, kStart + 1, kStart);  // in view
  CCreatureObj* far = Creature(2, kRat, 2, 2);                // out of view
  CCreatureObj* wisp = Creature(3, kWisp, kStart - 1, kStart);
  // The rows capture this variable and the options by reference, so their setUp functions see the
  // power the loop has made for the row being run. It must be set before setUp is called.
  CPowerDef* power = nullptr;
  CNPCPowerOptions options;
  const struct {
    const char* what;
    uint16_t kind;
    CCreatureObj* target;
    std::function<void()> setUp;
    int result;
    Lines printed;
    int holds;  // FX shown
    std::function<void()> check;
  } cases[] = {
      {"LPARALYZE: the legs for DURATION and the bonus",
       powerkind::LPARALYZE,
       rat,
       [&] {
         // Only the low byte of the duration counts: 0x0103 gives 3, and the bonus of 2 makes the
         // 5 turns expected below.
         power->duration = 0x0103;
         options.durationBonus = 2;
       },
       1,
       {"Rat movement immobilized!"},
       1,
       [&] { EXPECT_EQ(rat->legsParalysed, 5); }},
      {"APARALYZE: the arms",
       powerkind::APARALYZE,
       rat,
       [&] { power->duration = 4; },
       1,
       {"Rat attacks immobilized!"},
       1,
       [&] { EXPECT_EQ(rat->armsParalysed, 4); }},
      {"DAMAGE: below 0 hit points",
       powerkind::DAMAGE,
       rat,
       [&] { power->diceBonus = 25; },
       1,
       {"Power causes 25 damage to Rat!"},
       1,
       [&] { EXPECT_EQ(rat->hp, kCreatureHP - 25); }},
      {"DAMAGE: more than the hit points hold leaves the least",
       powerkind::DAMAGE,
       rat,
       [&] { power->diceBonus = 60000; },
       1,
       {"Power causes 60000 damage to Rat!"},
       1,
       [&] { EXPECT_EQ(rat->hp, INT16_MIN); }},
      {"POISON",
       powerkind::POISON,
       rat,
       [] {},
       1,
       {"Rat has been poisoned!"},
       1,
       [&] {
         // The creature keeps the id of the power that poisoned it, not merely a flag.
         EXPECT_EQ(rat->poisoned, kFirstPower);
         EXPECT_EQ(rat->poisonTimer, 0);
       }},
      {"POISON: a poisoned creature stays as it is",
       powerkind::POISON,
       rat,
       [&] {
         // The creature is already poisoned by another effect, so the call changes neither timer
         // nor FX and prints nothing, yet returns 1.
         rat->poisoned = kPoison;
         rat->poisonTimer = 2;
       },
       1,
       {},
       0,
       [&] { EXPECT_EQ(rat->poisonTimer, 2); }},
      {"SLEEP: asleep, to wake at the save with its bonus",
       powerkind::SLEEP,
       rat,
       [&] {
         power->saveTarget = 10;
         options.saveBonus = 5;
         // The bonus raises the target from 10 to 15. A roll of 12 would have passed the bare 10
         // but fails against 15, so the rat falls asleep and the raised target is stored for
         // waking.
         ASSERT_TRUE(NextRollIs(12));
       },
       1,
       {},
       1,
       [&] {
         EXPECT_EQ(rat->asleep, kFirstPower);
         EXPECT_EQ(rat->sleepTurns, 0);
         EXPECT_EQ(rat->sleepSaveTarget, 15);
       }},
      {"SLEEP: evaded",
       powerkind::SLEEP,
       rat,
       [&] {
         power->saveTarget = 10;
         // Without the bonus, 40 reaches the target of 10 and the power is evaded. That still
         // returns 1; only the line and the missing FX tell it apart from a hit.
         ASSERT_TRUE(NextRollIs(40));
       },
       1,
       {"Power evaded by Rat!"},
       0,
       [&] { EXPECT_EQ(rat->asleep, 0); }},
      {"STUN: the delay only rises",
       powerkind::STUN,
       rat,
       [&] {
         // The stun of 4 is shorter than the delay of 6 already running, so 6 stays. The line and
         // the FX come all the same.
         rat->delay = 6;
         power->duration = 4;
       },
       1,
       {"Rat has been stunned!"},
       1,
       [&] { EXPECT_EQ(rat->delay, 6); }},
      {"TRANSFERHP: to the source, the FX on the party",
       powerkind::TRANSFERHP,
       far,
       [&] {
         // The wisp lacks 5 hit points, so it can take all 3 the target loses and ends 2 short of
         // full.
         power->diceBonus = 3;
         wisp->hp = kCreatureHP - 5;
       },
       1,
       {"Power transfers 3 HP from Rat to Wisp!"},
       1,
       [&] {
         EXPECT_EQ(far->hp, kCreatureHP - 3);
         EXPECT_EQ(wisp->hp, kCreatureHP - 2);
       }},
      {"TRANSFERHP: a source at full hit points takes none",
       powerkind::TRANSFERHP,
       rat,
       [&] { power->diceBonus = 3; },
       1,
       {},
       0,
       [&] { EXPECT_EQ(rat->hp, kCreatureHP); }},
      {"a resistance group entry of chance 100",
       powerkind::LPARALYZE,
       rat,
       [&] {
         // The power's resistance id 4 matches the one entry of group 1, set up before the loop
         // with a chance of 100, so the outcome needs no forced roll.
         rat->def->resistanceGroup = 1;
         power->resistanceId = 4;
         power->duration = 3;
       },
       1,
       {"Power resisted by Rat"},
       0,
       [&] {
         EXPECT_EQ(rat->legsParalysed, 0);
         // The loop restores the creatures but not their definition, so the group has to be
         // cleared here or it would stay set for the rows that follow.
         rat->def->resistanceGroup = 0;
       }},
      {"TEST", powerkind::TEST, rat, [] {}, 1, {"POWER_TEST"}, 0, [] {}},
      {"HEALSELF is none of a creature's",
       powerkind::HEALSELF,
       rat,
       [] {},
       0,
       {"ERROR (DoPowerNPC): Undefined power 9"},
       0,
       [] {}},
      {"nor THEFT",
       powerkind::THEFT,
       rat,
       [] {},
       0,
       {"ERROR (DoPowerNPC): Undefined power 3"},
       0,
       [] {}},
      {"nor DARKNESS",
       powerkind::DARKNESS,
       rat,
       [] {},
       0,
       {"ERROR (DoPowerNPC): Undefined power 4"},
       0,
       [] {}},
      {"nor SLEEPEX",
       powerkind::SLEEPEX,
       rat,
       [] {},
       0,
       {"ERROR (DoPowerNPC): Undefined power 11"},
       0,
       [] {}},
      {"nor PENALTY",
       powerkind::PENALTY,
       rat,
       [] {},
       0,
       {"ERROR (DoPowerNPC): Undefined power 12"},
       0,
       [] {}},
  };
  game.resistances = std::make_unique<CResistanceList>();
  ASSERT_EQ(game.resistances->Init(1), 1);
  auto* group = new CResistanceGroup;
  group->count = 1;
  group->entries = std::make_unique<CResistanceEntry[]>(1);
  group->entries[0] = {4, 100};
  game.resistances->Set(1, group);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets the power registered anew under the same id, so a save target or resistance id
    // set by one row does not reach the next.
    power = &AddPower(kFirstPower, c.kind, "Power");
    power->fxKind = kCellFX;
    options = {};
    // The hit points and conditions of all three are restored, the wisp's included, because the
    // TRANSFERHP rows depend on how much the source is missing.
    for (CCreatureObj* creature : {rat, far, wisp}) {
      creature->hp = kCreatureHP;
      creature->legsParalysed = creature->armsParalysed = 0;
      creature->poisoned = creature->asleep = 0;
      creature->delay = 0;
    }
    c.setUp();
    // The capture keeps growing through the table, so the row is compared only with the lines
    // added after this count.
    const size_t before = cap.Lines().size();
    // A value the rows never expect, so a call that failed to set the result would show.
    int result = -1;
    EXPECT_EQ(Holds([&] { result = game.DoPowerNPC(power, c.target, wisp, &options); }), c.holds);
    EXPECT_EQ(result, c.result);
    const Lines lines = cap.Lines();
    EXPECT_EQ(Lines(lines.begin() + long(before), lines.end()), c.printed);
    c.check();
  }
}

TEST_F(PowersNPCTest, ASaveIsRolledOnlyWithASAVEAndWithoutAPowerNothingHappens) {
  CCreatureObj* rat = Creature(1, kRat, kStart + 1, kStart);
  CPowerDef& power = AddPower(kFirstPower, powerkind::STUN, "Power");
  power.duration = 2;
  CNPCPowerOptions harder;
  harder.saveBonus = 90;  // no SAVE of its own: no save at all
  game.VERBOSITY = 3;
  EXPECT_EQ(game.DoPowerNPC(&power, rat, nullptr, &harder), 1);
  EXPECT_EQ(rat->delay, 2);
  EXPECT_EQ(game.DoPowerNPC(nullptr, rat, nullptr, nullptr), 0);
  EXPECT_EQ(cap.Lines(), (Lines{"Rat has been stunned!", "ERROR (DoPowerNPC): No power defined"}));
}

TEST_F(PowersNPCTest, TheDebugLinesNameThePowerAndTheSaveAgainstWhatItNeeded) {
  CCreatureObj* rat = Creature(1, kRat, kStart + 1, kStart);
  CPowerDef& power = AddPower(kFirstPower, powerkind::LPARALYZE, "Power");
  power.saveTarget = 10;
  CNPCPowerOptions harder;
  harder.saveBonus = 40;
  // The target is 10 plus the bonus of 40. A roll of 42 falls short of 50, so the power acts, and
  // the debug line shows the roll with the needed 50 in brackets.
  ASSERT_TRUE(NextRollIs(42));
  ASSERT_EQ(ToggleDBG(), 1);
  EXPECT_EQ(game.DoPowerNPC(&power, rat, nullptr, &harder), 1);
  // The debug switch is not part of this fixture's game, so it is turned off again before the
  // lines are compared and before another test runs.
  ToggleDBG();
  EXPECT_EQ(cap.Lines(),
            (Lines{"DBG: Power: Power", "DBG: Modified random number = 42",
                   "DBG: Immoblize movement save=42 (50)", "Rat movement immobilized!"}));
}

}  // namespace
