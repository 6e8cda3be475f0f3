// LOOK and UNLOCK on the demo's village: the signpost looked at, the party's own square, the
// first person's refusal of behind, the locked house door with and without its key, and STEAL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandGame.h"
#include "PrintCapture.h"
#include "platform/Headless.h"
#include "shell/commands/InteractionCommands.h"

namespace {

using Lines = std::vector<std::string>;

constexpr uint16_t kIronKey = 6;

class InteractionCommandsTest : public CommandGameTest {
 protected:
  // The house door is an item on the cell (14, 9), and unlocking takes it off the map. An empty
  // cell there therefore means an open door.
  bool DoorStands() { return game().GetItemAt(14, 9, false) != nullptr; }
};

TEST_F(InteractionCommandsTest, LookTellsOfTheSquareAndTakesNoTime) {
  // The signpost stands on (10, 8), directly south of this cell.
  StandAt(10, 7);
  EXPECT_EQ(
      Run(LookCommand, "key DOWN\n"),
      (Lines{"LOOK -- SOUTH -- Signpost", "A weathered signpost at the crossroads.", "CMD:"}));
  EXPECT_EQ(Run(LookCommand, "key SPACE\n"), (Lines{"LOOK -- HERE -- Path", "CMD:"}));
  // A is no direction, so the command gives up, unlike the space, which names the party's own
  // square.
  EXPECT_EQ(Run(LookCommand, "key A\n"), (Lines{"LOOK -- NOTHING!", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(InteractionCommandsTest, LookingAheadFollowsTheFacingAndRefusesBehind) {
  StandAt(10, 7);
  ToFirstPerson();
  // Facing 2 is south, so that the up key, which means ahead in first person, looks at the
  // signpost's cell.
  game().facing = 2;
  EXPECT_EQ(
      Run(LookAheadCommand, "key UP\n"),
      (Lines{"LOOK -- AHEAD -- Signpost", "A weathered signpost at the crossroads.", "CMD:"}));
  EXPECT_EQ(Run(LookAheadCommand, "key DOWN\n"), (Lines{"LOOK -- NOTHING!", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(InteractionCommandsTest, TheHouseDoorOpensOnlyToItsKey) {
  StandAt(14, 8);
  EXPECT_EQ(Run(UnlockCommand, "key SPACE\n"), (Lines{"UNLOCK DIRECTION-NOT HERE!", "CMD:"}));
  EXPECT_EQ(Run(UnlockCommand, "key DOWN\n"),
            (Lines{"UNLOCK DIRECTION-SOUTH", "NO KEY WILL FIT!", "CMD:"}));
  EXPECT_TRUE(DoorStands());
  EXPECT_EQ(TurnsTaken(), 0);

  // The key is put into the inventory directly, and the same command on the same door now
  // succeeds.
  game().activeChar->inventory->GetCreateItemObj(kIronKey)->count = 1;
  EXPECT_EQ(Run(UnlockCommand, "key DOWN\n"),
            (Lines{"UNLOCK DIRECTION-SOUTH", "Unlocked with Iron key", "CMD:"}));
  EXPECT_FALSE(DoorStands());
  EXPECT_EQ(TurnsTaken(), 1);
  // The key is not used up by the door.
  EXPECT_EQ(game().activeChar->inventory->GetItemCount(kIronKey), 1);
}

TEST_F(InteractionCommandsTest, InFirstPersonTheDoorAheadIsTried) {
  StandAt(14, 8);
  ToFirstPerson();
  game().facing = 2;
  EXPECT_EQ(Run(UnlockAheadCommand, ""), (Lines{"UNLOCK", "NO KEY WILL FIT!", "CMD:"}));
  // Facing 0 turns the party north, away from the door. The message differs from that of a lock
  // without a key.
  game().facing = 0;
  EXPECT_EQ(Run(UnlockAheadCommand, ""), (Lines{"UNLOCK", "NOTHING TO UNLOCK THERE!", "CMD:"}));
}

TEST_F(InteractionCommandsTest, StealIsOnlyAWordAndTakesNoTime) {
  EXPECT_EQ(Run(StealCommand, ""), (Lines{"STEAL [NYI]", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

}  // namespace
