// What follows a blow: the kill with its message, rewards, kill result and removal, the group
// retreat it may set off, the retreat of the badly wounded, and the retreat before a character
// that shoots from where nobody can reach it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatGame.h"
#include "data/maps/MapGameData.h"
#include "display/Tile.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// Drives CheckKillOrRetreat, the step after a blow, and checks the state it leaves behind. The
// tests set a creature's hit points and AI state by hand, without an attack, and then make the
// call, mostly through Kill. What they look at afterwards is shared game state: the creature list,
// the kill count, the character's coins and experience, and the AI state of the creatures still
// standing.
constexpr int32_t kRatXP = 15;

class KillTest : public ::testing::Test, public CombatGame {
 protected:
  // The definition gets its experience and treasure before the rat is placed. The rat is set to
  // ATTACK because the death of a friendly creature would not be counted.
  KillTest() {
    CCreatureDef& def = *game.creatureDefs->Get(kRat);
    def.experience = kRatXP;
    def.treasureTable = kPurseAndSword;
    rat = Creature(1, kRat, kStart + 1, kStart);
    rat->aiState = aistate::ATTACK;
  }

  // The result 2 does not mean a death: TheWoundedRetreat expects it for living creatures too. A
  // killed creature leaves its slot, so its pointer is not to be used after this call.
  Lines Kill(CCreatureObj* creature, CCreatureObj* attacker = nullptr) {
    creature->hp = 0;
    return Printed([&] { EXPECT_EQ(game.CheckKillOrRetreat(creature, attacker), 2); });
  }
  int32_t Coins() { return pc().inventory->GetItemCount(kCoins); }

  CCreatureObj* rat = nullptr;
};

TEST_F(KillTest, TheWoundedRetreat) {
  const struct {
    const char* what;
    int16_t hp;
    uint8_t retreatType, combatFlags, state, expected;
  } cases[] = {
      {"half of 9 is 4", 4, 0, 0, aistate::ATTACK, aistate::RETREAT},
      {"5 of 9 fights on", 5, 0, 0, aistate::ATTACK, aistate::ATTACK},
      {"a quarter of 9 is 2 under AIRETREATTYPE 1", 2, 1, 0, aistate::ATTACK, aistate::RETREAT},
      {"3 of 9 fights on under AIRETREATTYPE 1", 3, 1, 0, aistate::ATTACK, aistate::ATTACK},
      {"a FEARLESS creature never retreats", 1, 0, kCombatFearless, aistate::ATTACK,
       aistate::ATTACK},
      {"an enraged one neither", 1, 0, 0, aistate::ENRAGED, aistate::ENRAGED},
      {"a cornered one stays cornered", 1, 0, 0, aistate::CORNERED, aistate::CORNERED},
      {"a peaceful one flees too", 4, 0, 0, aistate::STATIC, aistate::RETREAT},
  };
  // An odd maximum shows that the limits round down: 9 / 2 gives 4, 9 / 4 gives 2.
  rat->def->maxHP = 9;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.AIRETREATTYPE = c.retreatType;
    rat->def->combatFlags = c.combatFlags;
    rat->aiState = c.state;
    // This also clears kAttackTargetsSet from the row before. The last check of the loop expects
    // that flag exactly where the state has changed.
    rat->attackTargets = kAttacksPCs;
    rat->hp = c.hp;
    EXPECT_EQ(game.CheckKillOrRetreat(rat, nullptr), 2);
    EXPECT_EQ(rat->aiState, c.expected);
    EXPECT_EQ((rat->attackTargets & kAttackTargetsSet) != 0, c.expected != c.state);
  }
}

TEST_F(KillTest, AKillAtMinimumVerbosityIsOneLine) {
  game.VERBOSITY = 1;
  EXPECT_EQ(Kill(rat), Lines{"KILLED--Sword+01--GOLD+12--EXP.+15"});
  EXPECT_EQ(Coins(), kPurseCoins);
  EXPECT_EQ(pc().xp, kRatXP);
  EXPECT_EQ(game.GetCreatureAt(kStart + 1, kStart, false), nullptr);
  EXPECT_EQ(game.creatures->Get(1), nullptr);
  EXPECT_EQ(game.killCount, 1);
  EXPECT_EQ(game.redrawPending, 1);
}

