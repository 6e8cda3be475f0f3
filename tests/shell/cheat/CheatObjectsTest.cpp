// The console's commands on the creature or item beside the hero, and the combat balance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheatGame.h"
#include "PrintCapture.h"
#include "data/maps/MapObjects.h"
#include "data/maps/QMap.h"
#include "shell/cheat/CheatBalance.h"

namespace {

using Lines = std::vector<std::string>;

// Definition ids given to CreateApplyItem. The removal test expects them to print as "Torch" and
// "Reed charm", so the numbers and those names must change together.
constexpr uint16_t kTorch = 1, kReedCharm = 3;

using CheatObjectsTest = CheatGameTest;

// A direction was given but the square is empty, so the command counts as failed and the error
// line precedes the prompt. The next test is the contrast: no direction chosen, hence no error.
TEST_F(CheatObjectsTest, AnEmptySquareHasNothingToKill) {
  EXPECT_EQ(Console("key K\nkey UP\n"), (Lines{"> KILL CREATURE", "KILL -- NORTH -- NOTHING!",
                                               "ERROR: Command failed", "CMD:"}));
}

TEST_F(CheatObjectsTest, ACancelledDirectionIsNoFailure) {
  EXPECT_EQ(Console("key K\nkey Q\n"), (Lines{"> KILL CREATURE", "KILL -- NOTHING!", "CMD:"}));
}

TEST_F(CheatObjectsTest, AKilledRatDiesWithItsRewards) {
  RatEast();
  const Lines lines = Console("key K\nkey RIGHT\n");
  // Fatal, because the lines are indexed next and a shorter list would be read past its end.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "KILL -- EAST -- Marsh rat");
  EXPECT_EQ(lines[2], "Marsh rat KILLED!");
  EXPECT_FALSE(Has(lines, "ERROR: Command failed"));
  EXPECT_EQ(game().GetCreatureAt(7, 7, false), nullptr);
  // The hero's total is compared, not a gain, so this figure depends on the experience the test
  // game starts him with as well as on the rat's reward.
  EXPECT_EQ(game().activeChar->xp, 15);
}

// In first person the arrows turn with the facing: up is ahead, east here.
TEST_F(CheatObjectsTest, InFirstPersonTheDirectionIsRelative) {
  RatEast();
  ToFirstPerson();
  // Facing east, left is north, where nothing stands. Index 1 is the line after the command's
  // heading, the one naming direction and target.
  EXPECT_EQ(Console("key C\nkey S\nkey LEFT\n")[1], "STATS -- LEFT -- NOTHING!");
  const Lines lines = Console("key K\nkey UP\n");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "KILL -- AHEAD -- Marsh rat");
  EXPECT_EQ(lines[2], "Marsh rat KILLED!");
}

TEST_F(CheatObjectsTest, HitPointsOfNoneKillAndAnEmptyAnswerKeepsThem) {
  CCreatureObj* rat = RatEast();
  const int16_t hp = rat->hp;
  // ENTER alone answers the hit point question with nothing, which must leave the value as it was
  // and not read as 0, since 0 kills.
  Console("key S\nkey C\nkey RIGHT\nkey ENTER\n");
  // Checked fatally before the pointer is used again: had the empty answer killed the rat, rat->hp
  // would no longer be worth reading.
  ASSERT_EQ(game().GetCreatureAt(7, 7, false), rat);
  EXPECT_EQ(rat->hp, hp);
  Console("key S\nkey C\nkey RIGHT\ntext 3\nkey ENTER\n");
  EXPECT_EQ(rat->hp, 3);
  // Zero goes the way of a kill: the same KILLED! line is printed and the cell is emptied. From
  // here on only the map is asked, not the old pointer.
  const Lines lines = Console("key S\nkey C\nkey RIGHT\ntext 0\nkey ENTER\n");
  EXPECT_TRUE(Has(lines, "Marsh rat KILLED!"));
  EXPECT_EQ(game().GetCreatureAt(7, 7, false), nullptr);
}

