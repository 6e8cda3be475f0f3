// A creature's step in the creature phase: its delay and sleep, the states, the ambush, flight,
// merchants, the way round a wrapping map, its reach and its attack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CombatGame.h"
#include "ForcedRolls.h"
#include "data/defs/PowerDef.h"
#include "data/maps/MapGameData.h"
#include "display/Tile.h"
#include "display/TileSet.h"
#include "world/Game.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

constexpr uint16_t kCounterTile = 7;

class CreatureAITest : public ::testing::Test, public CombatGame {
 protected:
  CreatureAITest() {
    game.creatureDefs->Get(kRat)->moveClass = kTerrainLand;
    game.aiMoveType = 1;
  }

  // A rat in the slot, at home on the cell; one there before goes.
  CCreatureObj* Rat(int slot, int x, int y, uint8_t state) {
    if (CCreatureObj* old = game.creatures->GetAt(slot - 1)) game.RemoveCreature(old);
    CCreatureObj* rat = Creature(slot, kRat, x, y);
    rat->aiState = state;
    rat->hp = kCreatureHP;
    rat->anchorX = int16_t(x);
    rat->anchorY = int16_t(y);
    return rat;
  }
  // A border record of the link type on the side (0 N, 1 E, 2 S, 3 W).
  void Border(int side, uint8_t linkType) {
    auto* border = new CMapBorder;
    border->linkType = linkType;
    map->SetBorder(2 * side, border);
  }
  void SetTile(int x, int y, uint16_t tile) { map->grid->SetCell(&tile, x, y); }
  int Step(CCreatureObj* creature) { return game.DoNPCTurn(creature); }
  static std::pair<int, int> At(const CCreatureObj* creature) { return {creature->x, creature->y}; }
};

TEST_F(CreatureAITest, DelayIsCountedDownAwakeOnly) {
  CCreatureObj* rat = Rat(1, kStart, kStart + 4, aistate::FOLLOW);
  rat->delay = 3;
  for (int turn = 0; turn < 3; ++turn) {
    EXPECT_EQ(Step(rat), 2);
    EXPECT_EQ(At(rat), std::pair(kStart, kStart + 4)) << turn;
  }
  EXPECT_EQ(Step(rat), 2);
  EXPECT_EQ(At(rat), std::pair(kStart, kStart + 3));
  EXPECT_EQ(Top(kStart, kStart + 3), Node(kObjectCreature, 1));
  EXPECT_EQ(Top(kStart, kStart + 4), Node(0, 0));

  rat->delay = 2;
  rat->asleep = kSleep;
  EXPECT_EQ(Step(rat), 2);
  EXPECT_EQ(rat->delay, 2);
}

TEST_F(CreatureAITest, StatesThatDoNotStepFail) {
  const struct {
    uint8_t state;
    int result;
  } cases[] = {{aistate::NONE, 0},     {aistate::PC, 0},    {aistate::LEAVING, 0}, {14, 0},
               {aistate::INACTIVE, 2}, {aistate::STATIC, 2}};
  for (const auto& c : cases) {
    CCreatureObj* rat = Rat(1, kStart, kStart + 4, c.state);
    EXPECT_EQ(Step(rat), c.result) << int(c.state);
    EXPECT_EQ(At(rat), std::pair(kStart, kStart + 4)) << int(c.state);
  }
}

TEST_F(CreatureAITest, WanderingStaysWithinItsRadius) {
  CCreatureObj* rat = Rat(1, 4, 4, aistate::WANDER);
  rat->aiDist = 1;
  game.AINOWANDERFREQ = 0;
  for (int turn = 0; turn < 40; ++turn) {
    const auto before = At(rat);
    EXPECT_EQ(Step(rat), 2);
    EXPECT_EQ(std::abs(rat->x - before.first) + std::abs(rat->y - before.second), 1) << turn;
    EXPECT_LE(std::abs(rat->x - 4), 1);
    EXPECT_LE(std::abs(rat->y - 4), 1);
  }
  // Four in eight draws move.
  game.AINOWANDERFREQ = 4;
  int moves = 0;
  for (int turn = 0; turn < 200; ++turn) {
    const auto before = At(rat);
    Step(rat);
    moves += At(rat) != before;
  }
  EXPECT_GT(moves, 60);
  EXPECT_LT(moves, 140);
}

