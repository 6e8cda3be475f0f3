// The movement keys on the demo's village: steps overhead and in first person with what the
// world's turn and the sounds show of them, paralysed legs, a border crossing, the free moves
// of cheat mode, turning, advancing and passing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandGame.h"
#include "PrintCapture.h"
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "shell/commands/MoveCommands.h"

namespace {

using Lines = std::vector<std::string>;

class MoveCommandsTest : public CommandGameTest {
 protected:
  // The hero on open grass, every neighbour free.
  void OnGrass() {
    // The position is written straight into the game, so no step, sound or turn comes of it;
    // MoveDisplay then brings the display to the same cell.
    game().pcX = 7;
    game().pcY = 5;
    ASSERT_EQ(game().MoveDisplay(7, 5), 1);
  }
};

TEST_F(MoveCommandsTest, ABlockedStepIsRefusedWithItsSoundAndTakesNoTurn) {
  {
    testsupport::PrintCapture cap;
    EXPECT_EQ(MoveCommand(game(), -1, 0, "WEST"), 1);
    EXPECT_EQ(cap.Lines(), (Lines{"WEST--INVALID MOVE!", "CMD:"}));
  }
  // Reading the sound time starts it afresh: loops further down expect the same value on every
  // pass, not a growing sum. The turn count is read the same way.
  EXPECT_EQ(SoundTime(), kBlockedMs);
  ToFirstPerson();
  // Facing 3 is west, so advancing from 6, 7 meets the same wall cell 5, 7 that the overhead step
  // met.
  game().facing = 3;
  // The result is dropped on purpose: the reading clears what came before, so the check below sees
  // the sound of the advance alone.
  SoundTime();
  {
    testsupport::PrintCapture cap;
    EXPECT_EQ(AdvanceCommand(game(), 1, "ADVANCE"), 1);
    EXPECT_EQ(cap.Lines(), (Lines{"ADVANCE--BLOCKED!", "CMD:"}));
  }
  EXPECT_EQ(SoundTime(), kBlockedMs);
  // The turns are first read here, so the zero covers both refusals.
  EXPECT_EQ(TurnsTaken(), 0);
  EXPECT_EQ(game().pcX, 6);
  EXPECT_EQ(game().pcY, 7);
}

TEST_F(MoveCommandsTest, AFreeStepPlaysTheStepSoundAndTakesOneTurn) {
  testsupport::PrintCapture cap;
  EXPECT_EQ(MoveCommand(game(), 1, 0, "EAST"), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"EAST", "CMD:"}));
  EXPECT_EQ(game().pcX, 7);
  EXPECT_EQ(SoundTime(), kStepMs);
  EXPECT_EQ(TurnsTaken(), 1);
}

TEST_F(MoveCommandsTest, ParalysedLegsStopTheStepAndTheTurn) {
  // The reason is printed at verbosity 2 but not at 1; the refusal, its sound and the missing turn
  // are the same at both.
  const struct {
    uint8_t verbosity;
    Lines printed;
  } cases[] = {
      {1, {"EAST", "CMD:"}},
      {2, {"EAST", "Can't move (legs paralyzed)", "CMD:"}},
  };
  hero().legsParalysed = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.verbosity));
    game().VERBOSITY = c.verbosity;
    testsupport::PrintCapture cap;
    EXPECT_EQ(MoveCommand(game(), 1, 0, "EAST"), 1);
    EXPECT_EQ(cap.Lines(), c.printed);
    EXPECT_EQ(SoundTime(), kBlockedMs);
  }
  EXPECT_EQ(game().pcX, 6);
  EXPECT_EQ(TurnsTaken(), 0);
  // The count of 3 would run down with the world's turns; that it stands shows that none passed.
  EXPECT_EQ(hero().legsParalysed, 3);
}

TEST_F(MoveCommandsTest, ABorderCrossingTheWorldConcludedAddsNothing) {
  // Column 23 is the last of 24, so a step east leaves the map and brings up the question.
  game().pcX = 23;  // the gate
  // The answer is queued before the command, which asks and reads it while it runs.
  Keys("key N\n");
  testsupport::PrintCapture cap;
  EXPECT_EQ(MoveCommand(game(), 1, 0, "EAST"), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"EAST", "Are you sure you wish to exit? NO", "CMD:"}));
  // Neither the step's nor the blocked sound: the refused crossing has ended the command.
  EXPECT_EQ(SoundTime(), 0u);
  EXPECT_EQ(TurnsTaken(), 0);
  EXPECT_EQ(game().curMap->mapID, 1);
}

