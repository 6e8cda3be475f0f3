// The active character's attack on a cell: what refuses it, the target chosen and what attacking
// it stirs up, the blow and the kill check; the target of spells and scripts; the group
// operations and a creature's statistics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatGame.h"
#include "ItemFixture.h"
#include "display/TileMap.h"
#include "platform/Headless.h"

namespace {

using namespace worldtest;
using testsupport::Hold;
using Lines = std::vector<std::string>;

// The target cell is next to the hero on the right, so a single RIGHT brings the aiming cursor
// there.
constexpr int kX = kStart + 1, kY = kStart;
// The sword's item id serves as the ammunition in these tests.
constexpr uint16_t kArrows = kSword;

class AttackTest : public ::testing::Test, public CombatGame {
 protected:
  AttackTest() { rat = Creature(1, kRat, kX, kY); }

  // The result is checked and the printed lines are returned. In these tests 2 means that the
  // attack was made, even if it missed, and 1 that it was refused or broken off.
  Lines Attack(int result) {
    return Printed([&] { EXPECT_EQ(game.AttackAt(kX, kY, 0), result); });
  }

  CCreatureObj* rat = nullptr;
};

TEST_F(AttackTest, ABlowOnTheCreatureAtTheCell) {
  NextRoll(60);
  // The percentage is what the rat has left after the blow: 17 of 20 hit points is 85%.
  EXPECT_EQ(Attack(2), Lines{"--HIT!!! (85% Rat)"});
  EXPECT_EQ(rat->hp, kCreatureHP - kDamage);
  EXPECT_EQ(rat->aiState, aistate::ATTACK);
}

TEST_F(AttackTest, AHitHoldsItsEffectOnTheDefendersCell) {
  game.FXDELAY = 300;
  const struct {
    const char* what;
    uint8_t displayMode;
    int roll;
    uint64_t held;
  } cases[] = {
      {"a hit overhead", 1, 60, 300},
      {"a miss", 1, 20, 0},
      {"a hit in first person, where only the hit sound plays", kDisplayFirstPerson, 60, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.displayMode = c.displayMode;
    NextRoll(c.roll);
    // The virtual clock tells how long the attack held the game: one FXDELAY of 300 for the hit
    // overhead, nothing for the other two. The printed lines are not compared, as the rat's
    // percentage falls with each hit.
    const uint64_t start = plat::headless::Clock();
    Attack(2);
    EXPECT_EQ(plat::headless::Clock() - start, c.held);
  }
}

TEST_F(AttackTest, ARangedAttackAimsWithTheCursorAndShoots) {
  hero().def->range = 3;
  Keys("key RIGHT\nkey RETURN\n");
  NextRoll(60);
  const uint64_t start = plat::headless::Clock();
  Lines printed = Printed([&] { EXPECT_EQ(game.RangedAttack(nullptr), 2); });
  // The cursor leaves its prompt, which the label continues.
  EXPECT_EQ(printed.back(), "CMD: ATTACK--HIT!!! (85% Rat)");
  // The missile marks both cells of its line, 100 ms each.
  EXPECT_GE(plat::headless::Clock() - start, 200u);
  EXPECT_EQ(rat->hp, kCreatureHP - kDamage);
  // One number checks both sounds: 10 for the miss and 11 for the hit give 10 * 100 + 11 = 1011.
  EXPECT_EQ(game.missSound * 100 + game.hitSound, 1011);

  Keys("key ESCAPE\n");
  printed = Printed([&] { EXPECT_EQ(game.RangedAttack(nullptr), 1); });
  // The cursor prints lines of its own first, so just the last two are compared: the cancelled
  // label and the fresh prompt.
  EXPECT_EQ(Lines(printed.end() - 2, printed.end()), (Lines{"CMD: ATTACK--NONE!", "CMD:"}));
  // At verbosity 4 the label is followed by the long form, and the text passed in takes the place
  // of ATTACK.
  game.VERBOSITY = 4;
  Keys("key ESCAPE\n");
  printed = Printed([&] { EXPECT_EQ(game.RangedAttack("FIRE"), 1); });
  EXPECT_EQ(Lines(printed.end() - 2, printed.end()), (Lines{"CMD: FIRE -- NONE!", "CMD:"}));
}

TEST_F(AttackTest, NoTargetIsAMiss) {
  const struct {
    const char* what;
    int verbosity;
    uint8_t moveFlags, talkFlags;
    Lines expected;
  } cases[] = {
      {"a creature that is a move effect", 2, kMoveEffect, 0, {"--MISS"}},
      {"an NPC that does not fight", 2, 0, kTalkNoCombat, {"--MISS"}},
      {"the long form", 4, kMoveEffect, 0, {" -- NOTHING!"}},
  };
  CNPCDef npc;
  // The NPC definition stays attached in each case; in the first and third its flags are 0, so the
  // move effect alone makes the rat no target.
  rat->npc = &npc;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.VERBOSITY = uint8_t(c.verbosity);
    rat->def->moveFlags = c.moveFlags;
    npc.talkFlags = c.talkFlags;
    EXPECT_EQ(Attack(2), c.expected);
    EXPECT_EQ(rat->hp, kCreatureHP);
  }
  // The definition is a local of this test, while the rat lives on in the game, so the pointer is
  // cleared before it dangles.
  rat->npc = nullptr;
  // The last case left the verbosity at 4, hence the long form for the empty cell as well.
  EXPECT_EQ(Printed([&] { EXPECT_EQ(game.AttackAt(kX, kY + 1, 0), 2); }), Lines{" -- NOTHING!"});
}

TEST_F(AttackTest, RefusedAttacksCostNoAmmunition) {
  // The weapon asks for ammunition of type 2. Each case sets the type at hand in ammoReq[1], and 1
  // does not match.
  pc().ammoReq[0] = 2;
  pc().ammo = kArrows;
  const struct {
    const char* what;
    uint8_t readiedType, arms;
    int32_t arrows;
    Lines expected;
  } cases[] = {
      {"paralysed arms", 2, 1, 5, {" -- NOTHING!", "Can't attack (arms paralyzed)", "CMD:"}},
      {"ammunition of another type", 1, 0, 5, {" -- NOTHING!", "Ammo not readied!", "CMD:"}},
      {"no ammunition left", 2, 0, 0, {" -- NOTHING!", "Out of ammo!", "CMD:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pc().ammoReq[1] = c.readiedType;
    hero().armsParalysed = c.arms;
    Hold(*pc().inventory, kArrows, c.arrows);
    EXPECT_EQ(Attack(1), c.expected);
    EXPECT_EQ(pc().inventory->GetItemCount(kArrows), c.arrows);
    // The refusal comes before the target is stirred up: the rat is still hostile, not attacking.
    EXPECT_EQ(rat->aiState, aistate::HOSTILE);
  }
  // With working arms, matching types and arrows in the pack the same attack goes through and
  // costs one arrow, 5 to 4.
  hero().armsParalysed = 0;
  pc().ammoReq[1] = 2;
  Hold(*pc().inventory, kArrows, 5);
  NextRoll(60);
  Attack(2);
  EXPECT_EQ(pc().inventory->GetItemCount(kArrows), 4);
}

// The rat and its mate share group 3, while the defender is marked by its flag. A friendly target
// or the defending flag brings in both, a hostile target just the mate, and a target already
// attacking neither.
TEST_F(AttackTest, WhatAttackingATargetStirsUp) {
  const struct {
    const char* what;
    uint8_t state, aiFlags;
    uint8_t mateState, defenderState;
    int16_t reputation;
  } cases[] = {
      {"a friendly target: its group and the defenders, and 100 reputation", aistate::STATIC, 0,
       aistate::ATTACK, aistate::ATTACK, -100},
      {"attackers defended: its group and the defenders", aistate::ATTACK, kAIAttackersDefended,
       aistate::ATTACK, aistate::ATTACK, 0},
      {"a hostile target: its group alone", aistate::HOSTILE, 0, aistate::ATTACK, aistate::STATIC,
       0},
      {"an attacking target: nobody else", aistate::ATTACK, 0, aistate::STATIC, aistate::STATIC, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The reputation is kept on the map data and would carry the loss of the first case into the
    // next ones.
    game.curMapData->PCREP = 0;
    game.aiFlags = c.aiFlags;
    rat->aiState = c.state;
    rat->groupId = 3;
    // Mate and defender are placed anew and set to STATIC in each round, because the round before
    // may have left them attacking.
    CCreatureObj* mate = Creature(2, kRat, 2, 2);
    mate->aiState = aistate::STATIC;
    mate->groupId = 3;
    CCreatureObj* defender = Creature(3, kRat, 4, 4);
    defender->aiState = aistate::STATIC;
    defender->creatureFlags |= kCreatureDefender;
    // The blow misses, which shows that the attempt alone stirs them up.
    NextRoll(20);
    Attack(2);
    EXPECT_EQ(rat->aiState, aistate::ATTACK);
    EXPECT_EQ(mate->aiState, c.mateState);
    EXPECT_EQ(defender->aiState, c.defenderState);
    EXPECT_EQ(game.curMapData->PCREP, c.reputation);
  }
}

TEST_F(AttackTest, NOREPGROUPKeepsTheReputation) {
  rat->aiState = aistate::STATIC;
  rat->groupId = 3;
  // The target's group is the one exempted, so the 100 points that a static target costs otherwise
  // are not taken.
  game.curMapData->NOREPGROUP = 3;
  NextRoll(20);
  Attack(2);
  EXPECT_EQ(game.curMapData->PCREP, 0);
}

// Static and wandering creatures count as peaceful: they are flagged, and each raises
// zoomProvoked. A hostile one turns to attack without being counted, a cornered one becomes
// enraged, and those retreating or enraged keep their state. The targets become the characters in
// each case.
TEST_F(AttackTest, ProvokingSetsTheCreatureOnTheCharacters) {
  const struct {
    uint8_t state, expected;
    bool peaceful;
  } cases[] = {
      {aistate::STATIC, aistate::ATTACK, true},    {aistate::WANDER, aistate::ATTACK, true},
      {aistate::HOSTILE, aistate::ATTACK, false},  {aistate::RETREAT, aistate::RETREAT, false},
      {aistate::ENRAGED, aistate::ENRAGED, false}, {aistate::CORNERED, aistate::ENRAGED, false},
  };
  // Starting at 5 shows that the count is added to and not set: the two peaceful cases make it 7.
  game.zoomProvoked = 5;
  int provokedPeaceful = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << int(c.state));
    rat->aiState = c.state;
    rat->stateFlags = 0;
    rat->attackTargets = kAttacksPCEnemies;
    game.ProvokeCreature(rat);
    provokedPeaceful += c.peaceful;
    EXPECT_EQ(rat->aiState, c.expected);
    EXPECT_EQ((rat->stateFlags & kStatePeaceful) != 0, c.peaceful);
    EXPECT_EQ(rat->attackTargets, kAttacksPCs);
  }
  EXPECT_EQ(game.zoomProvoked, 5 + provokedPeaceful);
}

// The last argument silences the miss message. Finding the target already sets the rat attacking,
// before any spell or script has touched it.
TEST_F(AttackTest, ATargetForSpellsAndScripts) {
  EXPECT_EQ(Printed([&] { EXPECT_EQ(game.AcquireTarget(kX, kY + 1, 0), nullptr); }),
            Lines{"--MISS"});
  EXPECT_EQ(Printed([&] { EXPECT_EQ(game.AcquireTarget(kX, kY + 1, 1), nullptr); }), Lines{});
  EXPECT_EQ(game.AcquireTarget(kX, kY, 1), rat);
  EXPECT_EQ(rat->aiState, aistate::ATTACK);
}

TEST_F(AttackTest, AZoomAttackIsFoughtOnAZoomMap) {
  // The scenario has no zoom maps: the battle cannot start, and the rat is not struck here.
  game.zoomAttack = 1;
  const Lines printed = Attack(1);
  ASSERT_GE(printed.size(), 2u);
  EXPECT_EQ(printed[0], "--Rat");
  EXPECT_EQ(printed[1], "ERROR (DoStaticZoomMap): Failed to create map");
  EXPECT_EQ(rat->hp, kCreatureHP);
  // The leader is noted before the map is made, so it is set even though the battle did not start.
  EXPECT_EQ(game.zoomLeader, rat->id);

  // A win needs somebody provoked and as many kills as provoked: 5 kills with none provoked give
  // 2, as do 2 kills of 3, while 3 of 3 reach the way back and give 0.
  const struct {
    int16_t provoked, kills;
    int result;
  } cases[] = {{0, 5, 2}, {3, 2, 2}, {3, 3, 0}};  // won, but no exit point leads back
  for (const auto& c : cases) {
    game.zoomProvoked = c.provoked;
    game.killCount = c.kills;
    EXPECT_EQ(ZoomAttackResult(game, 1), c.result);
  }
}

TEST_F(AttackTest, TheGroupRetreatsOnceEnoughHaveFallen) {
  rat->aiState = aistate::ATTACK;
  CCreatureObj* fearless = Creature(2, kRat, 2, 2);
  fearless->aiState = aistate::ATTACK;
  CCreatureObj* ally = Creature(3, kRat, 3, 3);
  ally->attackTargets = kAttacksPCEnemies;
  ally->aiState = aistate::ATTACK;
  CCreatureObj* peaceful = Creature(4, kRat, 4, 4);
  peaceful->aiState = aistate::STATIC;
  // The rats share one definition, so fearlessness is set on the ghost's, and one creature is
  // switched to it; on the rat's it would hold for the whole group.
  game.creatureDefs->Get(kGhost)->combatFlags = kCombatFearless;
  fearless->def = game.creatureDefs->Get(kGhost);
  game.groupRetreatThreshold = 4;
  // One kill short of the threshold of 4 nothing changes; at 4 the plain attacker retreats. The
  // fearless one, the one that attacks the characters' enemies and the static one keep their
  // states.
  game.killCount = 3;
  game.CheckGroupRetreat();
  EXPECT_EQ(rat->aiState, aistate::ATTACK);
  game.killCount = 4;
  game.CheckGroupRetreat();
  EXPECT_EQ(rat->aiState, aistate::RETREAT);
  EXPECT_EQ(fearless->aiState, aistate::ATTACK);
  EXPECT_EQ(ally->aiState, aistate::ATTACK);
  EXPECT_EQ(peaceful->aiState, aistate::STATIC);
}

// The values differ so that a swapped field would show: the saves print as reflex, fortitude,
// will, and the creature's own delay of 2 stands apart from the 0 printed beside the range.
TEST_F(AttackTest, TheStatisticsOfACreature) {
  CCreatureDef& def = *rat->def;
  def.ab = 2;
  def.damageDiceCount = 1;
  def.damageDiceSides = 4;
  def.range = 3;
  def.refSave = 1;
  def.fortSave = 2;
  def.willSave = 3;
  def.power = std::make_unique<CPowerDef>();
  def.power->name.Replace("Bite");
  def.attackEffect = kPoison;
  game.effects->Get(kPoison)->power->name.Replace("Poison");
  rat->delay = 2;
  rat->hp = 12;
  rat->poisoned = kPoison;
  CNPCDef npc;
  npc.name.Replace("Whiskers");
  rat->npc = &npc;
  EXPECT_EQ(Printed([&] { EXPECT_EQ(game.DisplayCreatureStats(*rat), 1); }),
            (Lines{"NAME: Whiskers (Rat)", "Condition: POISONED", "Delay: 2", "HP: 12/20",
                   "AC: 40  Attack: 2 (1d4+3)", "Range: 3  Delay: 0", "Saves: 1 2 3",
                   "Attack result power: Poison", "Special power: Bite", ""}));
  // The NPC definition is a local here too, so the rat must let go of it before the test ends.
  rat->npc = nullptr;
}

}  // namespace
