// MOVE NPC on the demo's village: who answers, who cannot or will not go, the anchor that holds
// an NPC near its post, and the party that steps aside for a creature moving onto its square.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandGame.h"
#include "framework/TextDisplay.h"
#include "shell/commands/MoveNPCCommand.h"

namespace {

using Lines = std::vector<std::string>;

// A villager of the demo, peaceful but not STATIC, placed east of the start on the path; the
// world's creatures do not act.
constexpr uint16_t kVillager = 2;
constexpr int kEastX = 7, kEastY = 7;

class MoveNPCCommandTest : public CommandGameTest {
 protected:
  void SetUp() override {
    CommandGameTest::SetUp();
    villager = game().CreateApplyCreature(kVillager, kEastX, kEastY, 0);
    ASSERT_NE(villager, nullptr);
    villager->aiState = aistate::WANDER;
    // The creatures keep still: what the command left shows after the turn.
    game().npcAIOn = 0;
  }
  Lines Run(const std::string& keys) {
    ui->mainText->Clear();
    Keys(keys);
    EXPECT_EQ(MoveNPCCommand(game()), 1);
    return MainLines(*ui);
  }
  CCreatureObj* villager = nullptr;
};

TEST_F(MoveNPCCommandTest, ACreatureThatWillNotOrCannotGoStaysAndTheTurnPasses) {
  CNPCDef anchored;
  anchored.anchorDistance = 2;
  const struct {
    const char* what;
    uint8_t state, delay, legs;
    uint16_t asleep;
    CNPCDef* npc;
    const char* keys;
    Lines printed;
  } cases[] = {
      {"a hostile one",
       aistate::ATTACK,
       0,
       0,
       0,
       nullptr,
       "key RIGHT\n",
       {"MOVE NPC -- EAST -- Villager", "No response"}},
      {"one standing still",
       aistate::STATIC,
       0,
       0,
       0,
       nullptr,
       "key RIGHT\n",
       {"MOVE NPC -- EAST -- Villager", "Target declines to move"}},
      {"one delayed",
       aistate::WANDER,
       1,
       0,
       0,
       nullptr,
       "key RIGHT\n",
       {"MOVE NPC -- EAST -- Villager", "Target is unable to move (delayed)"}},
      {"one asleep",
       aistate::WANDER,
       0,
       0,
       3,
       nullptr,
       "key RIGHT\n",
       {"MOVE NPC -- EAST -- Villager", "Target is unable to move"}},
      {"one whose legs are held",
       aistate::WANDER,
       0,
       1,
       0,
       nullptr,
       "key RIGHT\n",
       {"MOVE NPC -- EAST -- Villager", "Target is unable to move"}},
      {"one sent beyond its anchor",
       aistate::WANDER,
       0,
       0,
       0,
       &anchored,
       "key RIGHT\nkey RIGHT\n",
       {"MOVE NPC -- EAST -- Villager", "WHERE -- EAST",
        "Target declines to move to this position"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    villager->aiState = c.state;
    villager->delay = c.delay;
    villager->legsParalysed = c.legs;
    villager->asleep = c.asleep;
    villager->npc = c.npc;
    // Anchored two squares west of where it stands: a step east is three from the anchor.
    villager->anchorX = kEastX - 2;
    villager->anchorY = kEastY;
    Lines expected = c.printed;
    expected.push_back("CMD:");
    EXPECT_EQ(Run(c.keys), expected);
    EXPECT_EQ(TurnsTaken(), 1);
    EXPECT_EQ(villager->x, kEastX);
  }
  villager->npc = nullptr;
}

TEST_F(MoveNPCCommandTest, NobodyThereIsAnAnswerToo) {
  EXPECT_EQ(Run("key UP\n"), (Lines{"MOVE NPC -- NORTH -- NONE!", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
  EXPECT_EQ(Run("key SPACE\n"), (Lines{"MOVE NPC -- NOT HERE!", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(MoveNPCCommandTest, AWillingCreatureStepsWhereItIsSent) {
  EXPECT_EQ(Run("key RIGHT\nkey RIGHT\n"),
            (Lines{"MOVE NPC -- EAST -- Villager", "WHERE -- EAST", "CMD:"}));
  EXPECT_EQ(villager->x, kEastX + 1);
  EXPECT_EQ(villager->delay, 1);
  EXPECT_EQ(TurnsTaken(), 1);
}

TEST_F(MoveNPCCommandTest, OntoThePartysSquareThePartyStepsAside) {
  const Lines asked = {"MOVE NPC -- EAST -- Villager", "WHERE -- WEST"};
  // West of the start stands the house wall.
  Lines expected = asked;
  expected.insert(expected.end(), {"You move where? WEST", "BLOCKED!", "CMD:"});
  EXPECT_EQ(Run("key RIGHT\nkey LEFT\nkey LEFT\n"), expected);
  EXPECT_EQ(game().pcX, 6);
  EXPECT_EQ(villager->x, kEastX);
  EXPECT_EQ(TurnsTaken(), 1);
  EXPECT_EQ(SoundTime(), kBlockedMs);
  // North is open grass: the two swap, and the party loses a turn more.
  expected = asked;
  expected.insert(expected.end(), {"You move where? NORTH", "CMD:"});
  EXPECT_EQ(Run("key RIGHT\nkey LEFT\nkey UP\n"), expected);
  EXPECT_EQ(game().pcX * 100 + game().pcY, 606);
  EXPECT_EQ(villager->x * 100 + villager->y, 607);
  EXPECT_EQ(TurnsTaken(), 2);
  // Held where it stands, the party cannot make way.
  hero().legsParalysed = 1;
  villager->delay = 0;
  expected = {"MOVE NPC -- SOUTH -- Villager", "WHERE -- NORTH",
              "You are in the way and cannot move!", "CMD:"};
  EXPECT_EQ(Run("key DOWN\nkey UP\n"), expected);
  EXPECT_EQ(villager->x * 100 + villager->y, 607);
  EXPECT_EQ(TurnsTaken(), 1);
}

TEST_F(MoveNPCCommandTest, AnAllyComesOnlyWithNoEnemyNear) {
  villager->aiState = aistate::ATTACK;
  villager->attackTargets = kAttackTargetsSet | kAttacksPCEnemies;
  // A marsh rat beside it is an enemy to fight first.
  CCreatureObj* rat = game().CreateApplyCreature(1, kEastX + 1, kEastY + 1, 0);
  ASSERT_NE(rat, nullptr);
  EXPECT_EQ(Run("key RIGHT\n"), (Lines{"MOVE NPC -- EAST -- Villager", "No response", "CMD:"}));
  ASSERT_EQ(game().RemoveCreature(rat), 1);
  EXPECT_EQ(Run("key RIGHT\nkey RIGHT\n"),
            (Lines{"MOVE NPC -- EAST -- Villager", "WHERE -- EAST", "CMD:"}));
  EXPECT_EQ(villager->x, kEastX + 1);
}

}  // namespace
