// The marsh's encounter table on the demo: turns spent there bring marsh rats and now and then a
// wisp, up to the table's three, each on ground it can stand on and noticing the party six
// cells away.
#include <gtest/gtest.h>

#include <string>

#include "DemoCommandGame.h"
#include "ForcedRolls.h"
#include "framework/Print.h"

namespace {

class DemoEncountersTest : public ::testing::Test, public cmdtest::DemoCommandGame {};

TEST_F(DemoEncountersTest, TurnsInTheMarshBringItsCreatures) {
  ASSERT_EQ(game.CreatePCFromFile("DATA1\\pc.dat"), 1);
  ASSERT_EQ(game.ChangeMap(2, -1, -1, 1), 1);
  const int own = game.creatures->CountUsed();
  // The creatures stand where they come, so that only what the encounters print is printed.
  game.npcAIOn = 0;
  worldtest::Seed(0, 0);
  for (int turn = 0; turn < 100; ++turn) {
    PrintNewLine();
    ASSERT_EQ(game.EndPlayerTurn(), 1) << turn << ": " << cap.Text();
  }
  ASSERT_EQ(game.RedrawAll(), 1);
  for (const std::string& line : cap.Lines())
    EXPECT_TRUE(line.empty() || line == "CMD:" || line == "Mist hangs over the reeds." ||
                line == "Fog rolls in from the reeds." ||
                line == "The wind blows the fog into your face.")
        << line;

  EXPECT_EQ(game.creatures->CountUsed() - own, 3);
  EXPECT_EQ(game.encTable->GetEncCount(), 3);
  for (int slot = own + 1; slot <= own + 3; ++slot) {
    SCOPED_TRACE(slot);
    const CCreatureObj* creature = game.creatures->Get(slot);
    ASSERT_NE(creature, nullptr);
    EXPECT_TRUE(creature->defId == 1 || creature->defId == 4);  // a rat or a wisp
    EXPECT_EQ(creature->aiDist, 6);
    EXPECT_EQ(game.IsMapCellBlocked(creature->x, creature->y, creature->def->moveClass), 0);
    EXPECT_EQ(game.GetCreatureAt(creature->x, creature->y, false), creature);
  }
}

}  // namespace
