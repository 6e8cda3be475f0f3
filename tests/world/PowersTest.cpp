// The effects of cells, tiles and ids, the saving throw against a power, and the wind.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ForcedRolls.h"
#include "TurnGame.h"
#include "data/PointCounters.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

class PowersTest : public ::testing::Test, public TurnGame {};

TEST_F(PowersTest, TheEffectOfACellIsItsBaseTilesInTheCurrentSet) {
  // The map has a wall two rows above the start cell.
  const int wallY = kStart - 2;
  EXPECT_EQ(game.GetCellEffectID(kStart, wallY), kWallEffect);
  EXPECT_EQ(game.GetCellEffect(kStart, wallY), game.effects->Get(kWallEffect));
  EXPECT_EQ(game.GetCellEffectID(kStart, kStart), 0);  // floor
  EXPECT_EQ(game.GetCellEffect(kStart, kStart), nullptr);
  // These cells lie just outside the map on three sides and give effect 0.
  for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, kMapSize}, std::pair{kMapSize, 0}})
    EXPECT_EQ(game.GetCellEffectID(x, y), 0) << x << "," << y;
  EXPECT_EQ(game.GetTileEffect(kWall), game.effects->Get(kWallEffect));
  game.displayMode = 2;  // the first-person set's wall
  EXPECT_EQ(game.GetCellEffectID(kStart, wallY), kRockEffect);
  EXPECT_EQ(game.GetTileEffect(kWall), game.effects->Get(kRockEffect));
  EXPECT_EQ(game.GetTileEffect(kMissing), nullptr);

  // With no effect list at all the lookups still answer, with 0 or null.
  game.effects.reset();
  EXPECT_EQ(game.GetCellEffectID(kStart, wallY), 0);
  EXPECT_EQ(game.GetTileEffect(kWall), nullptr);
  EXPECT_EQ(game.GetEffect(kPoison), nullptr);
}

TEST_F(PowersTest, OnlyAPowerEffectHasAPower) {
  EXPECT_EQ(game.GetEffectPower(kPoison), game.effects->Get(kPoison)->power.get());
  EXPECT_EQ(game.GetEffectPower(kCounter), nullptr);
  // Id 0 is no entry, 4 is a slot that the turn game leaves empty, and 99 lies past the list's 8
  // entries.
  for (uint16_t id : {0, 4, 99}) EXPECT_EQ(game.GetEffectPower(id), nullptr) << id;
  EXPECT_EQ(CGame::GetEffectRecordPower(nullptr), nullptr);
}

// With the modifier the save is 42 + 5 + 3 = 50, without the record 47. The power's own type 1
// takes fortSave instead, 42 + 11 = 53, and the WILL modifier stays out. Rolls of 100 and 1 skip
// the sum and give INT_MAX and 1.
TEST_F(PowersTest, TheSavingThrowIsTheRollWithTheSaveAndTheModifiers) {
  CPowerDef& sleep = *game.GetEffectPower(kSleep);
  hero().def->willSave = 5;
  hero().def->fortSave = 11;
  pc().pointMods = std::make_unique<CPointCounterModList>();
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
    // The capture keeps the lines of earlier cases, so the comparison starts after those already
    // there.
    const size_t before = cap.Lines().size();
    EXPECT_EQ(game.GetPowerSave(&sleep, 3, &hero(), c.withRecord ? &pc() : nullptr), c.save);
    const Lines lines = cap.Lines();
    EXPECT_EQ(Lines(lines.begin() + long(before), lines.end()), c.printed);
  }
}

// The hero's save prints its line, 42 + 5 = 47. The rat's save, made without a character record,
// adds nothing to the output.
TEST_F(PowersTest, AtVerbosity3ACharactersSaveIsShown) {
  CPowerDef& sleep = *game.GetEffectPower(kSleep);
  hero().def->willSave = 5;
  game.VERBOSITY = 3;
  ASSERT_TRUE(NextRollIs(42));
  EXPECT_EQ(game.GetPowerSave(&sleep, 3, &hero(), &pc()), 47);
  CCreatureObj* rat = Creature(1, kRat, 2, 2);
  ASSERT_TRUE(NextRollIs(42));
  EXPECT_EQ(game.GetPowerSave(&sleep, 3, rat, nullptr), 42);
  EXPECT_EQ(cap.Lines(), Lines{"Save: W  Roll: 42  Modified: 47"});
}

// The type passed in counts while the power's own is 0, hence the error for 4. Once the power has
// type 9, that replaces the valid 3 and is refused in turn.
TEST_F(PowersTest, ASaveWithoutPowerOrOfAnUnknownTypeIsRefused) {
  CPowerDef& sleep = *game.GetEffectPower(kSleep);
  EXPECT_EQ(game.GetPowerSave(nullptr, 3, &hero(), &pc()), 0);
  EXPECT_EQ(game.GetPowerSave(&sleep, 4, &hero(), &pc()), 0);
  sleep.saveType = 9;
  EXPECT_EQ(game.GetPowerSave(&sleep, 3, &hero(), &pc()), 0);
  EXPECT_EQ(cap.Lines(), (Lines{"ERROR (GetPowerSave): Missing parameter",
                                "ERROR (GetPowerSave): Invalid save type (4)",
                                "ERROR (GetPowerSave): Invalid save type (9)"}));
}

// A call that finds the counter at 1 just sets it to 0. One that finds 0 sets it to 1 and rolls:
// over 25 the wind stays, otherwise a second roll of at most WINDCALM brings calm, and a higher
// one a direction from 1 to 4.
TEST_F(PowersTest, TheWindMayTurnEveryOtherTurn) {
  game.WINDCALM = 20;
  game.windDir = 2;
  game.windCounter = 1;
  game.UpdateWind();
  EXPECT_EQ(game.windCounter, 0);
  EXPECT_EQ(game.windDir, 2);

  ASSERT_TRUE(SeedSoThat(1, [](const std::vector<int>& rolls) { return rolls[0] > 25; }));
  game.UpdateWind();
  EXPECT_EQ(game.windCounter, 1);
  EXPECT_EQ(game.windDir, 2);

  // Back to 0, or the next call would pass without a roll.
  game.windCounter = 0;
  ASSERT_TRUE(SeedSoThat(
      2, [](const std::vector<int>& rolls) { return rolls[0] <= 25 && rolls[1] <= 20; }));
  game.UpdateWind();
  EXPECT_EQ(game.windDir, 5);  // calm

  game.windCounter = 0;
  ASSERT_TRUE(
      SeedSoThat(2, [](const std::vector<int>& rolls) { return rolls[0] <= 25 && rolls[1] > 20; }));
  game.UpdateWind();
  // The seed fixes the first two rolls alone, so the new direction is known just by its range.
  EXPECT_GE(game.windDir, 1);
  EXPECT_LE(game.windDir, 4);
}

}  // namespace
