// The effects of cells, tiles and ids, the saving throw against a power, powers against the
// party side, terrain effects at their rate, and the wind.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ForcedRolls.h"
#include "ItemFixture.h"
#include "PowersGame.h"
#include "TurnGame.h"
#include "data/characters/PointCounters.h"
#include "data/maps/MapGameData.h"
#include "data/rules/Dice.h"
#include "framework/Random.h"
#include "framework/VPList.h"
#include "platform/Headless.h"
#include "script/ScriptFile.h"
#include "script/ScriptHost.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// Checks how the game finds the effect of a cell, tile or id, how it rolls saves, applies powers
// to the party side, strikes with terrain effects and turns the wind. The plain fixture calls the
// lookups, GetPowerSave and UpdateWind directly; a second one adds helpers to register a power and
// to collect the lines of one call, and a third builds on it for sleep played out turn by turn.
// Results depend on the order of random draws, so tests search for a seed whose first rolls fit
// and then call at once. A test that points the game at a local party list has to take it away
// again before the list goes.
class PowersTest : public ::testing::Test, public TurnGame {};

TEST_F(PowersTest, TheEffectOfACellIsItsBaseTilesInTheCurrentSet) {
  const int wallY = kStart - 2;
  EXPECT_EQ(game.GetCellEffectID(kStart, wallY), kWallEffect);
  EXPECT_EQ(game.GetCellEffect(kStart, wallY), game.effects->Get(kWallEffect));
  EXPECT_EQ(game.GetCellEffectID(kStart, kStart), 0);  // floor
  EXPECT_EQ(game.GetCellEffect(kStart, kStart), nullptr);
  // Cells just outside the map, to the left, below and to the right, have effect 0 like plain
  // floor, so a caller need not check the bounds first.
  for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, kMapSize}, std::pair{kMapSize, 0}})
    EXPECT_EQ(game.GetCellEffectID(x, y), 0) << x << "," << y;
  EXPECT_EQ(game.GetTileEffect(kWall), game.effects->Get(kWallEffect));
  // The same wall tile leads to another effect once the display mode selects the other tile set,
  // so the id cannot be kept across a change of mode.
  game.displayMode = 2;  // the first-person set's wall
  EXPECT_EQ(game.GetCellEffectID(kStart, wallY), kRockEffect);
  EXPECT_EQ(game.GetTileEffect(kWall), game.effects->Get(kRockEffect));
  EXPECT_EQ(game.GetTileEffect(kMissing), nullptr);

  // Without the effects table a wall cell gives id 0, although its tile has not changed, and the
  // lookups by tile and by id give null.
  game.effects.reset();
  EXPECT_EQ(game.GetCellEffectID(kStart, wallY), 0);
  EXPECT_EQ(game.GetTileEffect(kWall), nullptr);
  EXPECT_EQ(game.GetEffect(kPoison), nullptr);
}

TEST_F(PowersTest, OnlyAPowerEffectHasAPower) {
  EXPECT_EQ(game.GetEffectPower(kPoison), game.effects->Get(kPoison)->power.get());
  // The counter is an effect of another type, so it has no power to hand out. Unknown ids and a
  // null record end in null too.
  EXPECT_EQ(game.GetEffectPower(kCounter), nullptr);
  for (uint16_t id : {0, 4, 99}) EXPECT_EQ(game.GetEffectPower(id), nullptr) << id;
  EXPECT_EQ(CGame::GetEffectRecordPower(nullptr), nullptr);
}