TEST_F(CheatObjectsTest, AnAllyNoLongerAttacksTheParty) {
  CCreatureObj* rat = RatEast();
  // Both bits that turn the rat on the party are set, so the check below shows that each is
  // dropped. The marker bit kAttackTargetsSet stays, and kAttacksPCEnemies takes the place of the
  // other two.
  rat->attackTargets = kAttackTargetsSet | kAttacksPCs | kAttacksAll;
  EXPECT_EQ(Console("key A\nkey L\nkey RIGHT\n"),
            (Lines{"> ALLEY, SET", "ALLY -- EAST -- Marsh rat", "CMD:"}));
  EXPECT_EQ(rat->attackTargets, kAttackTargetsSet | kAttacksPCEnemies);
}

TEST_F(CheatObjectsTest, RemovingACreatureEmptiesItsSlot) {
  // The id is taken before the removal, as the object may not be read after it. It then serves to
  // show that the creature list's slot is empty too, not just the map cell.
  const uint16_t slot = RatEast()->id;
  Console("key R\nkey M\nkey C\nkey RIGHT\n");
  EXPECT_EQ(game().GetCreatureAt(7, 7, false), nullptr);
  EXPECT_EQ(game().creatures->Get(slot), nullptr);
}

// The top item of the stack goes, freed; the one beneath stays on the cell.
TEST_F(CheatObjectsTest, RemovingAnItemTakesTheTopOfTheStack) {
  CItemObj* torch = game().CreateApplyItem(kTorch, 7, 7);
  // Made second on the same cell, so it lies on top of the torch and is the first to be removed.
  CItemObj* charm = game().CreateApplyItem(kReedCharm, 7, 7);
  ASSERT_NE(torch, nullptr);
  ASSERT_NE(charm, nullptr);
  const uint16_t slot = charm->id;
  EXPECT_EQ(Console("key R\nkey M\nkey I\nkey RIGHT\n"),
            (Lines{"> REMOVE ITEM", "REMOVE -- EAST -- Reed charm", "CMD:"}));
  EXPECT_EQ(game().items->Get(slot), nullptr);
  EXPECT_EQ(game().GetItemAt(7, 7, false), torch);
  // The same keys again take the torch, and a third time find the cell bare, so each command
  // removes one item and not the whole stack.
  EXPECT_EQ(Console("key R\nkey M\nkey I\nkey RIGHT\n")[1], "REMOVE -- EAST -- Torch");
  EXPECT_EQ(Console("key R\nkey M\nkey I\nkey RIGHT\n")[1], "REMOVE -- EAST -- NOTHING!");
}

TEST_F(CheatObjectsTest, InfoTellsTheCreaturesSettings) {
  CCreatureObj* rat = RatEast();
  rat->groupId = 4;
  rat->aiDist = 6;
  rat->anchorX = 7;
  rat->anchorY = 7;
  const Lines lines = Console("key C\nkey I\nkey RIGHT\n");
  // The id is read from the rat, since the slot it was given is not fixed by the test. The group,
  // distance and anchor are those set above.
  const Lines expected = {"> CREATURE INFO",
                          "INFO -- EAST -- Marsh rat",
                          "ID: " + std::to_string(rat->id) + "  DEF: 1  NPC: 0",
                          "DISP: HOSTILE  GROUP: 4",
                          "AIDIST: 6  ANCHOR: 7 7",
                          "CMD:"};
  EXPECT_EQ(lines, expected);
}

TEST_F(CheatObjectsTest, TheBalanceIsOfTheHeroAgainstTheCreature) {
  RatEast();
  // Only the heading lines are checked here; the arithmetic is covered by CheatBalanceTest on
  // fighters with known figures.
  const Lines lines = Console("key B\nkey RIGHT\n");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "BALANCE -- EAST -- Marsh rat");
  EXPECT_EQ(lines[2], "*** Combat Balance ***");
  EXPECT_TRUE(Has(lines, "Average combat results:"));
}

