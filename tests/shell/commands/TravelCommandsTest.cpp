// ENTER, KLIMB, DESCEND and JUMP on the demo: the village's signpost and mine entrance, the
// mine's ladder, what each refuses, and which of them take a turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandGame.h"
#include "PrintCapture.h"
#include "display/MDisplay.h"
#include "shell/commands/TravelCommands.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int kSignX = 10, kSignY = 8, kEntranceX = 15, kEntranceY = 1;
constexpr uint16_t kVillage = 1, kMine = 3;

class TravelCommandsTest : public CommandGameTest {
 protected:
  // Sets the position without a step, so arriving on the square sets off nothing and costs no
  // turn.
  void StandOn(int x, int y) {
    game().pcX = x;
    game().pcY = y;
    ASSERT_EQ(game().MoveDisplay(x, y), 1);
  }
  uint16_t MapID() { return game().curMap->mapID; }
};

TEST_F(TravelCommandsTest, EnterReadsASignOrUsesADoorAndRefusesTheRest) {
  // The order matters: the last case leads into the mine, and the check after the loop needs the
  // party there.
  const struct {
    const char* what;
    int x, y;
    bool aboard;
    Lines printed;
    int turns;
    uint16_t map;
  } cases[] = {
      {"nothing there", 6, 7, false, {"ENTER WHAT?", "CMD:"}, 0, kVillage},
      {"the signpost",
       kSignX,
       kSignY,
       false,
       {"ENTER-The sign reads:", "East: the Sedge Marsh. North: the old mine.", "CMD:"},
       1,
       kVillage},
      {"the mine entrance aboard the boat",
       kEntranceX,
       kEntranceY,
       true,
       {"ENTER-ONLY ON FOOT!", "CMD:"},
       0,
       kVillage},
      {"the mine entrance",
       kEntranceX,
       kEntranceY,
       false,
       // Without a light the mine is dark.
       {"ENTER-Mine entrance", "You climb down the ladder into the old mine.",
        "It is pitch dark. Light your torch.", "IT'S DARK!", "CMD:"},
       1,
       kMine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StandOn(c.x, c.y);
    // The vehicle is put under the party directly; being aboard is all the refusal depends on.
    if (c.aboard) game().activeChar->vehicle = game().CreateVehicle(1);
    // Clears the count, so that the check below sees this case's command alone.
    TurnsTaken();
    {
      testsupport::PrintCapture cap;
      EXPECT_EQ(EnterCommand(game()), 1);
      EXPECT_EQ(cap.Lines(), c.printed);
    }
    EXPECT_EQ(TurnsTaken(), c.turns);
    EXPECT_EQ(MapID(), c.map);
    // On foot again, or the mine entrance would be refused in the next case too.
    game().activeChar->vehicle.reset();
  }
  // In the mine, on the ladder: that is for KLIMB.
  testsupport::PrintCapture cap;
  EXPECT_EQ(EnterCommand(game()), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"ENTER WHAT?", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(TravelCommandsTest, DownTheMineAndBackUpTheLadder) {
  StandOn(kEntranceX, kEntranceY);
  {
    testsupport::PrintCapture cap;
    // The entrance answers to ENTER alone, though it leads down: both other commands refuse it
    // without a turn.
    EXPECT_EQ(DescendCommand(game()), 1);
    EXPECT_EQ(KlimbCommand(game()), 1);
    EXPECT_EQ(cap.Lines(), (Lines{"DESCEND-WHAT?", "CMD: KLIMB-WHAT?", "CMD:"}));
  }
  EXPECT_EQ(TurnsTaken(), 0);
  ASSERT_EQ(EnterCommand(game()), 1);
  ASSERT_EQ(MapID(), kMine);
  EXPECT_EQ(game().displayMode, kDisplayFirstPerson);
  // The way back is remembered as map, column and row, here packed into one number: 1, 15, 1 gives
  // 11501.
  EXPECT_EQ(game().exitMap * 10000 + game().exitX * 100 + game().exitY,
            kVillage * 10000 + kEntranceX * 100 + kEntranceY);
  // Drops the turn that entering took, so that the 1 below is the climb's.
  TurnsTaken();
  {
    testsupport::PrintCapture cap;
    EXPECT_EQ(DescendCommand(game()), 1);
    EXPECT_EQ(KlimbCommand(game()), 1);
    EXPECT_EQ(cap.Lines(), (Lines{"DESCEND-WHAT?", "CMD: KLIMB-Ladder",
                                  "You climb the ladder back into the daylight.", "CMD:"}));
  }
  // DESCEND was refused on the ladder and added nothing.
  EXPECT_EQ(TurnsTaken(), 1);
  EXPECT_EQ(MapID(), kVillage);
  EXPECT_EQ(game().displayMode, 1);
  EXPECT_EQ(game().pcX * 100 + game().pcY, kEntranceX * 100 + kEntranceY);
  // Back outside, the remembered exit is cleared.
  EXPECT_EQ(game().exitMap, 0);
  int x = 0, y = 0;
  // The overhead display has to follow as well, not just the party's position.
  game().ohDisplay->GetPosition(&x, &y);
  EXPECT_EQ(x * 100 + y, kEntranceX * 100 + kEntranceY);
}

TEST_F(TravelCommandsTest, JumpTakesATurn) {
  testsupport::PrintCapture cap;
  EXPECT_EQ(JumpCommand(game()), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"JUMP...WHEE...", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
  // 607 is the start cell 6, 7: the jump costs a turn but goes nowhere.
  EXPECT_EQ(game().pcX * 100 + game().pcY, 607);
  // Not while play is stopped.
  game().inPlay = 0;
  EXPECT_EQ(JumpCommand(game()), 1);
  EXPECT_EQ(EnterCommand(game()), 1);
  EXPECT_EQ(KlimbCommand(game()), 1);
  // The capture has run since the start of the test, so the unchanged list shows that the three
  // commands printed nothing.
  EXPECT_EQ(cap.Lines(), (Lines{"JUMP...WHEE...", "CMD:"}));
}

}  // namespace