TEST_F(MoveCommandsTest, CheatModeMovesFreelyAcrossTheEdgesWithoutATurn) {
  game().cheatMode = 1;
  // From column 0 a step west gives -1, which wraps to 23.
  game().pcX = 0;
  {
    testsupport::PrintCapture cap;
    EXPECT_EQ(MoveCommand(game(), -1, 0, "WEST"), 1);
    // The position line stands where the prompt would be: a cheat move prints no CMD:.
    EXPECT_EQ(cap.Lines(), (Lines{"WEST", "DBG: Position: 23 7, Facing: EAST"}));
  }
  EXPECT_EQ(game().pcX, 23);
  EXPECT_EQ(game().pcY, 7);
  // The hero's own record has to follow the party's position.
  EXPECT_EQ(hero().x, 23);
  EXPECT_EQ(hero().y, 7);
  // The top edge wraps to the bottom row; the wall in between is no matter.
  game().pcY = 0;
  EXPECT_EQ(MoveCommand(game(), 0, -1, "NORTH"), 1);
  EXPECT_EQ(game().pcY, game().mapHeight - 1);
  EXPECT_EQ(TurnsTaken(), 0);
  EXPECT_EQ(SoundTime(), 0u);
}

TEST_F(MoveCommandsTest, CheatModeInALockedViewStopsAtTheViewsEdge) {
  game().cheatMode = 1;
  game().screenLocking = 1;
  game().lockViewX = 0;
  game().lockViewY = 4;
  // The width and height hold the last cell's index, not the number of cells: 10 and 8 describe a
  // view of 11 x 9.
  game().lockViewW = 10;
  game().lockViewH = 8;
  {
    testsupport::PrintCapture cap;
    EXPECT_EQ(MoveCommand(game(), -1, 0, "WEST"), 1);
    EXPECT_EQ(cap.Lines(), (Lines{"WEST", "Blocked", "DBG: Position: 6 7, Facing: EAST"}));
  }
  // lockViewX is 0, so a step west would leave the view; map and view position both stay.
  EXPECT_EQ(game().pcX, 6);
  EXPECT_EQ(game().lockViewX, 0);
  // Inside the view the party's cell in it moves, and the party with it.
  EXPECT_EQ(MoveCommand(game(), 1, 0, "EAST"), 1);
  EXPECT_EQ(game().lockViewX, 1);
  EXPECT_EQ(game().pcX, 7);
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(MoveCommandsTest, TurningWrapsTheFacingAndCostsATurnUnlessTurningIsFree) {
  ToFirstPerson();
  for (uint8_t free : {0, 1}) {
    SCOPED_TRACE(int(free));
    game().FPTURNINGFREE = free;
    // Both wraps are covered: 0 - 1 gives 3, and 3 + 1 gives 0 again.
    game().facing = 0;
    testsupport::PrintCapture cap;
    EXPECT_EQ(TurnCommand(game(), -1, "LEFT"), 1);
    EXPECT_EQ(game().facing, 3);
    EXPECT_EQ(TurnCommand(game(), 1, "RIGHT"), 1);
    EXPECT_EQ(game().facing, 0);
    // The prompt leaves its line open, so the second command's word lands behind the first CMD:.
    EXPECT_EQ(cap.Lines(), (Lines{"LEFT", "CMD: RIGHT", "CMD:"}));
    EXPECT_EQ(TurnsTaken(), free ? 0 : 2);
  }
  int x = 0, y = 0;
  // 9 is no facing, so the check below fails if GetPosition leaves the variable untouched.
  uint8_t facing = 9;
  game().fpDisplay->GetPosition(&x, &y, &facing);
  EXPECT_EQ(facing, 0);
  EXPECT_EQ(x, 6);
  EXPECT_EQ(y, 7);
}

TEST_F(MoveCommandsTest, ParalysedLegsKeepTheFacing) {
  ToFirstPerson();
  hero().legsParalysed = 1;
  testsupport::PrintCapture cap;
  EXPECT_EQ(TurnCommand(game(), 1, "RIGHT"), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"RIGHT", "Can't move (legs paralyzed)", "CMD:"}));
  // East, as at the start: the turn to 2 was refused.
  EXPECT_EQ(game().facing, 1);
  EXPECT_EQ(SoundTime(), kBlockedMs);
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(MoveCommandsTest, CheatModeTurnsWithoutATurn) {
  ToFirstPerson();
  game().cheatMode = 1;
  testsupport::PrintCapture cap;
  EXPECT_EQ(TurnCommand(game(), 1, "RIGHT"), 1);
  // Facing 1 plus 1 is 2, shown as SOUTH; as with cheat moves there is no prompt.
  EXPECT_EQ(cap.Lines(), (Lines{"RIGHT", "DBG: Position: 6 7, Facing: SOUTH"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(MoveCommandsTest, AdvanceAndRetreatStepByTheFacing) {
  ToFirstPerson();
  // The step that belongs to each facing; a retreat is the same step times -1.
  const struct {
    uint8_t facing;
    int dx, dy;
  } cases[] = {{0, 0, -1}, {1, 1, 0}, {2, 0, 1}, {3, -1, 0}};
  for (const auto& c : cases) {
    for (int delta : {1, -1}) {
      SCOPED_TRACE(std::to_string(c.facing) + " " + std::to_string(delta));
      // The previous pass moved the party, so every pass starts again from 7, 5.
      OnGrass();
      game().facing = c.facing;
      testsupport::PrintCapture cap;
      EXPECT_EQ(AdvanceCommand(game(), delta, delta > 0 ? "ADVANCE" : "RETREAT"), 1);
      EXPECT_EQ(cap.Lines(), (Lines{delta > 0 ? "ADVANCE" : "RETREAT", "CMD:"}));
      // Facing 3 with delta -1 gives 7 + (-1 * -1) = 8: retreating while facing west goes east.
      EXPECT_EQ(game().pcX, 7 + delta * c.dx);
      EXPECT_EQ(game().pcY, 5 + delta * c.dy);
      EXPECT_EQ(TurnsTaken(), 1);
    }
  }
}

TEST_F(MoveCommandsTest, PassTakesATurnAndShowsThePositionInCheatMode) {
  const struct {
    uint8_t inPlay, cheat;
    Lines printed;
    int turns;
  } cases[] = {
      {0, 0, {}, 0},
      {1, 0, {"PASS", "CMD:"}, 1},
      {1, 1, {"PASS", "DBG: Position: 6 7, Facing: EAST", "CMD:"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.inPlay) * 10 + c.cheat);
    game().inPlay = c.inPlay;
    game().cheatMode = c.cheat;
    // A value other than 0, so that a pass in play is seen to clear it and one out of play to
    // leave it.
    game().lastMoveKind = 2;
    testsupport::PrintCapture cap;
    EXPECT_EQ(PassTurn(game()), 1);
    EXPECT_EQ(cap.Lines(), c.printed);
    EXPECT_EQ(game().lastMoveKind, c.inPlay ? 0 : 2);
    EXPECT_EQ(TurnsTaken(), c.turns);
  }
}

TEST_F(MoveCommandsTest, NothingMovesWhilePlayIsNotActive) {
  game().inPlay = 0;
  testsupport::PrintCapture cap;
  // The commands still return 1: out of play they do nothing, but that is no failure.
  EXPECT_EQ(MoveCommand(game(), 1, 0, "EAST"), 1);
  ToFirstPerson();
  EXPECT_EQ(TurnCommand(game(), 1, "RIGHT"), 1);
  EXPECT_EQ(AdvanceCommand(game(), 1, "ADVANCE"), 1);
  EXPECT_EQ(cap.Lines(), Lines{});
  EXPECT_EQ(game().pcX, 6);
  EXPECT_EQ(game().facing, 1);
}

TEST_F(MoveCommandsTest, TheViewMapScrollsWithWrapAndCentres) {
  ASSERT_EQ(game().ShowViewMap(), 1);
  CMDisplay& viewMap = *game().viewMapDisplay;
  ASSERT_EQ(viewMap.SetPosition(0, 3), 1);
  testsupport::PrintCapture cap;
  // From 0, 3 the scroll gives -1, 4; the column wraps to the map's last.
  EXPECT_EQ(ScrollViewMap(game(), -1, 1), 1);
  int x = 0, y = 0;
  viewMap.GetPosition(&x, &y);
  EXPECT_EQ(x, game().mapWidth - 1);
  EXPECT_EQ(y, 4);
  // The arguments are fractions of the map: half of 24 x 16 is cell 12, 8.
  EXPECT_EQ(CenterViewMap(game(), 0.5f, 0.5f), 1);
  viewMap.GetPosition(&x, &y);
  EXPECT_EQ(x, game().mapWidth / 2);
  EXPECT_EQ(y, game().mapHeight / 2);
  // Neither is a command: no prompt, no turn.
  EXPECT_EQ(cap.Lines(), Lines{});
  EXPECT_EQ(TurnsTaken(), 0);
}

}  // namespace
