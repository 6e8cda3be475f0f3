// FIRE from the boat on the demo's village, the boat given a weapon: what the command says for
// each vehicle and weapon, the ammunition readied and carried, the direct and the aimed shot,
// the sounds and the weapon's delay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandGame.h"
#include "data/items/IContainer.h"
#include "framework/TextDisplay.h"
#include "shell/commands/FireCommand.h"
#include "world/items/Containers.h"

namespace {

using Lines = std::vector<std::string>;

// The demo's dagger serves as the boat's weapon, its arrows (of ammunition type 2) as the
// weapon's shot.
constexpr uint16_t kBoat = 1, kDagger = 8, kArrows = 10;

class FireCommandTest : public CommandGameTest {
 protected:
  void SetUp() override {
    CommandGameTest::SetUp();
    game().activeChar->vehicle = game().CreateVehicle(kBoat);
    ASSERT_NE(game().activeChar->vehicle, nullptr);
    game().vehicleDefs->Get(kBoat)->weapon = kDagger;
  }
  Lines Run(const std::string& keys) {
    ui->mainText->Clear();
    Keys(keys);
    EXPECT_EQ(FireCommand(game()), 1);
    return MainLines(*ui);
  }
  CItemDef& Weapon() { return *game().itemDefs->Get(kDagger); }
  CVehicleObj& Boat() { return *game().activeChar->vehicle; }
};

TEST_F(FireCommandTest, WithoutAVehicleOrItsWeaponThereIsNothingToFire) {
  game().vehicleDefs->Get(kBoat)->weapon = 0;
  EXPECT_EQ(Run(""), (Lines{"FIRE WHAT?", "CMD:"}));
  game().activeChar->vehicle.reset();
  EXPECT_EQ(Run(""), (Lines{"FIRE WHAT?", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

// North of the start lies open grass: every shot there misses.
TEST_F(FireCommandTest, AShortWeaponFiresInADirectionWithItsSounds) {
  EXPECT_EQ(Run("key UP\n"), (Lines{"FIRE DIRECT-NORTH--MISS", "CMD:"}));
  EXPECT_EQ(game().missSound * 100 + game().hitSound, 405);
  EXPECT_EQ(TurnsTaken(), 1);
  Weapon().sounds[0] = 7;
  Weapon().sounds[1] = 8;
  Run("key UP\n");
  EXPECT_EQ(game().missSound * 100 + game().hitSound, 708);
  EXPECT_EQ(Run("key SPACE\n"), (Lines{"FIRE DIRECT-NOT HERE!", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
}

TEST_F(FireCommandTest, ALongWeaponAimsWithTheCursor) {
  Weapon().range = 5;
  EXPECT_EQ(Run("key ESCAPE\n"), (Lines{"FIRE TARGET-", "DIST: 0", "CMD: FIRE--NONE!", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(FireCommandTest, TheWeaponsDelayHoldsTheParty) {
  Weapon().attackDelay = 3;
  Run("key UP\n");
  EXPECT_EQ(TurnsTaken(), 4);
}

TEST_F(FireCommandTest, AWeaponThatNeedsAmmunitionTakesItFromTheCargo) {
  Weapon().ammoType = 2;
  // Room for every arrow of the test.
  game().vehicleDefs->Get(kBoat)->cargoCapacity = 1000;
  const struct {
    const char* what;
    uint16_t readied;
    uint8_t ammoType;  // of the arrows
    int32_t inCargo;
    Lines printed;
  } cases[] = {
      {"nothing readied", 0, 2, 3, {"FIRE", "Ammo not readied!", "CMD:"}},
      {"ammunition of another type", kArrows, 3, 3, {"FIRE", "Ammo not readied!", "CMD:"}},
      {"none in the cargo", kArrows, 2, 0, {"FIRE", "Out of ammo!", "CMD:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Boat().ammo = c.readied;
    game().itemDefs->Get(kArrows)->ammoType = c.ammoType;
    Boat().cargo.reset();
    if (c.inCargo) {
      ASSERT_EQ(GiveCargo(game(), &Boat(), kArrows, c.inCargo), 1);
    }
    EXPECT_EQ(Run("key UP\n"), c.printed);
    EXPECT_EQ(GetCargoItemCount(&Boat(), kArrows), c.inCargo);
  }
  EXPECT_EQ(TurnsTaken(), 0);

  // Fired: one arrow less, the last one taking its stack out of the hold.
  ASSERT_EQ(GiveCargo(game(), &Boat(), kArrows, 2), 1);
  EXPECT_EQ(Run("key UP\n"), (Lines{"FIRE DIRECT-NORTH--MISS", "CMD:"}));
  EXPECT_EQ(GetCargoItemCount(&Boat(), kArrows), 1);
  Run("key UP\n");
  int position = 0;
  EXPECT_EQ(Boat().cargo->FindItem(&position, kArrows), nullptr);
  EXPECT_EQ(TurnsTaken(), 2);
  // A cancelled direction keeps the arrows.
  ASSERT_EQ(GiveCargo(game(), &Boat(), kArrows, 1), 1);
  EXPECT_EQ(Run("key SPACE\n"), (Lines{"FIRE DIRECT-NOT HERE!", "CMD:"}));
  EXPECT_EQ(GetCargoItemCount(&Boat(), kArrows), 1);
}

}  // namespace
