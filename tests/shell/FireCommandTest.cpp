// FIRE from the boat on the demo's village, the boat given a weapon: what the command says for
// each vehicle and weapon, the direct and the aimed shot, the sounds and the weapon's delay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandGame.h"
#include "framework/TextDisplay.h"
#include "shell/FireCommand.h"

namespace {

using Lines = std::vector<std::string>;

// The demo's dagger serves as the boat's weapon.
constexpr uint16_t kBoat = 1, kDagger = 8;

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

}  // namespace