TEST_F(CheatObjectsTest, ObjectsAreMadeOnThePartysCell) {
  // The party stands on 6,7, one cell west of the rat in the other tests. No direction is asked,
  // and the party's presence does not stop the creature being placed there.
  EXPECT_EQ(Console("key M\nkey A\nkey C\ntext 1\nkey ENTER\n"),
            (Lines{"> MAKE CREATURE", "Definition ID? 1", "CMD:"}));
  ASSERT_NE(game().GetCreatureAt(6, 7, false), nullptr);
  EXPECT_EQ(game().GetCreatureAt(6, 7, false)->defId, 1);
  EXPECT_EQ(Console("key M\nkey A\nkey V\ntext 1\nkey ENTER\n").back(), "CMD:");
  EXPECT_NE(game().GetVehicleAt(6, 7, false), nullptr);
  EXPECT_EQ(Console("key M\nkey A\nkey T\ntext 6\nkey ENTER\n").back(), "CMD:");
  EXPECT_EQ(game().qmap->GetTriggerID(6, 7), 6);
  // An empty answer ends the command at the prompt with no error and no word of an abort, unlike
  // the item command in the next test.
  EXPECT_EQ(Console("key M\nkey A\nkey C\nkey ENTER\n"),
            (Lines{"> MAKE CREATURE", "Definition ID?", "CMD:"}));
  EXPECT_EQ(Console("key M\nkey A\nkey C\ntext 99\nkey ENTER\n").back(), "CMD:");
}

TEST_F(CheatObjectsTest, AMadeItemIsAskedItsQuantityWhenItCanBeCarried) {
  const struct {
    const char* what;
    // What is typed after the command's own keys: the definition id, then the quantity where it is
    // asked.
    std::string keys;
    Lines printed;
    int count;
  } cases[] = {
      {"a quantity",
       "text 5\nkey ENTER\ntext 7\nkey ENTER\n",
       {"> MAKE ITEM", "Definition ID? 5", "Quantity? 7", "CMD:"},
       7},
      {"the default",
       "text 5\nkey ENTER\nkey ENTER\n",
       {"> MAKE ITEM", "Definition ID? 5", "Quantity?", "Using default of 1", "CMD:"},
       1},
      {"a container is one", "text 4\nkey ENTER\n", {"> MAKE ITEM", "Definition ID? 4", "CMD:"}, 1},
      {"none or less is asked again",
       "text 5\nkey ENTER\ntext 0\nkey ENTER\ntext -5\nkey ENTER\ntext 2\nkey ENTER\n",
       {"> MAKE ITEM", "Definition ID? 5", "Quantity? 0", "Quantity? -5", "Quantity? 2", "CMD:"},
       2},
      {"none, then the default",
       "text 5\nkey ENTER\ntext 0\nkey ENTER\nkey ENTER\n",
       {"> MAKE ITEM", "Definition ID? 5", "Quantity? 0", "Quantity?", "Using default of 1",
        "CMD:"},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Console("key M\nkey A\nkey I\n" + c.keys), c.printed);
    // Items of earlier cases are left lying on this cell. The lookup gives the top of the stack,
    // which is the one just made.
    CItemObj* item = game().GetItemAt(6, 7, false);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->count, c.count);
  }
  EXPECT_EQ(Console("key M\nkey A\nkey I\nkey ENTER\n"),
            (Lines{"> MAKE ITEM", "Definition ID?", "None (aborted)", "CMD:"}));
}

// Two creatures of their own definitions, a the attacker.
struct Fighter {
  // creature.def points at this member of the same Fighter, and copying the struct would not point
  // it anew. Build fighters in place and loop over them by reference, as the tests below do.
  CCreatureDef def;
  CCreatureObj creature;
  Fighter(const char* name, int ab, int ac, int dice, int sides, int bonus, int hp) {
    def.name.Replace(name);
    def.ab = int16_t(ab);
    def.ac = int16_t(ac);
    def.damageDiceCount = int16_t(dice);
    def.damageDiceSides = int16_t(sides);
    def.damageBonus = int16_t(bonus);
    creature.def = &def;
    creature.hp = int16_t(hp);
  }
};

