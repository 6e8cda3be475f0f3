// The cheat console's character and game commands on the demo end to end, headless, as ExeMain
// runs at a fixed local time on the key script tests/e2e/keys/cheat-character.txt: the kit of
// IN, a level by IP, hit points set, the test script with its SFLAG value, a light and the game
// reset.
#include <gtest/gtest.h>

#include <string>

#include "DemoPlayFixture.h"

namespace {

using e2e::Lines;
using e2e::Tail;

class DemoCheatCharacterTest : public e2e::DemoPlayFixture {};

TEST_F(DemoCheatCharacterTest, TheHeroIsFittedOutRaisedAndTheGameReset) {
  ASSERT_EQ(Run("cheat-character.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  EXPECT_EQ(Tail(After("key N").main, 4),
            (Lines{"> INVINSIBLE", "Invinsible mode set",
                   "A quartermaster's kit is laid out for you.", "CMD:"}));
  EXPECT_EQ(Tail(After("key SPACE").main, 3),
            (Lines{"You have reached level 2!", "You have gained 2 points of morale (category 1)",
                   "CMD:"}));
  // The level's hit points on top of the invincible 10000, the kit's rations, purse and torches.
  EXPECT_EQ(Tail(After("key SPACE").side, 5),
            (Lines{"H.P.=10006", "FOOD=0100", "EXP.=0200", "GOLD=1000", "TRCH=0020"}));
  EXPECT_EQ(Tail(After("key ENTER").main, 2), (Lines{"Value? 7", "CMD:"}));
  EXPECT_EQ(After("key ENTER").side.front(), "H.P.=0007");
  EXPECT_EQ(Tail(After("key T").main, 2), (Lines{"SFLAG: 7", "CMD:"}));
  EXPECT_EQ(Tail(After("key ENTER", 2).main, 3), (Lines{"LIGHT ON", "Points? 30", "CMD:"}));
  // The reset plays on from the save it made: the hero as the console left it.
  EXPECT_EQ(Tail(After("key Y").main, 1), (Lines{"CMD:"}));
  EXPECT_EQ(Tail(After("key Y").side, 5),
            (Lines{"H.P.=0007", "FOOD=0100", "EXP.=0200", "GOLD=1000", "TRCH=0020"}));
}

}  // namespace
