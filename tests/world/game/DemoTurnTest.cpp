// The demo's hero at the village gate: its trigger fires once, and twenty turns bring one meal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoGame.h"
#include "framework/Print.h"

namespace {

class DemoTurnTest : public ::testing::Test, public worldtest::DemoGame {};

TEST_F(DemoTurnTest, TheGateSaysItsWordOnceAndTwentyTurnsBringAMeal) {
  ASSERT_EQ(game.CreatePCFromFile("DATA1\\pc.dat"), 1);
  ASSERT_EQ(game.ChangeMap(1, -1, -1, 1), 1);
  const CItemObj* rations = game.activeChar->inventory->FindHeldType(kItemTypeFood);
  ASSERT_NE(rations, nullptr);
  const int32_t carried = rations->count;
  EXPECT_EQ(cap.Text(), "");

  // The party set on the gate's trigger by hand.
  CCreatureObj& hero = *game.activeChar->creature;
  game.pcX = hero.x = 22;
  game.pcY = hero.y = 7;
  EXPECT_EQ(game.CheckPosTriggers(&hero, game.qmap->GetTriggerID(22, 7)), 1);
  for (int turn = 0; turn < 20; ++turn) {
    PrintNewLine();  // as the player's command ends the prompt's line
    ASSERT_EQ(game.EndPlayerTurn(), 1) << turn << ": " << cap.Text();
  }
  // Nothing but the gate's word and a prompt after each turn.
  std::vector<std::string> expected{"The marsh road leads east.", ""};
  expected.resize(22, "CMD:");
  EXPECT_EQ(cap.Lines(), expected);
  EXPECT_EQ(rations->count, carried - 1);
  EXPECT_EQ(game.inPlay, 1);
}

}  // namespace
