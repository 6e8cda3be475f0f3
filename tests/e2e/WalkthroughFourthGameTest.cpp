// The fourth game of docs/authoring.md on the walkthrough's scenario (WalkthroughScenario.h),
// played headless: a signpost read, a notice whose script gives a loaf once and then stops the
// reading, and a zoom battle that a trigger's script starts on the shore, the crabs' group
// placed by the script and beaten. Then the traps the guide warns of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WalkthroughScenario.h"

namespace walkthrough {
namespace {

using e2e::Lines;
using e2e::Shot;
using e2e::Tail;
using Shots = std::vector<Shot>;

TEST_F(WalkthroughPlayTest, ASignpostIsReadAndANoticeRunsItsScriptBeforeItsMessages) {
  Shots played;
  ASSERT_EQ(Run("walkthrough-signs.txt", &played), 1);
  e2e::ExpectNoErrorRows(played);
  EXPECT_EQ(Tail(e2e::After(played, "key E", 0).main, 3),
            (Lines{"CMD: ENTER-The sign reads:", "North: the pedlar. East: the field.", "CMD:"}));
  const Shot& read = e2e::After(played, "key E", 1);
  EXPECT_EQ(Tail(read.main, 5),
            (Lines{"CMD: ENTER-Notice", "You gain: Bread: 1", "A notice is pinned to the post.",
                   "Take a loaf, traveller.", "CMD:"}));
  // A script that ends in INC stops the reading: neither message follows.
  EXPECT_EQ(Tail(e2e::After(played, "key E", 2).main, 3),
            (Lines{"CMD: ENTER-Notice", "The basket under it is empty.", "CMD:"}));
}

TEST_F(WalkthroughPlayTest, AShoreCellsScriptStartsAZoomBattleWithTheCrabsGroup) {
  Shots played;
  ASSERT_EQ(Run("walkthrough-crabs.txt", &played), 1);
  e2e::ExpectNoErrorRows(played);
  EXPECT_EQ(Tail(e2e::After(played, "key RIGHT 3").main, 2),
            (Lines{"Crabs scuttle out of the pond!", "CMD:"}));
  // Two crabs, the group of egroup0.dat: the first kill does not end the battle.
  const Shot& first = e2e::After(played, "key UP", 0);
  EXPECT_EQ(Tail(first.main, 3),
            (Lines{"CMD: ATTACK--NORTH--HIT!!! (0% Crab)", "Crab KILLED!", "CMD:"}));
  const Shot& won = e2e::After(played, "key UP", 1);
  EXPECT_EQ(Tail(won.main, 4), (Lines{"CMD: ATTACK--NORTH--HIT!!! (0% Crab)", "Crab KILLED!",
                                      "Victory!", "CMD:"}));
  EXPECT_TRUE(Shows(won.side, "EXP.=0010")) << testing::PrintToString(won.side);
  // Back on the shore, the flag keeps the crabs from coming again.
  EXPECT_EQ(Tail(e2e::After(played, "key RIGHT").main, 3),
            (Lines{"CMD: WEST", "CMD: EAST", "CMD:"}));
}

// ---- the traps

bool ShownIn(const Shots& played, const std::string& text) {
  for (const Shot& shot : played)
    if (Shows(shot.main, text)) return true;
  return false;
}

// EnterZM alone brings no enemies, and no battle begins: the party stays on the arena.
void NoBattle(const Shots& played) {
  EXPECT_EQ(Tail(e2e::After(played, "key UP", 0).main, 2),
            (Lines{"CMD: ATTACK--NORTH--MISS", "CMD:"}));
  EXPECT_FALSE(ShownIn(played, "Victory!"));
}

// One crab: without the group's file ZOOMENEMIES: counts the enemies, and one that another
// command placed counts once InitZMEnemies starts the battle for it.
void OneCrab(const Shots& played) {
  EXPECT_EQ(Tail(e2e::After(played, "key UP", 0).main, 3),
            (Lines{"Crab KILLED!", "Victory!", "CMD:"}));
}

const Trap kTraps[] = {
    {"ZoomMapWithoutEnemies", "walkthrough-crabs.txt", "script5.dat",
     "50 CreateZMEnemies -CTYPE 6\n", "", NoBattle},
    {"WithoutTheGroupFile", "walkthrough-crabs.txt", "egroup0.dat", nullptr, nullptr, OneCrab},
    {"EnemyPlacedByAnotherCommand", "walkthrough-crabs.txt", "script5.dat",
     "30 Message \"Crabs scuttle out of the pond!\"\n40 EnterZM\n50 CreateZMEnemies -CTYPE 6\n",
     "40 EnterZM\n50 MakeMapObj C 6 4 1 -ENEMY\n60 InitZMEnemies 1\n", OneCrab},
};

INSTANTIATE_TEST_SUITE_P(WalkthroughFourth, WalkthroughTrapTest, testing::ValuesIn(kTraps),
                         TrapName);

}  // namespace
}  // namespace walkthrough