TEST(CheatBalanceTest, HitChancesAreClampedAndDamageNeverNegative) {
  // The figures fit 101 - m, where m is ac - ab held to 2..100: 3 - 5 = -2 becomes 2 and gives 99,
  // 30 gives 71, and 150 becomes 100 and gives 1.
  const struct {
    const char* what;
    int ab, ac, chance;
  } cases[] = {
      {"m below 2", 5, 3, 99},
      {"m of 30", 0, 30, 71},
      {"m above 100", 0, 150, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Fighter a("A", c.ab, 0, 0, 0, 0, 1), d("D", 0, c.ac, 0, 0, 0, 1);
    EXPECT_EQ(GetHitChance(a.creature, d.creature), c.chance);
  }
  // One four-sided die with a bonus of -5 averages below zero, and a negative average must come
  // out as 0, or a hit would heal.
  const Fighter weak("W", 0, 0, 1, 4, -5, 1);
  EXPECT_EQ(GetAverageDamage(weak.creature, 99), 0.0);
  const Fighter biter("B", 0, 0, 1, 4, 0, 1);
  // 2 points at 99% make 1.98: the die of four sides counts as 2 here, not 2.5. The simulated
  // fights below rest on the same figure.
  EXPECT_DOUBLE_EQ(GetAverageDamage(biter.creature, 99), 1.98);
}

TEST(CheatBalanceTest, TheFightIsSimulatedRoundByRound) {
  const struct {
    const char* what;
    Fighter a, d;
    // The round count, then the attacker's hit points, then the defender's. In the second case 2 -
    // 2 x 1.98 = -1.96, which is printed as -1.
    Lines results;
  } cases[] = {
      // 1.98 a round against 5 hit points: three rounds, the defender at -0.94.
      {"one side bites",
       {"Biter", 0, 0, 1, 4, 0, 10},
       {"Dummy", 0, 0, 0, 0, 0, 5},
       {"Rounds: 3", "HP for Biter: 10 -> 10", "HP for Dummy: 5 -> 0"}},
      // The attacker is struck first each round; the hit points round toward zero.
      {"the attacker falls first",
       {"Dummy", 0, 0, 0, 0, 0, 2},
       {"Biter", 0, 0, 1, 4, 0, 9},
       {"Rounds: 2", "HP for Dummy: 2 -> -1", "HP for Biter: 9 -> 9"}},
      // Neither side does damage: no round, where the engine used to loop for ever.
      {"no damage at all",
       {"Dummy", 0, 0, 0, 0, 0, 7},
       {"Ghost", 0, 0, 1, 4, -9, 8},
       {"Rounds: 0", "HP for Dummy: 7 -> 7", "HP for Ghost: 8 -> 8"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, so that the line numbers below count from that case's own heading.
    testsupport::PrintCapture cap;
    EXPECT_EQ(CheatCombatBalance(c.a.creature, c.d.creature), 1);
    const Lines lines = cap.Lines();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "*** Combat Balance ***");
    EXPECT_EQ(Lines(lines.begin() + 7, lines.begin() + 11),
              (Lines{"Average combat results:", c.results[0], c.results[1], c.results[2]}));
    EXPECT_EQ(lines[11], "");
  }
}

TEST(CheatBalanceTest, TheReportNamesBothSides) {
  // The hero's 3 - 5 is held to 2, giving 99%, while the rat's 5 - 0 gives 101 - 5 = 96%. With no
  // dice the rat's damage is 0.
  const Fighter a("Hero", 5, 5, 1, 4, 0, 10), d("Rat", 0, 3, 0, 0, 0, 5);
  testsupport::PrintCapture cap;
  CheatCombatBalance(a.creature, d.creature);
  const Lines lines = cap.Lines();
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 7),
            (Lines{"*** Combat Balance ***", "Chance for Hero to hit per round: 99%",
                   "Chance for Rat to hit per round: 96%", "",
                   "Average damage for Hero per round: 1.980000",
                   "Average damage for Rat per round: 0.000000", ""}));
}

}  // namespace