TEST_F(CreatureAITest, AmbushWaitsForSightThenAngersItsGroup) {
  // The wall two cells north of the party stands between them.
  CCreatureObj* rat = Rat(1, kStart, kStart - 3, aistate::HOSTILE);
  rat->aiDist = 3;
  rat->creatureFlags |= kCreatureAgroLOS;
  rat->groupId = 5;
  CCreatureObj* friendOfRat = Rat(2, 2, 2, aistate::STATIC);
  friendOfRat->groupId = 5;
  EXPECT_EQ(Step(rat), 2);
  EXPECT_EQ(rat->aiState, aistate::HOSTILE);
  EXPECT_EQ(At(rat), std::pair(kStart, kStart - 3));

  SetTile(kStart, kStart - 2, kFloor);
  EXPECT_EQ(Step(rat), 2);
  EXPECT_EQ(rat->aiState, aistate::ATTACK);
  EXPECT_EQ(At(rat), std::pair(kStart, kStart - 2));
  EXPECT_EQ(friendOfRat->aiState, aistate::ATTACK);

  // Farther than AGRO: it waits even in the open.
  CCreatureObj* far = Rat(3, kStart + 4, kStart, aistate::HOSTILE);
  far->aiDist = 3;
  EXPECT_EQ(Step(far), 2);
  EXPECT_EQ(far->aiState, aistate::HOSTILE);
}

TEST_F(CreatureAITest, FleeingTurnsEnragedOnTheThirdStep) {
  CCreatureObj* rat = Rat(1, kStart, kStart + 2, aistate::RETREAT);
  for (int turn = 1; turn <= 3; ++turn) {
    EXPECT_EQ(Step(rat), 2);
    EXPECT_EQ(At(rat), std::pair(kStart, kStart + 2 + turn));
    EXPECT_EQ(rat->aiState, turn < 3 ? aistate::RETREAT : aistate::ENRAGED) << turn;
  }
}

TEST_F(CreatureAITest, FleeingAtAClosedEdge) {
  game.aiMoveType = 3;  // would sidestep after a failed straight step
  const int edge = kMapSize - 1;
  // Without a border record the way south fails and it sidesteps.
  CCreatureObj* rat = Rat(1, kStart, edge, aistate::RETREAT);
  EXPECT_EQ(Step(rat), 2);
  EXPECT_EQ(rat->y, edge);
  EXPECT_NE(rat->x, kStart);

  // A closed edge counts as the step: it stays and tries nothing else.
  Border(2, kBorderBlocked);
  rat = Rat(1, kStart, edge, aistate::RETREAT);
  EXPECT_EQ(Step(rat), 2);
  EXPECT_EQ(At(rat), std::pair(kStart, edge));
  EXPECT_EQ(rat->aiState, aistate::RETREAT);

  // Under AIRETREATTYPE 1 it leaves the map in the creature phase.
  game.AIRETREATTYPE = 1;
  game.creatureDefs->Get(kRat)->experience = 15;
  const int32_t xp = pc().xp;
  const Lines lines = Printed([&] { EXPECT_EQ(game.DoCreaturePhase(1), 2); });
  EXPECT_EQ(lines, Lines{"Rat retreated!"});
  EXPECT_EQ(game.creatures->GetAt(0), nullptr);
  EXPECT_EQ(pc().xp, xp + 15);
  EXPECT_EQ(game.killCount, 1);
}

TEST_F(CreatureAITest, CorneredUnderRetreatType1) {
  game.AIRETREATTYPE = 1;
  // Walled in on the side away from the party.
  CCreatureObj* rat = Rat(1, kStart, kStart + 2, aistate::RETREAT);
  for (int x = kStart - 1; x <= kStart + 1; ++x) SetTile(x, kStart + 3, kWall);
  EXPECT_EQ(Step(rat), 2);
  EXPECT_EQ(At(rat), std::pair(kStart, kStart + 2));
  EXPECT_EQ(rat->aiState, aistate::CORNERED);
  // Cornered acts as fleeing next time; the counter is only kept under type 0.
  EXPECT_EQ(Step(rat), 2);
  EXPECT_EQ(rat->aiState, aistate::CORNERED);
  EXPECT_EQ(rat->retreat, 0);
}