TEST_F(PowersTest, TheSavingThrowIsTheRollWithTheSaveAndTheModifiers) {
  CPowerDef& sleep = *game.GetEffectPower(kSleep);
  hero().def->willSave = 5;
  hero().def->fortSave = 11;
  pc().pointMods = std::make_unique<CPointCounterModList>();
  // In this setup the modifier adds 3 to a WILL save. It is kept in the record and not in the
  // creature, which is why the row without the record reaches only 47 and not 50.
  ASSERT_EQ(CPointCounterModList::AddOrReplace(pc().pointMods.get(), kModWILL, 1, 9, 3), 1);
  const struct {
    const char* what;
    uint8_t saveType;
    int roll;
    bool withRecord;
    int save;
    Lines printed;
  } cases[] = {
      {"WILL by default, with the modifier", 0, 42, true, 42 + 5 + 3, {}},
      {"without the record", 0, 42, false, 42 + 5, {}},
      {"the power's own type", 1, 42, true, 42 + 11, {}},
      {"a roll of 100 always saves", 0, 100, true, INT_MAX, {"Critical success!"}},
      {"a roll of 1 gives 1", 0, 1, true, 1, {"Critical failure!"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sleep.saveType = c.saveType;
    ASSERT_TRUE(NextRollIs(c.roll));
    const size_t before = cap.Lines().size();
    // The argument 3 leaves the save type to the power's own saveType, where 0 means WILL and 1
    // adds the fortSave of 11. Rolls of 1 and 100 skip the additions: they give exactly 1 and
    // INT_MAX.
    EXPECT_EQ(game.GetPowerSave(&sleep, 3, &hero(), c.withRecord ? &pc() : nullptr), c.save);
    const Lines lines = cap.Lines();
    EXPECT_EQ(Lines(lines.begin() + long(before), lines.end()), c.printed);
  }
}

TEST_F(PowersTest, AtVerbosity3ACharactersSaveIsShown) {
  CPowerDef& sleep = *game.GetEffectPower(kSleep);
  hero().def->willSave = 5;
  game.VERBOSITY = 3;
  ASSERT_TRUE(NextRollIs(42));
  EXPECT_EQ(game.GetPowerSave(&sleep, 3, &hero(), &pc()), 47);
  // A creature's save is rolled in the same way but prints no line even at verbosity 3, so the
  // capture holds only the hero's 42 + 5 = 47.
  CCreatureObj* rat = Creature(1, kRat, 2, 2);
  ASSERT_TRUE(NextRollIs(42));
  EXPECT_EQ(game.GetPowerSave(&sleep, 3, rat, nullptr), 42);
  EXPECT_EQ(cap.Lines(), Lines{"Save: W  Roll: 42  Modified: 47"});
}

TEST_F(PowersTest, ASaveWithoutPowerOrOfAnUnknownTypeIsRefused) {
  CPowerDef& sleep = *game.GetEffectPower(kSleep);
  EXPECT_EQ(game.GetPowerSave(nullptr, 3, &hero(), &pc()), 0);
  // The type is checked in both places it can come from: 4 is refused as an argument, and 9 in the
  // power is refused once the argument 3 defers to it. Each refusal returns 0.
  EXPECT_EQ(game.GetPowerSave(&sleep, 4, &hero(), &pc()), 0);
  sleep.saveType = 9;
  EXPECT_EQ(game.GetPowerSave(&sleep, 3, &hero(), &pc()), 0);
  EXPECT_EQ(cap.Lines(), (Lines{"ERROR (GetPowerSave): Missing parameter",
                                "ERROR (GetPowerSave): Invalid save type (4)",
                                "ERROR (GetPowerSave): Invalid save type (9)"}));
}

TEST_F(PowersTest, TheWindMayTurnEveryOtherTurn) {
  game.WINDCALM = 20;
  game.windDir = 2;
  // With the counter at 1 the update only sets it back to 0 and leaves the wind alone, so the next
  // update is the one that may turn it.
  game.windCounter = 1;
  game.UpdateWind();
  EXPECT_EQ(game.windCounter, 0);
  EXPECT_EQ(game.windDir, 2);

  // On the other turn the first roll decides whether the wind changes at all. Above 25 it does
  // not, but the counter still goes to 1.
  ASSERT_TRUE(SeedSoThat(1, [](const std::vector<int>& rolls) { return rolls[0] > 25; }));
  game.UpdateWind();
  EXPECT_EQ(game.windCounter, 1);
  EXPECT_EQ(game.windDir, 2);

  game.windCounter = 0;
  // A first roll of at most 25 lets the wind change, and a second of at most WINDCALM, here 20,
  // makes it calm. The counter is set to 0 by hand to skip the idle turn.
  ASSERT_TRUE(SeedSoThat(
      2, [](const std::vector<int>& rolls) { return rolls[0] <= 25 && rolls[1] <= 20; }));
  game.UpdateWind();
  EXPECT_EQ(game.windDir, 5);  // calm

  game.windCounter = 0;
  ASSERT_TRUE(
      SeedSoThat(2, [](const std::vector<int>& rolls) { return rolls[0] <= 25 && rolls[1] > 20; }));
  game.UpdateWind();
  // Above WINDCALM the wind takes one of the directions 1 to 4. The seed does not fix which, so
  // only the range is checked.
  EXPECT_GE(game.windDir, 1);
  EXPECT_LE(game.windDir, 4);
}

// ---- powers against the party side

class PartyPowersTest : public ::testing::Test, public PowersGame {
 protected:
  // Every power made here takes the id kFirstPower, so a table gets it registered anew for each
  // row, without settings left from the row before.
  CPowerDef& Power(uint16_t kind) { return AddPower(kFirstPower, kind, "Power"); }
  // The lines printed by the call.
  Lines During(const std::function<void()>& call) {
    // Counting the lines first lets a test look at one call while the capture goes on collecting.
    // It relies on the earlier lines still being in the capture.
    const size_t before = cap.Lines().size();
    call();
    const Lines lines = cap.Lines();
    return Lines(lines.begin() + long(before), lines.end());
  }
  // A roll of 1..100 that passes the test, then dice of the power.
  static std::function<bool()> Roll(const std::function<bool(int)>& test) {
    // The test is captured by copy, because the returned function is called after the argument it
    // was made from is gone.
    return [test] { return test(RandomInt(1, 100)); };
  }
};

// A save succeeds when the modified roll reaches saveTarget. So SAVE 0 is always reached, a 1 is
// enough for SAVE 1, and 20 against 50 fails. Only sleep rolls at SAVE 0; the other kinds take 0
// as no save. An evaded power returns 1, one that acts after a failed save returns 3.
TEST_F(PartyPowersTest, ASaveIsRolledForTheKindsThatTakeOneAndDecidesTheResult) {
  const auto is = [](int roll) { return Roll([roll](int r) { return r == roll; }); };
  const struct {
    const char* what;
    uint16_t kind;
    uint8_t save;
    uint16_t reduction;
    std::function<bool()> draws;
    int verbosity;
    int result;
    Lines printed;
  } cases[] = {
      {"a sleep power with SAVE 0 is always evaded",
       powerkind::SLEEP,
       0,
       0,
       is(1),
       3,
       1,
       {"Save: W  Roll: 1  Modified: 1", "Critical failure!", "Power evaded!"}},
      {"another kind with SAVE 0 rolls no save",
       powerkind::LPARALYZE,
       0,
       0,
       is(1),
       3,
       1,
       {"Legs paralyzed!"}},
      {"a roll of 1 still evades SAVE 1",
       powerkind::STUN,
       1,
       0,
       is(1),
       3,
       1,
       {"Save: W  Roll: 1  Modified: 1", "Critical failure!", "Power evaded!"}},
      {"a roll of 100 evades any SAVE",
       powerkind::APARALYZE,
       255,
       0,
       is(100),
       3,
       1,
       {"Save: W  Roll: 100  Modified: 100", "Critical success!", "Power evaded!"}},
      {"a failed save applies the power with 3",
       powerkind::LPARALYZE,
       50,
       0,
       is(20),
       3,
       3,
       {"Save: W  Roll: 20  Modified: 20", "Legs paralyzed!"}},
      {"damage is evaded whole without SAVERED",
       powerkind::DAMAGE,
       2,
       0,
       is(50),
       3,
       1,
       {"Save: F  Roll: 50  Modified: 50", "Power evaded!"}},
      {"SAVERED 50 of 3 damage after a save leaves 1, never 0",
       powerkind::DAMAGE,
       2,
       50,
       [] {
         // The draws follow the order of the power, first the save and then the dice. The roll
         // must reach SAVE 2 without being a 1 or a 100, which would print a line of its own, and
         // three dice showing 3 in all are halved to 1. Since the exact roll is not known, the row
         // runs at verbosity 2, where no save line appears.
         const int roll = RandomInt(1, 100);
         return roll >= 2 && roll < 100 && DiceRoll(3, 6, 0) == 3;
       },
       2,
       1,
       {"Power partially evaded! (50% damage)", "Power causes 1 damage!"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CPowerDef& power = Power(c.kind);
    power.saveTarget = c.save;
    // For DAMAGE param1 is the percentage left after a save; the rows of other kinds leave it at
    // 0.
    power.param1 = c.reduction;
    power.diceCount = 3;
    power.diceSides = 6;
    game.VERBOSITY = uint8_t(c.verbosity);
    hero().hp = kHeroHP;
    hero().legsParalysed = 0;
    ASSERT_TRUE(SeedWhere(c.draws));
    int result = -1;
    EXPECT_EQ(During([&] { result = game.DoPower(&power, nullptr, nullptr, nullptr); }), c.printed);
    EXPECT_EQ(result, c.result);
  }
  // The loop refills the hit points before each row, so only the 1 point of damage from the last
  // row is missing here.
  EXPECT_EQ(hero().hp, kHeroHP - 1);
}

// Each row sets up the hero, the rat as source or the game, makes one call and checks what
// changed. The loop restores only the state listed in it, so a row that touches more, such as the
// map or the vehicle, has to put it back in its check.
TEST_F(PartyPowersTest, EachKindActsOnTheCharacterAndSaysSo) {
  CCreatureObj* rat = Creature(1, kRat, kStart + 1, kStart);  // in view, for its FX
  CPowerDef* power = nullptr;
  const struct {
    const char* what;
    uint16_t kind;
    std::function<void()> setUp;
    int result;
    Lines printed;
    int holds;  // FX shown
    std::function<void()> check;
  } cases[] = {
      {"LPARALYZE: the legs for DURATION's low byte",
       powerkind::LPARALYZE,
       [&] { power->duration = 0x0105; },
       1,
       {"Legs paralyzed!"},
       1,
       [&] { EXPECT_EQ(hero().legsParalysed, 5); }},
      {"APARALYZE: the arms",
       powerkind::APARALYZE,
       [&] { power->duration = 7; },
       1,
       {"Arms paralyzed!"},
       1,
       [&] { EXPECT_EQ(hero().armsParalysed, 7); }},
      {"POISON: a fresh poison with its own FX pair",
       powerkind::POISON,
       [&] {
         // The usual FX is switched off and param1 set in its place, so the one FX expected can
         // only come from the poison's own pair.
         power->fxKind = 0;
         power->param1 = kCellFX;
       },
       1,
       {"Poison!"},
       1,
       [&] {
         EXPECT_EQ(hero().poisoned, kFirstPower);
         EXPECT_EQ(hero().poisonTimer, 0);
       }},
      {"POISON: already poisoned, without DOSAVE nothing more",
       powerkind::POISON,
       [&] {
         // With a poison already at work and no DOSAVE, the target of 50 is never rolled against.
         // The call returns 4 and the timer keeps its 3.
         hero().poisoned = kPoison;
         hero().poisonTimer = 3;
         power->param1 = kCellFX;
         power->saveTarget = 50;
       },
       4,
       {},
       0,
       [&] { EXPECT_EQ(hero().poisonTimer, 3); }},
      {"POISON: already poisoned, DOSAVE rolls; a failed save says it again",
       powerkind::POISON,
       [&] {
         hero().poisoned = kPoison;
         power->optionFlags = kPowerDoSave;
         power->param1 = kCellFX;
         power->saveTarget = 50;
         // DOSAVE makes the power roll although the hero is already poisoned. 20 misses the target
         // of 50, so the message and FX come again, but the first poison's id stays in place.
         ASSERT_TRUE(NextRollIs(20));
       },
       3,
       {"Poison!"},
       1,
       [&] { EXPECT_EQ(hero().poisoned, kPoison); }},
      {"POISON: already poisoned, DOSAVE evaded",
       powerkind::POISON,
       [&] {
         hero().poisoned = kPoison;
         power->optionFlags = kPowerDoSave;
         power->saveTarget = 50;
         // 70 reaches the target of 50. For a hero already poisoned the evaded power returns 4,
         // not the 1 that an evaded power gives elsewhere.
         ASSERT_TRUE(NextRollIs(70));
       },
       4,
       {"Power evaded!"},
       0,
       [] {}},
      {"PENALTY: a modifier of -(DURATION x PLEVEL) points",
       powerkind::PENALTY,
       [&] {
         // The low byte of 0x0203 is 3, and 3 times the level of 2 gives the -6 points checked
         // below. With param2 left alone the modifier comes out as kModALL.
         power->duration = 0x0203;
         power->powerLevel = 2;
         power->param1 = 9;
       },
       1,
       {"Power!"},
       1,
       [&] {
         const CPointCounterMod* mod = pc().pointMods->first;
         ASSERT_NE(mod, nullptr);
         EXPECT_EQ(mod->MT, kModALL);
         EXPECT_EQ(mod->GR, 9);
         EXPECT_EQ(mod->PTS, -6);
         EXPECT_EQ(mod->UM, 2);
       }},
      {"PENALTY: a stronger modifier of the group stays",
       powerkind::PENALTY,
       [&] {
         pc().pointMods = std::make_unique<CPointCounterModList>();
         // The new penalty would have -6 points, yet the old one with -1 stays. Which of the two
         // is stronger is therefore not decided by the points.
         CPointCounterModList::AddOrReplace(pc().pointMods.get(), kModWILL, 9, -1, 5);
         power->duration = 3;
         power->powerLevel = 2;
         power->param1 = 9;
         power->param2 = kModWILL;
       },
       4,
       {},
       0,
       [&] { EXPECT_EQ(pc().pointMods->first->PTS, -1); }},
      {"HEALSELF: a source at full hit points",
       powerkind::HEALSELF,
       [&] { power->diceBonus = 7; },
       1,
       {},
       0,
       [&] { EXPECT_EQ(rat->hp, kCreatureHP); }},
      {"HEALSELF: at most the missing hit points",
       powerkind::HEALSELF,
       [&] {
         power->diceBonus = 7;
         // Only 3 hit points are missing, so 3 of the 7 are healed and the line reports the 3.
         rat->hp = kCreatureHP - 3;
       },
       1,
       {"Rat heals 3 damage!"},
       1,
       [&] { EXPECT_EQ(rat->hp, kCreatureHP); }},
      {"TRANSFERHP: from the target to the source",
       powerkind::TRANSFERHP,
       [&] {
         power->diceBonus = 4;
         // The rat has room for all 4 points, so the hero loses 4 and the rat ends 1 short of
         // full.
         rat->hp = kCreatureHP - 5;
       },
       1,
       {"Power transfers 4 HP to Rat!"},
       1,
       [&] {
         EXPECT_EQ(hero().hp, kHeroHP - 4);
         EXPECT_EQ(rat->hp, kCreatureHP - 1);
       }},
      {"STUN: the delay turns only rise",
       powerkind::STUN,
       [&] {
         // The delay takes the larger of the running 3 and the new 2. In the next row it starts
         // from 0, and the low byte of 0x0105 raises it to 5.
         game.delayTurns = 3;
         power->duration = 2;
       },
       1,
       {"Stunned!"},
       1,
       [&] { EXPECT_EQ(game.delayTurns, 3); }},
      {"STUN: a longer stun",
       powerkind::STUN,
       [&] { power->duration = 0x0105; },
       1,
       {"Stunned!"},
       1,
       [&] { EXPECT_EQ(game.delayTurns, 5); }},
      {"DARKNESS: a map without DARK: stays lit",
       powerkind::DARKNESS,
       [&] { game.lightPoints = 20; },
       1,
       {},
       0,
       [&] { EXPECT_EQ(game.lightPoints, 20); }},
      {"DARKNESS: the light goes out",
       powerkind::DARKNESS,
       [&] {
         game.lightPoints = 20;
         // The map itself has to allow darkness; in the row before, the same power leaves the 20
         // light points alone because this is not set.
         game.curMapData->DARK = 1;
       },
       1,
       {"It is dark!"},
       1,
       [&] {
         EXPECT_EQ(game.lightPoints, 0);
         EXPECT_EQ(game.dark, 1);
         // The map and the darkness are not restored by the loop, so they are put back here for
         // the rows that follow.
         game.curMapData->DARK = 0;
         game.SetDarkness(0);
       }},
      {"DAMAGE: the vehicle aboard takes it, down to 0 and no further",
       powerkind::DAMAGE,
       [&] {
         power->diceBonus = 5;
         pc().vehicle = game.CreateVehicle(kBoat);
         // Damage of 5 against 3 hit points stops at 0. The 2 left over do not pass to the hero,
         // and the line still names the full 5.
         pc().vehicle->hp = 3;
       },
       1,
       {"Power causes 5 damage!"},
       1,
       [&] {
         EXPECT_EQ(pc().vehicle->hp, 0);
         EXPECT_EQ(hero().hp, kHeroHP);
         // The hero has to leave the vehicle again, or the next row's damage would go to it and
         // not to the hero.
         pc().vehicle.reset();
       }},
      {"DAMAGE: the character's hit points stop at 0",
       powerkind::DAMAGE,
       [&] { power->diceBonus = 15; },
       1,
       {"Power causes 15 damage!"},
       1,
       [&] { EXPECT_EQ(hero().hp, 0); }},
      {"a resist item of amount 2 is used up by 2 and replaced",
       powerkind::LPARALYZE,
       [&] {
         // Two of the three amulets are used up, so 1 is left, and each one used is replaced by a
         // cracked one, which makes 2. The call returns 2, the sign of a power resisted by an
         // item.
         testsupport::Hold(*pc().inventory, kAmulet, 3);
         power->resistItem = kAmulet;
         power->resistItemUnits = 2;
         power->replacementItem = kCrackedAmulet;
         power->resistedFXKind = kCellFX;
       },
       2,
       {"Power resisted by Amulet"},
       1,
       [&] {
         EXPECT_EQ(pc().inventory->GetItemCount(kAmulet), 1);
         EXPECT_EQ(pc().inventory->GetItemCount(kCrackedAmulet), 2);
         EXPECT_EQ(hero().legsParalysed, 0);
       }},
      {"fewer resist items than the amount do not resist",
       powerkind::LPARALYZE,
       [&] {
         // One amulet is less than the two needed. The power acts as if there were none, and the
         // amulet is not used up.
         testsupport::Hold(*pc().inventory, kAmulet, 1);
         power->resistItem = kAmulet;
         power->resistItemUnits = 2;
         power->duration = 4;
       },
       1,
       {"Legs paralyzed!"},
       1,
       [&] { EXPECT_EQ(pc().inventory->GetItemCount(kAmulet), 1); }},
      {"THEFT: the save is the theft's own, rolled once",
       powerkind::THEFT,
       [&] {
         testsupport::Hold(*pc().inventory, kRing, 1);
         power->param1 = power->param2 = kRing;
         power->saveTarget = 30;
         // The first roll of 10 misses the target of 30, so the ring is stolen. If DoPower rolled
         // a save of its own first, the theft would get the 90 and be evaded.
         ASSERT_TRUE(SeedSoThat(
             2, [](const std::vector<int>& rolls) { return rolls[0] == 10 && rolls[1] == 90; }));
       },
       1,
       {"Rat stole Ring!"},
       1,
       [&] { EXPECT_EQ(pc().inventory->GetItemCount(kRing), 0); }},
      {"TEST", powerkind::TEST, [] {}, 1, {"POWER_TEST"}, 0, [] {}},
      {"a kind that is none", 99, [] {}, 0, {"ERROR (DoPower): Undefined power 99"}, 0, [] {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    power = &Power(c.kind);
    power->fxKind = kCellFX;
    // A clean start for each row: without it a poison, a modifier or an amulet from an earlier row
    // would change how the next power acts.
    hero().hp = kHeroHP;
    hero().poisoned = 0;
    hero().legsParalysed = hero().armsParalysed = 0;
    rat->hp = kCreatureHP;
    game.delayTurns = 0;
    pc().pointMods.reset();
    pc().inventory = testsupport::MakeInventory(game.itemDefs.get());
    c.setUp();
    int result = -1;
    Lines printed;
    // The FX count and the printed lines are taken from the same single call, since a second call
    // would meet a hero already changed by the first.
    EXPECT_EQ(Holds([&] {
                printed = During([&] { result = game.DoPower(power, rat, nullptr, nullptr); });
              }),
              c.holds);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(printed, c.printed);
    c.check();
  }
}

TEST_F(PartyPowersTest, APartysTargetIsNamedFirstUnlessTheOptionsSaySo) {
  // The list is empty; it is enough that the game has a party at all for the name line to be
  // printed.
  CVPList members;
  game.party = &members;
  CPowerDef& power = Power(powerkind::LPARALYZE);
  EXPECT_EQ(game.DoPower(&power, nullptr, nullptr, nullptr), 1);
  CPowerOptions quiet;
  quiet.noTargetLine = 1;
  EXPECT_EQ(game.DoPower(&power, nullptr, nullptr, &quiet), 1);
  // The game holds only a pointer to the local list, which must not outlive this test.
  game.party = nullptr;
  EXPECT_EQ(cap.Lines(), (Lines{"Hero:", "Legs paralyzed!", "Legs paralyzed!"}));
}

// The message is treated as text and not as a format string. The first %d becomes the damage and
// %% becomes a single sign, while a second %d, a %s, a %n or a lone sign is printed as it stands.
TEST_F(PartyPowersTest, PMESSAGEGivesTheDamageOnlyToItsFirstNumber) {
  const struct {
    const char* message;
    const char* printed;
  } cases[] = {
      {"%d points of fever!", "7 points of fever!"},
      {"%s%s%n", "%s%s%n"},
      {"100%% fever %d", "100% fever 7"},
      {"%d and %d again", "7 and %d again"},
      {"a lone %", "a lone %"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    CPowerDef& power = Power(powerkind::DAMAGE);
    power.diceBonus = 7;
    power.message.Replace(c.message);
    hero().hp = kHeroHP;
    EXPECT_EQ(During([&] { EXPECT_EQ(game.DoPower(&power, nullptr, nullptr, nullptr), 1); }),
              Lines{c.printed});
  }
  // Other kinds print it as it stands.
  CPowerDef& poison = Power(powerkind::POISON);
  // For a kind without damage not even %% is shortened, so the line equals the message character
  // by character.
  poison.message.Replace("%d%% fever");
  EXPECT_EQ(During([&] { game.DoPower(&poison, nullptr, nullptr, nullptr); }), Lines{"%d%% fever"});
}

// ---- effects of the table

TEST_F(PartyPowersTest, AnEffectAppliesItsPowerAndAnyOtherTypeDoesNothing) {
  Power(powerkind::TEST);
  CPowerDef& held = AddPower(kFirstPower + 1, powerkind::LPARALYZE, "Hold");
  held.duration = 2;
  CVPList members;
  game.party = &members;
  CPowerOptions quiet;
  quiet.noTargetLine = 1;
  // The options are passed on to the power, so the quiet call leaves out the name line that the
  // next call prints.
  EXPECT_EQ(DoEffect(game, kFirstPower + 1, nullptr, nullptr, &quiet), 1);
  EXPECT_EQ(DoEffect(game, kFirstPower + 1, nullptr, nullptr, nullptr), 1);
  game.party = nullptr;
  EXPECT_EQ(hero().legsParalysed, 2);
  // An effect of another type counts as done and returns 1 without a line, while an id without an
  // entry returns 0 and is reported by its number.
  EXPECT_EQ(DoEffect(game, kCounter, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(DoEffect(game, kFirstPower + 5, nullptr, nullptr, nullptr), 0);

  EXPECT_EQ(game.DoEffectRecord(game.GetEffect(kFirstPower), nullptr), 1);
  EXPECT_EQ(game.DoEffectRecord(game.GetEffect(kCounter), nullptr), 1);
  EXPECT_EQ(game.DoEffectRecord(nullptr, nullptr), 0);

  CCreatureObj* rat = Creature(1, kRat, kStart + 1, kStart);
  EXPECT_EQ(game.DoEffectNPC(kFirstPower + 1, rat, nullptr, nullptr), 1);
  EXPECT_EQ(rat->legsParalysed, 2);
  EXPECT_EQ(game.DoEffectNPC(kCounter, rat, nullptr, nullptr), 1);
  // Against a creature the missing entry also returns 0, but it prints nothing: the expected lines
  // hold only the one error for effect 16 from the party side.
  EXPECT_EQ(game.DoEffectNPC(kFirstPower + 5, rat, nullptr, nullptr), 0);
  EXPECT_EQ(
      cap.Lines(),
      (Lines{"Legs paralyzed!", "Hero:", "Legs paralyzed!", "ERROR (DoEffect): Effect 16 undefined",
             "POWER_TEST", "ERROR (DoEffect): Effect undefined", "Rat movement immobilized!"}));
}

TEST_F(PartyPowersTest, AScriptPowerRunsItsScriptAboutTheTargetAndTheSource) {
  dir.Write("DATA1/script9.dat", "SCRIPT: 1\n10 Message \"The mire pulls at you.\"\n");
  CPowerDef& mire = Power(powerkind::SCRIPT);
  // The loader reads the file written above, and the power takes ownership of the script.
  mire.script.reset(LoadScriptByID(1, 9));
  ASSERT_NE(mire.script.get(), nullptr);
  CCreatureObj* rat = Creature(1, kRat, kStart + 1, kStart);
  // The rat is the source in the first call and the target in the second, so the script runs once
  // from each side.
  EXPECT_EQ(game.DoPower(&mire, rat, nullptr, nullptr), 1);
  EXPECT_EQ(game.DoPowerNPC(&mire, rat, nullptr, nullptr), 1);
  // After the run the game must no longer hold a script object or type, or later code would take
  // it to be still inside the script.
  EXPECT_TRUE(game.scriptObject.IsEmpty());
  EXPECT_EQ(game.scriptType, stype::NONE);
  EXPECT_EQ(cap.Lines(), (Lines{"The mire pulls at you.", "The mire pulls at you."}));
}

TEST_F(PartyPowersTest, TerrainOnAnUnsplitPartyStrikesEveryUsableMember) {
  // The hero, a companion, a dead one and one off the map.
  std::vector<std::unique_ptr<CPCRecord>> others;
  CVPList members;
  ASSERT_EQ(members.Init(4), 1);
  // The list only points at the records. The hero's stays with the game and the others belong to
  // the vector above, which outlives the call.
  members.Set(1, game.activeChar.get());
  for (int slot = 2; slot <= 4; ++slot) {
    auto member = std::make_unique<CPCRecord>();
    ASSERT_EQ(member->Init(), 1);
    member->creature->def->name.Replace("Wren");
    // Slot 3 has no hit points and slot 4 is switched off. Only slot 2 is usable beside the hero,
    // so two names are expected and not four.
    member->creature->hp = slot == 3 ? 0 : 4;
    member->creature->stateOff = slot == 4;
    // A definition left owning its record from before must not keep owning it.
    member->creature->def->defFlags = kDefOwnsPCRecord;
    members.Set(slot, member.get());
    others.push_back(std::move(member));
  }
  game.party = &members;
  AddPower(kFirstPower, powerkind::LPARALYZE, "Bog").duration = 3;
  EXPECT_EQ(game.DoTerrainEffect(kFirstPower, nullptr, nullptr), 1);
  game.party = nullptr;
  EXPECT_EQ(cap.Lines(), (Lines{"Hero:", "Legs paralyzed!", "Wren:", "Legs paralyzed!"}));
  const CCreatureDef& companion = *others[0]->creature->def;
  // Striking a member points its definition at the member's record and clears the owning flag,
  // since the vector owns the record. The skipped member in slot 4 keeps a null pointer, which
  // shows that it was passed over before this step.
  EXPECT_EQ(companion.pcRecord, others[0].get());
  EXPECT_EQ(companion.defFlags & kDefOwnsPCRecord, 0);
  EXPECT_EQ(game.activeChar->creature->legsParalysed, 3);
  EXPECT_EQ(others[0]->creature->legsParalysed, 3);
  EXPECT_EQ(others[1]->creature->legsParalysed, 0);
  EXPECT_EQ(others[2]->creature->legsParalysed, 0);
  EXPECT_EQ(others[2]->creature->def->pcRecord, nullptr);
}

// ---- the sleep played out at once

class SleepPowerTest : public PartyPowersTest {
 protected:
  SleepPowerTest() {
    sleep.saveTarget = 50;
    // The rate lies above the 64 turns of the longest sleep, so the timer can be read directly as
    // the number of turns passed.
    game.foodRate = 100;  // the food timer counts the game turns
    game.foodTimer = 0;
  }
  // The clock and the lines of one sleep.
  int Sleep(uint64_t* took) {
    // The headless clock is read before and after, so the time is the one the game waited and not
    // the real running time.
    const uint64_t start = plat::headless::Clock();
    const int result = game.DoPower(&sleep, nullptr, nullptr, nullptr);
    *took = plat::headless::Clock() - start;
    return result;
  }
  // This member is set up before the constructor body runs, which is why the body can already give
  // it a save target.
  CPowerDef& sleep = Power(powerkind::SLEEP);
};

TEST_F(SleepPowerTest, GameTurnsPassUntilASaveWakesTheSleeper) {
  // The first save fails, then two more on the turns asleep; the third turn's save wakes.
  ASSERT_TRUE(SeedSoThat(4, [](const std::vector<int>& rolls) {
    // Rolls 1 to 3 lie between 2 and 49 and miss the target of 50; roll 4 reaches it. 1 and 100
    // are kept out because they print lines of their own.
    return rolls[0] > 1 && rolls[0] < 50 && rolls[1] > 1 && rolls[1] < 50 && rolls[2] > 1 &&
           rolls[2] < 50 && rolls[3] >= 50 && rolls[3] < 100;
  }));
  uint64_t took = 0;
  EXPECT_EQ(Sleep(&took), 3);
  EXPECT_EQ(cap.Lines(),
            (Lines{"You are asleep!", "You are asleep!", "You are asleep!", "You wake up!"}));
  EXPECT_EQ(game.foodTimer, 3);
  // Each of the three turns asleep waits 250 units of the clock, the last one included, although
  // its save wakes the sleeper.
  EXPECT_EQ(took, 3u * 250u);
  EXPECT_EQ(hero().asleep, 0);
}

TEST_F(SleepPowerTest, ASleepEndsAfter64TurnsWithoutAWakingSave) {
  sleep.saveTarget = 200;  // only a roll of 100 reaches it
  // One save before falling asleep and one for each of the 64 turns make 65 rolls. A 100 among
  // them would wake the sleeper early, and a 1 would add a line.
  ASSERT_TRUE(SeedSoThat(65, [](const std::vector<int>& rolls) {
    for (int roll : rolls)
      if (roll == 1 || roll == 100) return false;
    return true;
  }));
  uint64_t took = 0;
  EXPECT_EQ(Sleep(&took), 3);
  // One game turn and one "You are asleep!" (more than the capture keeps) each time.
  EXPECT_EQ(game.foodTimer, 64);
  EXPECT_EQ(cap.Lines().back(), "You are asleep!");
  EXPECT_EQ(Count("You wake up!"), 0);
  EXPECT_EQ(took, 64u * 250u);
  // The sleep is cleared at the limit as well, so the hero is awake although no save succeeded and
  // no waking line was printed.
  EXPECT_EQ(hero().asleep, 0);
}

TEST_F(SleepPowerTest, ASleeperWithoutHitPointsLeftSleepsNoMore) {
  // With 2 hit points and 2 lost a turn, the first turn asleep kills the hero. So there is one
  // sleeping line and no waking one, and the sleep is still cleared.
  hero().hp = 2;
  hero().poisoned = kPoison;  // 2 points a turn
  // The key has to be queued beforehand, because the call does not return until the death has been
  // acknowledged.
  Keys("key SPACE\n");        // past the death
  ASSERT_TRUE(NextRollIs(20));
  uint64_t took = 0;
  EXPECT_EQ(Sleep(&took), 3);
  EXPECT_EQ(Count("You are asleep!"), 1);
  EXPECT_EQ(Count("You wake up!"), 0);
  EXPECT_TRUE(cap.HasLine("Hero is dead!"));
  EXPECT_EQ(hero().asleep, 0);
}

TEST_F(SleepPowerTest, ASleeperIsLeftAsleepAndWhileSplitTheTurnCycleCountsIt) {
  hero().asleep = kSleep;
  // A hero already asleep is not rolled for again: the call returns 1 and the id of the first
  // sleep is kept.
  EXPECT_EQ(game.DoPower(&sleep, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(hero().asleep, kSleep);

  hero().asleep = 0;
  CVPList members;
  game.party = &members;
  // While the party is split the turns are not played out inside the call. The power only records
  // its id, a turn count of 0 and the target of 50, sets the flag and returns 3 for the failed
  // save.
  game.splitSlot = 1;
  ASSERT_TRUE(NextRollIs(20));
  EXPECT_EQ(game.DoPower(&sleep, nullptr, nullptr, nullptr), 3);
  game.party = nullptr;
  // Both settings are taken back before the checks, so the game is not left split or pointing at
  // the local list.
  game.splitSlot = 0;
  EXPECT_EQ(hero().asleep, kFirstPower);
  EXPECT_EQ(hero().sleepTurns, 0);
  EXPECT_EQ(hero().sleepSaveTarget, 50);
  EXPECT_TRUE(pc().pcFlags & kPCAsleep);
  EXPECT_EQ(cap.Lines(), Lines{"Hero:"});
}

// ---- terrain effects at their rate

TEST_F(PartyPowersTest, ATerrainEffectStrikesAtItsFrequency) {
  CPowerDef& bog = AddPower(kFirstPower, powerkind::TEST, "Bog");
  // A frequency of 2 means two waiting turns between strikes, not a strike on every second turn:
  // turns 1, 4 and 7 strike.
  bog.frequency = 2;
  std::string strikes;
  for (int turn = 1; turn <= 7; ++turn)
    strikes +=
        During([&] { EXPECT_EQ(game.DoTerrainEffect(kFirstPower, nullptr, nullptr), 1); }).empty()
            ? '.'
            : 'X';
  EXPECT_EQ(strikes, "X..X..X");
}

TEST_F(PartyPowersTest, ATerrainEffectsTurnRateAndHeldUpTurnsAddWaitsAndOtherTerrainRestarts) {
  game.FOOD = 12;  // with TURNRATE 4: one strike every 12 / 4 = 3 turns
  AddPower(kFirstPower, powerkind::TEST, "Bog").turnRate = 4;
  AddPower(kFirstPower + 1, powerkind::TEST, "Fen");
  // Gives one character for each turn, X where the call printed something and a dot where it
  // waited. That works because the TEST power prints on every strike.
  const auto on = [&](uint16_t id, int turns) {
    std::string strikes;
    for (int turn = 0; turn < turns; ++turn)
      strikes += During([&] { game.DoTerrainEffect(id, nullptr, nullptr); }).empty() ? '.' : 'X';
    return strikes;
  };
  EXPECT_EQ(on(kFirstPower, 7), "X..X..X");
  EXPECT_EQ(game.terrainTurnRate, 4);
  // The 2 matches the two waiting turns between strikes that lie three turns apart.
  EXPECT_EQ(game.terrainPRate, 2);
  // Another terrain strikes at once, without a rate.
  EXPECT_EQ(on(kFirstPower + 1, 2), "XX");
  // The rates belong to the terrain stood on last, so stepping on one without a rate clears them.
  EXPECT_EQ(game.terrainTurnRate, 0);
  EXPECT_EQ(game.terrainPRate, 0);
  // Back on the first, the counters start again; turns the party was held up there count as
  // waiting too.
  EXPECT_EQ(on(kFirstPower, 1), "X");
  game.terrainRatePoints = 0;
  game.terrainPoints = 2;
  EXPECT_EQ(on(kFirstPower, 3), "..X");
}

TEST_F(PartyPowersTest, ATerrainEffectNeedsAnEntryAndOnlyAPowerActs) {
  // The missing entry is reported under DoTerrainEffect's own name, so the lookup fails before
  // DoEffect is reached. The counter has an entry but no power, so it passes with 1 and no line.
  EXPECT_EQ(game.DoTerrainEffect(kCounter, nullptr, nullptr), 1);
  EXPECT_EQ(game.DoTerrainEffect(kFirstPower + 5, nullptr, nullptr), 0);
  EXPECT_EQ(cap.Lines(), Lines{"ERROR (DoTerrainEffect): No effect defined"});
}

}  // namespace
