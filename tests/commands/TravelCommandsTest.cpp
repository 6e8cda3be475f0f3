// Teleport, AutoSave and the position tests, run as script lines on small maps that load for
// real.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellGame.h"
#include "data/maps/MapGameData.h"

namespace worldtest {
namespace {

using Lines = std::vector<std::string>;

// As the tested line is followed by "next" and then tag 10, a jump shows by the missing "next".
const Lines kGoesOn{"next", "jumped"}, kJumps{"jumped"};

// The command's message comes first, then the line with which the script stops.
Lines Error(const std::string& message) { return {message, "SCRIPT ERROR: Line 0"}; }

class TravelScriptCommandsTest : public ::testing::Test, public CellGame {
 protected:
  // Gives 0 while no map is loaded, so a failed load shows as a wrong ID and not as a crash.
  uint16_t MapID() const { return game.curMap ? game.curMap->mapID : 0; }
  CCreatureObj& Hero() { return *game.activeChar->creature; }
};

// Map 0 means the current map, and a coordinate of -1 takes that of the new map's start. -ROTATE
// adds to the facing after its value is cut to a byte: 256 becomes 0 and changes nothing, while -1
// becomes 255 and is refused. Options act as they are read, so -DIR E has already turned the party
// when -BAD stops the line. Naming map 1 outright runs the map change even for the cell the party
// is on; with map 0 that cell changes nothing.
TEST_F(TravelScriptCommandsTest, TeleportMovesTurnsAndRefuses) {
  const struct {
    const char* body;
    Lines lines;
    // The facing set before the line runs; the fields after it are the state expected afterwards.
    uint8_t facingBefore;
    uint16_t map;
    int x, y;
    uint8_t facing;
    bool changed;  // the map change ran: the hero's figure was placed anew
  } cases[] = {
      {"1 Teleport 0\n", kGoesOn, 0, 1, 4, 3, 0, false},
      {"1 Teleport 0 4 3\n", kGoesOn, 0, 1, 4, 3, 0, false},
      {"1 Teleport 1 4 3\n", kGoesOn, 0, 1, 4, 3, 0, true},
      {"1 Teleport 0 -PC -OFFSET 1 0\n", kGoesOn, 0, 1, 5, 3, 0, true},
      {"1 Teleport 0 -OFFSET 1 0\n",
       Error("SCRIPT ERROR (Teleport -OFFSET): Cannot apply offset to undefined position"), 0, 1, 4,
       3, 0, false},
      {"1 Teleport 0 -ROTATE 3\n", kGoesOn, 0, 1, 4, 3, 3, false},
      {"1 Teleport 0 -ROTATE 256\n", kGoesOn, 1, 1, 4, 3, 1, false},
      {"1 Teleport 0 -ROTATE -1\n",
       Error("SCRIPT ERROR (Teleport -ROTATE): Value out of range (255)"), 0, 1, 4, 3, 0, false},
      {"1 Teleport 0 -DIR NORTH\n", kGoesOn, 2, 1, 4, 3, 0, false},
      {"1 Teleport 0 -DIR W\n", kGoesOn, 2, 1, 4, 3, 3, false},
      {"1 Teleport 0 -DIR n\n", Error("SCRIPT ERROR (Teleport -DIR): Invalid direction"), 2, 1, 4,
       3, 2, false},
      {"1 Teleport 0 -DIR E -BAD\n", Error("SCRIPT ERROR (Teleport): Invalid option: -BAD"), 0, 1,
       4, 3, 1, false},
      {"1 Teleport 0 -DIR\n", Error("SCRIPT ERROR (Teleport -DIR): Argument underrun"), 0, 1, 4, 3,
       0, false},
      {"1 Teleport\n", Error("SCRIPT ERROR (Teleport): Argument underrun"), 0, 1, 4, 3, 0, false},
      {"1 Teleport 2 3 -1 -DIR S\n", kGoesOn, 0, 2, 3, 2, 2, true},
      // Off the map the party stands on: it keeps its cell there, or the new map's start.
      {"1 Teleport 0 500 3\n",
       Lines{"WARNING (ChangeMap): Position 500 3 is off map 1", "next", "jumped"}, 0, 1, 4, 3, 0,
       true},
      {"1 Teleport 2 500 3\n",
       Lines{"WARNING (ChangeMap): Position 500 3 is off map 2", "next", "jumped"}, 0, 2, 2, 2, 0,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Only a case that went to map 2 needs the real change back; on map 1 setting the cell is
    // enough.
    if (MapID() != 1) {
      ASSERT_EQ(game.ChangeMap(1, kStartX, kStartY, 0), 1);
    }
    game.pcX = kStartX;
    game.pcY = kStartY;
    game.facing = c.facingBefore;
    // A marker that no case expects as a position: it survives unless the map change places the
    // figure again.
    Hero().x = 99;
    // Errors and kGoesOn both have two lines, so success is told by equality with kGoesOn or by
    // the third line that a warning adds.
    EXPECT_EQ(Exec(c.body, c.lines == kGoesOn || c.lines.size() > 2 ? 1 : 0), c.lines);
    EXPECT_EQ(MapID(), c.map);
    EXPECT_EQ(game.pcX, c.x);
    EXPECT_EQ(game.pcY, c.y);
    EXPECT_EQ(game.facing, c.facing);
    EXPECT_EQ(Hero().x != 99, c.changed);
  }
}

TEST_F(TravelScriptCommandsTest, TeleportOnTheCurrentMapRunsNeitherExitNorStartScript) {
  game.curMapData->EXITSCRIPT = 12;
  game.curMapData->STARTSCRIPT = 11;
  WriteScript(11);
  WriteScript(12);
  EXPECT_EQ(Exec("1 Teleport 1 6 4\n"), kGoesOn);
  // Packs both coordinates into one number, x in the tens: 6, 4 gives 64. It works while y stays
  // below 10.
  EXPECT_EQ(game.pcX * 10 + game.pcY, 64);
  // Leaving for map 2 does run the exit script, and before the rest of the calling script.
  EXPECT_EQ(Exec("1 Teleport 2\n"), (Lines{"script 12", "next", "jumped"}));
}

TEST_F(TravelScriptCommandsTest, TeleportEntersAndLeavesByTheExitPoint) {
  EXPECT_EQ(Exec("1 Teleport 2 1 1 -ENTER\n"), kGoesOn);
  EXPECT_EQ(MapID(), 2);
  EXPECT_EQ(game.lastMoveKind, 7);
  EXPECT_EQ(game.exitMap, 1);
  // The script changed the map: the trigger that ran it looks for itself elsewhere.
  EXPECT_NE(game.scriptFlags & kScriptTriggerGone, 0);
  // Returns to the cell where -ENTER was used, and the 0 in exitMap below shows that the exit
  // point was used up.
  EXPECT_EQ(Exec("1 Teleport 0 -EXIT\n"), kGoesOn);
  EXPECT_EQ(MapID(), 1);
  EXPECT_EQ(game.pcX * 10 + game.pcY, kStartX * 10 + kStartY);
  EXPECT_EQ(game.exitMap, 0);

  // A map that does not load: the party stays, and so does the exit point.
  game.PushExitPoint(kMapMissing, 1, 1);
  // The messages of the failed load are left open; only the closing error line is fixed.
  const Lines failed = Exec("1 Teleport 0 -EXIT\n", 0);
  // Must stop the test here, since back() on an empty list is undefined.
  ASSERT_FALSE(failed.empty());
  EXPECT_EQ(failed.back(), "SCRIPT ERROR: Line 0");
  EXPECT_EQ(MapID(), 1);
  EXPECT_EQ(game.exitMap, kMapMissing);
}

TEST_F(TravelScriptCommandsTest, TeleportUpTakesTheStartOfTheUpperMap) {
  game.curMapData->upMap = 2;
  game.facing = 3;
  // The second line runs in the same script after the map change, so its jump shows that the move
  // is already recorded as UP.
  EXPECT_EQ(Exec("1 Teleport 0 -1 -1 -UPMAP\n2 CheckMoveAction UP 10\n"), kJumps);
  EXPECT_EQ(MapID(), 2);
  EXPECT_EQ(game.pcX * 10 + game.pcY, 22);
  EXPECT_EQ(game.facing, 3);
  EXPECT_EQ(game.lastMoveKind, 5);
  EXPECT_EQ(game.borderDir, 4);
}

TEST_F(TravelScriptCommandsTest, AutoSaveSavesWhereTheMapAllows) {
  EXPECT_EQ(Exec("1 AutoSave\n"), kGoesOn);
  EXPECT_EQ(MapID(), 1);
}

// In CCheckPos each -TAG closes a group of conditions. Several -MAP options in a group are
// alternatives, and a group without conditions holds. A tag is looked up only when its group
// holds, so -TAG 30 after a false group is no error. The range 2-5 includes both ends; 5-2 matches
// 5 but not 4. For CheckPos -1 fits any coordinate here, but with -POS it does not match x 0.
// CheckMoveAction stops at the first action that fits: after move 1, N jumps before XYZ is read,
// while after move 2 XYZ is reached and refused.
TEST_F(TravelScriptCommandsTest, PositionTestsJumpWhenTheyHold) {
  const struct {
    const char* body;
    int x, y;
    uint8_t lastMove;
    Lines lines;
  } cases[] = {
      {"1 CheckPos 1 4 3 10\n", 4, 3, 0, kJumps},
      {"1 CheckPos 0 -1 3 10\n", 4, 3, 0, kJumps},
      {"1 CheckPos 2 4 3 10\n", 4, 3, 0, kGoesOn},
      {"1 CheckPos 0 4 3\n", 4, 3, 0, Error("SCRIPT ERROR (CheckPos): Argument underrun")},
      {"1 CheckPos 0 4 3 30\n", 4, 3, 0, Error("SCRIPT ERROR (CheckPos): Invalid tag 30")},
      {"1 CCheckPos -TAG 10\n", 4, 3, 0, kJumps},
      {"1 CCheckPos -MAP 1 -MAP 2 -TAG 10\n", 4, 3, 0, kJumps},
      {"1 CCheckPos -MAP 2 -MAP 1 -TAG 10\n", 4, 3, 0, kJumps},
      {"1 CCheckPos -MAP 2 -MAP 3 -TAG 10\n", 4, 3, 0, kGoesOn},
      {"1 CCheckPos -POS 2-5 7 -TAG 10\n", 2, 7, 0, kJumps},
      {"1 CCheckPos -POS 2-5 7 -TAG 10\n", 5, 7, 0, kJumps},
      {"1 CCheckPos -POS 2-5 7 -TAG 10\n", 6, 7, 0, kGoesOn},
      {"1 CCheckPos -POS 2-5 7 -TAG 10\n", 3, 6, 0, kGoesOn},
      {"1 CCheckPos -POS 5-2 7 -TAG 10\n", 5, 7, 0, kJumps},
      {"1 CCheckPos -POS 5-2 7 -TAG 10\n", 4, 7, 0, kGoesOn},
      {"1 CCheckPos -POS -1 7 -TAG 10\n", 0, 7, 0, kGoesOn},
      // A false group starts the next one afresh; -NOT holds for every later group.
      {"1 CCheckPos -MAP 2 -TAG 30 -MAP 1 -TAG 10\n", 4, 3, 0, kJumps},
      {"1 CCheckPos -NOT -MAP 1 -TAG 30 -MAP 2 -TAG 10\n", 4, 3, 0, kJumps},
      {"1 CCheckPos\n", 4, 3, 0, Error("SCRIPT ERROR (CCheckPos): Argument underrun")},
      {"1 CCheckPos -MAP\n", 4, 3, 0, Error("SCRIPT ERROR (CCheckPos -MAP): Argument underrun")},
      {"1 CCheckPos -POS 1\n", 4, 3, 0, Error("SCRIPT ERROR (CCheckPos -POS): Argument underrun")},
      {"1 CCheckPos 1 -TAG 10\n", 4, 3, 0, Error("SCRIPT ERROR (CCheckPos): Invalid option: 1")},
      {"1 CCheckPos -TAG 30\n", 4, 3, 0, Error("SCRIPT ERROR (CCheckPos -TAG): Invalid tag 30")},
      {"1 CheckMoveAction !NONE 10\n", 4, 3, 2, kJumps},
      {"1 CheckMoveAction !NONE 10\n", 4, 3, 0, kGoesOn},
      {"1 CheckMoveAction W ENTER 10\n", 4, 3, 7, kJumps},
      {"1 CheckMoveAction N XYZ 10\n", 4, 3, 1, kJumps},
      {"1 CheckMoveAction N !XYZ 10\n", 4, 3, 2,
       Error("SCRIPT ERROR (CheckMoveAction): Invalid action: XYZ")},
      {"1 CheckMoveAction 10\n", 4, 3, 2,
       Error("SCRIPT ERROR (CheckMoveAction): Argument underrun")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    game.pcX = c.x;
    game.pcY = c.y;
    game.lastMoveKind = c.lastMove;
    // kGoesOn has two lines too, so the second line's text decides which result is expected.
    EXPECT_EQ(Exec(c.body, c.lines.size() == 2 && c.lines[1] == "SCRIPT ERROR: Line 0" ? 0 : 1),
              c.lines);
  }
}

}  // namespace
}  // namespace worldtest
