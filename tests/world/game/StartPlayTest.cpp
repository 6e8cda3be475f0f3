// Play started on the game a new game or a load made: the map that is loaded, or STARTMAP; the
// triggers under the party before darkness is told; a dead character ending the game at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyAnswers.h"
#include "MapChangeGame.h"

namespace worldtest {
namespace {

using Lines = std::vector<std::string>;

class StartPlayTest : public ::testing::Test, public MapChangeGame {
 protected:
  // A character on map 1, which has a trigger on its start cell.
  StartPlayTest() {
    WriteMapData(kMapA, "TRIGGERLIST: 1\n");
    Write("triglist1.dat",
          "LIST: 1\nT: 1\nP: 2 3\nSCRIPT: 1\n10 Message \"The trigger fires.\"\nEND\nEND\n");
    game.activeChar = std::make_unique<CPCRecord>();
    EXPECT_EQ(game.activeChar->Init(), 1);
    game.activeChar->creature->hp = 5;
    game.STARTMAP = kMapMissing;
  }

  KeyAnswers answers;
};

TEST_F(StartPlayTest, TheMapLoadedIsTheOnePlayStartsOn) {
  Start(kMapA);
  ASSERT_EQ(game.StartPlay(), 1) << cap.Text();
  EXPECT_EQ(game.curMap->mapID, kMapA);
  EXPECT_EQ(cap.Lines(), (Lines{"The trigger fires.", "CMD:"}));
  EXPECT_EQ(game.inPlay * 10 + game.showParty, 11);
  EXPECT_EQ(game.arrivalCheck, 0);
  const CCreatureObj& figure = *game.activeChar->creature;
  EXPECT_EQ(figure.x * 10 + figure.y, 23);
  EXPECT_EQ(figure.facing, 1);
}

TEST_F(StartPlayTest, WithoutAMapSTARTMAPIsLoaded) {
  // The displays keep showing the map the game lets go.
  const std::unique_ptr<CTileMap> shown = std::move(game.curMap);
  EXPECT_EQ(game.StartPlay(), 0);
  EXPECT_EQ(game.inPlay, 0);
  game.STARTMAP = kMapB;
  ASSERT_EQ(game.StartPlay(), 1) << cap.Text();
  EXPECT_EQ(game.curMap->mapID, kMapB);
  EXPECT_EQ(game.inPlay, 1);
  game.ohDisplay = nullptr;
  testsupport::PrintCapture printed;
  EXPECT_EQ(game.StartPlay(), 0);
  EXPECT_EQ(printed.Lines(), Lines{"ERROR: Map display undefined"});
}

TEST_F(StartPlayTest, DarknessIsToldAfterTheTriggersUnderTheParty) {
  WriteMapData(kMapA, "TRIGGERLIST: 1\nDARK: 1\n");
  Start(kMapA);
  ASSERT_EQ(game.StartPlay(), 1) << cap.Text();
  EXPECT_EQ(cap.Lines(), (Lines{"The trigger fires.", "IT'S DARK!", "CMD:"}));
}

TEST_F(StartPlayTest, ADeadCharacterEndsTheGameInsteadOfAPrompt) {
  Start(kMapA);
  game.activeChar->creature->hp = 0;
  answers.Type("key SPACE\n");
  ASSERT_EQ(game.StartPlay(), 1) << cap.Text();
  EXPECT_EQ(game.inPlay, 0);
  EXPECT_EQ(control.endMenuRequest, 1);
  EXPECT_FALSE(cap.HasLine("CMD:"));
}

}  // namespace
}  // namespace worldtest