TEST_F(CreatureAITest, MerchantFacesThePartyAcrossACounter) {
  AddGroundTile(kCounterTile, kTerrainBlocked, "Counter");
  tiles.GetByID(kCounterTile)->value = kCounter;
  // Two east and one north of the party, at home.
  CCreatureObj* merchant = Rat(1, kStart + 2, kStart - 1, aistate::MERCHANT);
  EXPECT_EQ(Step(merchant), 2);
  EXPECT_EQ(At(merchant), std::pair(kStart + 2, kStart - 1));
  SetTile(kStart + 1, kStart, kCounterTile);
  EXPECT_EQ(Step(merchant), 2);
  EXPECT_EQ(At(merchant), std::pair(kStart + 2, kStart));

  // Away from home it goes back.
  merchant = Rat(1, kStart + 2, kStart - 2, aistate::MERCHANT);
  merchant->anchorY = kStart - 1;
  merchant->anchorX = kStart + 1;
  EXPECT_EQ(Step(merchant), 2);
  EXPECT_EQ(At(merchant), std::pair(kStart + 1, kStart - 2));
}

TEST_F(CreatureAITest, TheShortWayRoundAWrappingMap) {
  game.pcX = kMapSize - 3;
  CCreatureObj* rat = Rat(1, 1, kStart, aistate::FOLLOW);
  EXPECT_EQ(Step(rat), 2);
  EXPECT_EQ(rat->x, 2);

  Border(1, kBorderWrap);
  Border(3, kBorderWrap);
  rat = Rat(1, 1, kStart, aistate::FOLLOW);
  EXPECT_EQ(Step(rat), 2);
  EXPECT_EQ(rat->x, 0);
  EXPECT_EQ(Step(rat), 2);
  EXPECT_EQ(rat->x, kMapSize - 1);
}

TEST_F(CreatureAITest, AttacksByVerbosity) {
  CCreatureDef& def = *game.creatureDefs->Get(kRat);
  def.attackDelay = 2;
  const struct {
    uint8_t verbosity;
    bool printsAttack;
  } cases[] = {{1, false}, {2, true}};
  for (const auto& c : cases) {
    game.VERBOSITY = c.verbosity;
    CCreatureObj* rat = Rat(1, kStart + 1, kStart, aistate::ATTACK);
    const Lines lines = Printed([&] { EXPECT_EQ(Step(rat), 2); });
    ASSERT_FALSE(lines.empty() && c.printsAttack);
    if (c.printsAttack)
      EXPECT_EQ(lines.front().rfind("Rat ATTACKS--", 0), 0u) << lines.front();
    else
      EXPECT_EQ(lines, Lines{});
    EXPECT_EQ(game.VERBOSITY, c.verbosity);
    EXPECT_EQ(At(rat), std::pair(kStart + 1, kStart));
    EXPECT_EQ(rat->delay, 2);
    EXPECT_EQ(game.missSound, 6);
    EXPECT_EQ(game.hitSound, 7);
  }
}

TEST_F(CreatureAITest, ReachInMeleeAndAtRange) {
  // A diagonal neighbour is out of reach without AIDIAGONAL.
  CCreatureObj* rat = Rat(1, kStart + 1, kStart + 1, aistate::ATTACK);
  const Lines melee = Printed([&] { EXPECT_EQ(Step(rat), 2); });
  EXPECT_TRUE(melee.empty() || melee.front().find("ATTACKS") == std::string::npos);
  EXPECT_NE(At(rat), std::pair(kStart + 1, kStart + 1));

  game.creatureDefs->Get(kRat)->range = 3;
  rat = Rat(1, kStart + 3, kStart, aistate::ATTACK);
  EXPECT_EQ(Step(rat), 2);
  EXPECT_EQ(At(rat), std::pair(kStart + 2, kStart));  // walks up
  game.curMapData->RANGEDATTACK = 1;
  rat = Rat(1, kStart + 3, kStart, aistate::ATTACK);
  const Lines ranged = Printed([&] { EXPECT_EQ(Step(rat), 2); });
  ASSERT_FALSE(ranged.empty());
  EXPECT_EQ(ranged.front().rfind("Rat ATTACKS--", 0), 0u);
  EXPECT_EQ(At(rat), std::pair(kStart + 3, kStart));
  // Three across and two down is 3 + 2 / 2 = 4: too far.
  rat = Rat(1, kStart + 3, kStart + 2, aistate::ATTACK);
  EXPECT_EQ(Step(rat), 2);
  EXPECT_NE(At(rat), std::pair(kStart + 3, kStart + 2));
}