TEST_F(KillTest, AKillAtStandardVerbosityNamesTheCreatureAndTheGains) {
  EXPECT_EQ(Kill(rat), (Lines{"Rat KILLED!", "You gain: Gold coin: 12", "You gain: Sword"}));
}

TEST_F(KillTest, WithoutKillRewardsTheKillStillCountsAndRunsItsResult) {
  game.noKillRewards = 1;
  game.winKind = winkind::KILL;
  // The win is tied to the kind of creature, kRat, and not to its slot.
  game.winID = kRat;
  EXPECT_EQ(Kill(rat), Lines{"Rat KILLED!"});
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(pc().xp, 0);
  EXPECT_EQ(game.killCount, 1);
  EXPECT_EQ(game.won, 1);
}

TEST_F(KillTest, WhoKilledItDecidesTheRewards) {
  // An attacker that targets the party's enemies earns the party its rewards. The enemy further
  // down does not, so the experience stays at 15 while the kill count still rises to 2.
  CCreatureObj* ally = Creature(2, kRat, 2, 2);
  ally->attackTargets = kAttacksPCEnemies;
  Kill(rat, ally);
  EXPECT_EQ(pc().xp, kRatXP);

  CCreatureObj* other = Creature(1, kRat, kStart + 1, kStart);
  other->aiState = aistate::ATTACK;
  CCreatureObj* enemy = Creature(3, kRat, 3, 3);
  EXPECT_EQ(Kill(other, enemy), Lines{"Rat KILLED!"});
  EXPECT_EQ(pc().xp, kRatXP);
  EXPECT_EQ(game.killCount, 2);

  // A friendly creature's death counts for no retreat.
  CCreatureObj* villager = Creature(1, kRat, kStart + 1, kStart);
  villager->aiState = aistate::STATIC;
  Kill(villager);
  EXPECT_EQ(game.killCount, 2);
}

TEST_F(KillTest, TheFourthOfFiveFallenSendsTheRestAway) {
  // GROUPRETREAT 25: trunc(75 x 5 x 0.01 + 0.99) = 4.
  game.GROUPRETREAT = 25;
  ASSERT_EQ(game.creatures->Resize(5), 1);
  std::vector<CCreatureObj*> rats{rat};
  for (int slot = 2; slot <= 5; ++slot) {
    rats.push_back(Creature(slot, kRat, slot, 2));
    rats.back()->aiState = aistate::ATTACK;
  }
  // Called once all five are placed and attacking, since their number goes into the threshold.
  game.SetGroupRetreatThreshold();
  EXPECT_EQ(game.groupRetreatThreshold, 4);
  for (int fallen = 0; fallen < 3; ++fallen) Kill(rats[size_t(fallen)]);
  EXPECT_EQ(rats[3]->aiState, aistate::ATTACK);
  Kill(rats[3]);
  // The fifth rat was not struck, so it is the group's losses that turn it.
  EXPECT_EQ(rats[4]->aiState, aistate::RETREAT);
}

TEST_F(KillTest, CreaturesRetreatFromAShooterTheyCannotReach) {
  game.curMapData->RANGEDRETREAT = 1;
  hero().def->range = 4;
  // The party stands where the rats cannot step: on the wall.
  rat->def->moveClass = kTerrainLand;
  game.pcY = kStart - 2;
  // Neither handed to the call nor hostile, this rat has to retreat along with the other.
  CCreatureObj* other = Creature(2, kRat, 2, 2);
  other->aiState = aistate::STATIC;
  // 18 is well above half of the rat's 20 points, so its wounds are no reason to retreat.
  rat->hp = 18;
  game.CheckKillOrRetreat(rat, nullptr);
  EXPECT_EQ(rat->aiState, aistate::RETREAT);
  EXPECT_EQ(other->aiState, aistate::RETREAT);

  // One that shoots back keeps them all in place.
  rat->aiState = other->aiState = aistate::ATTACK;
  game.creatureDefs->Get(kGhost)->range = 2;
  Creature(3, kGhost, 3, 3);
  game.CheckKillOrRetreat(rat, nullptr);
  EXPECT_EQ(rat->aiState, aistate::ATTACK);
  EXPECT_EQ(other->aiState, aistate::ATTACK);
}

}  // namespace
