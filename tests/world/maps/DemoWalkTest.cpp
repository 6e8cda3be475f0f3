// The demo's hero walks: along the village path, through the east gate into the marsh, into
// its swamp and back to the village. The test ends the turn after each step as the movement
// command will.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DemoGame.h"
#include "KeyAnswers.h"
#include "framework/Print.h"
#include "world/maps/MapBuffer.h"

namespace {

class DemoWalkTest : public ::testing::Test, public worldtest::DemoGame {
 protected:
  DemoWalkTest() {
    EXPECT_EQ(game.CreatePCFromFile("DATA1\\pc.dat"), 1);
    EXPECT_EQ(game.ChangeMap(1, -1, -1, 1), 1);
  }

  // One step as the movement command takes it: a move ends the turn.
  int Step(int dx, int dy) {
    PrintNewLine();  // as the command ends the prompt's line
    const int result = game.MovePC(dx, dy);
    if (result == 2 && !game.EndPlayerTurn()) ADD_FAILURE() << "a turn failed";
    return result;
  }

  worldtest::KeyAnswers keys;
};

TEST_F(DemoWalkTest, ThroughTheEastGateIntoTheMarshAndBack) {
  ASSERT_EQ(game.pcX * 100 + game.pcY, 607);
  EXPECT_EQ(Step(-1, 0), 3);  // the wall west of the path
  for (int step = 1; step <= 17; ++step) {
    ASSERT_EQ(Step(1, 0), 2) << step;
    ASSERT_EQ(game.pcX, 6 + step);
  }
  EXPECT_TRUE(cap.HasLine("The marsh road leads east."));  // the gate's trigger on the way
  keys.Type("key Y");
  EXPECT_EQ(Step(1, 0), 1);
  ASSERT_EQ(game.curMap->mapID, 2);
  EXPECT_EQ(game.pcX * 100 + game.pcY, 7);
  EXPECT_TRUE(cap.HasLine("Are you sure you wish to exit? YES"));
  EXPECT_TRUE(cap.HasLine("East: the Sedge Marsh."));
  EXPECT_TRUE(std::filesystem::exists("save/Default1/map1.dat"));

  // Along the causeway onto the soft patch, then north-east into the swamp, which takes the
  // walker a turn longer, and back the way it came, out of the marsh just before the rats that
  // come along the causeway catch up.
  for (int step = 1; step <= 2; ++step) ASSERT_EQ(Step(1, 0), 2);
  EXPECT_TRUE(cap.HasLine("You sink to your knees in the mud."));
  PrintNewLine();
  EXPECT_EQ(game.MovePC(1, -1), 2);
  EXPECT_EQ(game.delayTurns, 1);
  EXPECT_EQ(cap.Lines().back(), "--SLOW MOVEMENT!");
  EXPECT_EQ(game.EndPlayerTurn(), 1);
  EXPECT_EQ(Step(-1, 1), 2);
  for (int step = 1; step <= 2; ++step) ASSERT_EQ(Step(-1, 0), 2);
  ASSERT_EQ(game.curMap->mapID, 2);

  // Back west: the village's gate has been walled up meanwhile, so the arrival carries on
  // along the path.
  CMapBuffer* village = game.memBufferedMaps->FindBuffer(1);
  ASSERT_NE(village, nullptr);
  const uint16_t wall = 2;
  village->map->grid->SetCell(&wall, 23, 7);
  keys.Type("key Y");
  EXPECT_EQ(Step(-1, 0), 1);
  ASSERT_EQ(game.curMap->mapID, 1);
  EXPECT_EQ(game.pcX * 100 + game.pcY, 2207);
  EXPECT_TRUE(cap.HasLine("West: Brindlemoor."));
  EXPECT_EQ(game.inPlay, 1);
}

}  // namespace