TEST_F(CreatureAITest, AStepThatEndsInAKillLeavesTheAttackerBe) {
  // An ally strikes a wounded hostile rat; the kill check after the blow removes the target.
  CCreatureObj* ally = Rat(1, kStart + 4, kStart + 4, aistate::ATTACK);
  ally->attackTargets = kAttackTargetsSet | kAttacksPCEnemies;
  CCreatureObj* target = Rat(2, kStart + 5, kStart + 4, aistate::ATTACK);
  target->hp = 1;
  game.attackClosest = 1;
  game.findEnemyDist = 2;
  for (int turn = 0; turn < 30 && game.creatures->GetAt(1); ++turn) EXPECT_EQ(Step(ally), 2);
  EXPECT_EQ(game.creatures->GetAt(1), nullptr);
  EXPECT_EQ(game.creatures->GetAt(0), ally);
}

TEST_F(CreatureAITest, ARatKilledWhileItsBitePutsTheHeroToSleepIsLeftBe) {
  // The bite's sleep plays the turns out at once; in the first of them a creature that attacks
  // all kills the biter, which its own step must then no longer touch.
  CCreatureDef& def = *game.creatureDefs->Get(kRat);
  def.ab = 100;
  def.attackEffect = kSleep;
  def.attackDelay = 2;
  game.GetEffectPower(kSleep)->saveTarget = 255;
  game.attackClosest = 1;
  game.findEnemyDist = 1;
  // The hero north of the biter, the killer south of it; the hero outlasts the turns asleep.
  hero().hp = 500;
  CCreatureObj* killer = Rat(1, kStart, kStart + 2, aistate::ATTACK);
  killer->attackTargets = kAttackTargetsSet | kAttacksAll;
  CCreatureObj* biter = Rat(2, kStart, kStart + 1, aistate::ATTACK);
  biter->hp = 1;
  Seed(0, 0);
  const Lines lines = Printed([&] { EXPECT_EQ(Step(biter), 2); });
  EXPECT_EQ(game.creatures->GetAt(1), nullptr);
  EXPECT_EQ(game.creatures->GetAt(0), killer);
  EXPECT_GT(std::count(lines.begin(), lines.end(), "You are asleep!"), 0);
}

TEST_F(CreatureAITest, APowerWithinItsRangeAndSight) {
  auto& power = game.creatureDefs->Get(kRat)->power;
  power = std::make_unique<CPowerDef>();
  power->powerType = powerkind::DAMAGE;
  power->chance = 100;
  power->range = 4;
  power->checkLOS = 1;
  power->diceBonus = 1;
  const struct {
    const char* name;
    int x, y;
    bool used;
  } cases[] = {
      {"four cells in the open", kStart + 4, kStart, true},
      {"four and a half", kStart + 4, kStart + 1, true},
      {"five cells", kStart + 5, kStart, false},
      {"behind the wall", kStart, kStart - 4, false},
  };
  for (const auto& c : cases) {
    CCreatureObj* rat = Rat(1, c.x, c.y, aistate::ATTACK);
    hero().hp = kHeroHP;
    const Lines lines = Printed([&] { EXPECT_EQ(Step(rat), 2) << c.name; });
    const bool said = !lines.empty() && lines.front() == "Rat uses a power!";
    EXPECT_EQ(said, c.used) << c.name;
    EXPECT_EQ(At(rat) == std::pair(c.x, c.y), c.used) << c.name;  // else it walks up
  }
}

