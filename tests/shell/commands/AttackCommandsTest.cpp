// The attack keys on the demo's village: the command words of each verbosity, a cancelled
// direction, the target cursor where the map lets the character shoot, and the attack delay
// overhead and in first person.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandGame.h"
#include "PrintCapture.h"
#include "data/maps/MapGameData.h"
#include "platform/Headless.h"
#include "shell/commands/AttackCommands.h"

namespace {

using Lines = std::vector<std::string>;

using AttackCommandsTest = CommandGameTest;

// North of the start lies open grass: every attack there misses.
TEST_F(AttackCommandsTest, TheCommandWordsOfEachVerbosity) {
  EXPECT_EQ(Run(AttackCommand, "key UP\n").front(), "ATTACK--NORTH--MISS");
  EXPECT_EQ(game().missSound * 100 + game().hitSound, 405);
  EXPECT_EQ(TurnsTaken(), 1);
  game().VERBOSITY = 4;
  EXPECT_EQ(Run(AttackCommand, "key UP\n").front(), "ATTACK -- NORTH -- NOTHING!");
  EXPECT_EQ(TurnsTaken(), 1);
}

TEST_F(AttackCommandsTest, ACancelledDirectionTakesNoTurn) {
  EXPECT_EQ(Run(AttackCommand, "key SPACE\n"), (Lines{"ATTACK--NOT HERE!", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(AttackCommandsTest, WhereTheMapAllowsItACharacterWithRangeAims) {
  CCreatureDef& figure = *hero().def;
  figure.range = 3;
  game().curMapData->RANGEDATTACK = 1;
  const Lines printed = Run(AttackCommand, "key ESCAPE\n");
  EXPECT_EQ(printed, (Lines{"ATTACK--", "DIST: 0", "CMD: ATTACK--NONE!", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);

  // Without the map's leave, or within arm's reach, a direction is asked.
  figure.range = 1;
  EXPECT_EQ(Run(AttackCommand, "key UP\n").front(), "ATTACK--NORTH--MISS");
  figure.range = 3;
  game().curMapData->RANGEDATTACK = 0;
  EXPECT_EQ(Run(AttackCommand, "key UP\n").front(), "ATTACK--NORTH--MISS");
}

TEST_F(AttackCommandsTest, TheAttackDelayHoldsTheCharacterOverheadOnly) {
  hero().def->attackDelay = 3;
  Run(AttackCommand, "key UP\n");
  EXPECT_EQ(TurnsTaken(), 4);
  ToFirstPerson();
  game().facing = 0;
  EXPECT_EQ(Run(AttackAheadCommand, ""), (Lines{"ATTACK--MISS", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
}

}  // namespace