TEST_F(CreatureAITest, HealingItselfOnlyWhenHurt) {
  auto& power = game.creatureDefs->Get(kRat)->power;
  power = std::make_unique<CPowerDef>();
  power->powerType = powerkind::HEALSELF;
  power->chance = 100;
  power->diceBonus = 2;
  CCreatureObj* rat = Rat(1, kStart + 3, kStart, aistate::ATTACK);
  const Lines whole = Printed([&] { EXPECT_EQ(Step(rat), 2); });
  EXPECT_TRUE(whole.empty() || whole.front() != "Rat uses a power!");
  rat->hp = kCreatureHP - 5;
  const Lines hurt = Printed([&] { EXPECT_EQ(Step(rat), 2); });
  ASSERT_FALSE(hurt.empty());
  EXPECT_EQ(hurt.front(), "Rat uses a power!");
  // No power in zoom attacks.
  game.zoomAttack = 1;
  const Lines zoom = Printed([&] { Step(rat); });
  EXPECT_TRUE(zoom.empty() || zoom.front() != "Rat uses a power!");
}

TEST_F(CreatureAITest, OutOfReachItStrikesTheHeldVehicleAcrossWhatStopsIt) {
  game.zmVehicle = game.CreateVehicle(kBoat);
  ASSERT_NE(game.zmVehicle, nullptr);
  game.zmVehicle->hp = kBoatHP;
  game.curMapData->AIATTACKMAPVEHICLE = 1;
  // Two cells west of the party, behind a wall.
  SetTile(kStart - 1, kStart, kWall);
  CCreatureObj* rat = Rat(1, kStart - 2, kStart, aistate::ATTACK);
  SetTile(kStart - 2, kStart - 1, kWall);
  SetTile(kStart - 2, kStart + 1, kWall);
  const Lines lines = Printed([&] { EXPECT_EQ(Step(rat), 2); });
  EXPECT_EQ(At(rat), std::pair(kStart - 2, kStart));
  EXPECT_EQ(game.zmVehicle->hp, kBoatHP - kDamage);
  EXPECT_EQ(lines, Lines{"Rat ATTACKS Boat (HP:37)"});
  // An ally leaves it be.
  rat->attackTargets = kAttackTargetsSet | kAttacksPCEnemies;
  Step(rat);
  EXPECT_EQ(game.zmVehicle->hp, kBoatHP - kDamage);
}

// What the strike on the held vehicle prints by VERBOSITY, the vehicle surviving or wrecked.
TEST_F(CreatureAITest, TheStrikeOnTheHeldVehicleIsReportedByVerbosity) {
  const struct {
    int verbosity;
    int16_t hp;
    Lines lines;
  } cases[] = {
      {2, kBoatHP, {"Rat ATTACKS Boat (HP:37)"}},
      {2, kDamage, {"Rat ATTACKS Boat"}},
      {3, kBoatHP, {"Rat ATTACKS Boat", "Damage: 3  HP: 37/40"}},
      {3, kDamage, {"Rat ATTACKS Boat", "Damage: 3"}},
      {4, kBoatHP, {"Rat attacks Boat!", "Damage: 3  HP: 37/40"}},
      {4, kDamage, {"Rat attacks Boat!", "Damage: 3"}},
  };
  game.zmVehicle = game.CreateVehicle(kBoat);
  ASSERT_NE(game.zmVehicle, nullptr);
  SetTile(kStart - 1, kStart, kWall);
  CCreatureObj* rat = Rat(1, kStart - 2, kStart, aistate::ATTACK);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "VERBOSITY " << c.verbosity << ", HP " << c.hp);
    game.VERBOSITY = uint8_t(c.verbosity);
    game.zmVehicle->hp = c.hp;
    EXPECT_EQ(Printed([&] { EXPECT_EQ(game.NPCAttackVehicle(rat, 1, 0), 1); }), c.lines);
    EXPECT_EQ(game.zmVehicle->hp, c.hp - kDamage);
  }
}

}  // namespace
