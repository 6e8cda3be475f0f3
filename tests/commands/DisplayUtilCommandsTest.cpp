// SetRedraw, NeedRedraw, SetView, TurnResults and Util, run as script lines on the turn cycle's
// game with real displays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ItemFixture.h"
#include "TurnCommandsGame.h"
#include "data/characters/PCRecord.h"
#include "data/maps/MapGameData.h"
#include "data/maps/TriggerList.h"
#include "data/saves/TriggerSave.h"
#include "data/zoom/EncTable.h"
#include "display/MDisplay.h"
#include "framework/ScenarioPaths.h"

namespace {

using namespace worldtest;
using cmdtest::Lines;

Lines Error(const std::string& message, int line = 0) {
  return {message, "SCRIPT ERROR: Line " + std::to_string(line)};
}

// The fixture draws on a real overhead display, so a test can compare both the game's redraw and
// lock flags and the cells really shown.
class DisplayUtilCommandsTest : public ::testing::Test, public cmdtest::TurnCommandsGame {
 protected:
  // Packs the view's position into one number, x * 100 + y, so a view on 10,12 reads 1012. This
  // tells positions apart only while y stays below 100.
  int ViewAt() const {
    int x = 0, y = 0;
    overhead.GetPosition(&x, &y);
    return x * 100 + y;
  }
};

TEST_F(DisplayUtilCommandsTest, TheRedrawSwitchAndFlag) {
  // Each case seeds the pending flag, runs its body and reads the flag again. A flag left at 1
  // means nobody drew; 0 means a redraw used it up or the script cleared it.
  const struct {
    const char* body;
    uint8_t pendingBefore;
    Lines lines;
    uint8_t pendingAfter;  // 1: no redraw since the flag was set
  } cases[] = {
      // Off, a later request waits for whoever draws next.
      {"1 SetRedraw 0\n2 NeedRedraw\n3 Message \"x\"\n", 0, {"x"}, 1},
      // On again with the flag: drawn after that very line (a run's end draws nothing).
      {"1 SetRedraw 0\n2 SetRedraw 1 -SETNEED\n", 0, {}, 0},
      {"1 SetRedraw 0 -SETNEED\n", 1, {}, 0},
      {"1 SetRedraw 0\n2 NeedRedraw 0\n", 1, {}, 0},
      {"1 SetRedraw 0\n2 NeedRedraw 1\n", 0, {}, 1},
      {"1 NeedRedraw\n", 0, {}, 0},
      {"1 SetRedraw 1 -NOW\n", 0, Error("SCRIPT ERROR (SetRedraw): Invalid option: -NOW"), 0},
      {"1 SetRedraw\n", 0, Error("SCRIPT ERROR (SetRedraw): Argument underrun"), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Set for each case, since the one before may have left a request pending, as the first does.
    game.redrawPending = c.pendingBefore;
    // Only the failing cases print more than one line, so the line count also tells whether the
    // run should return 0 or 1.
    EXPECT_EQ(Exec(c.body, c.lines.size() > 1 ? 0 : 1), c.lines);
    EXPECT_EQ(game.redrawPending, c.pendingAfter);
    EXPECT_EQ(game.scriptAutoRedraw, 1);  // every run ends with the switch on
  }
}

TEST_F(DisplayUtilCommandsTest, SetViewHoldsTheViewAndGivesItBack) {
  // The lock is set beforehand so that the check below shows SetView clearing it.
  game.screenLocking = 1;
  EXPECT_EQ(Exec("1 SetView 10 12\n"), Lines{});
  EXPECT_EQ(game.screenLocking, 0);
  EXPECT_EQ(game.lockedDraw, 1);
  EXPECT_EQ(ViewAt(), 1012);
  // The party at its own cell in the held view, two rows below the wall.
  EXPECT_EQ(Seen(overhead)[1], ".....#.....");
  // The view's centre is row 5 and column 5. Held on y 12 with the party on y 10, it shows the
  // party at row 5 - 2 = 3.
  EXPECT_EQ(Seen(overhead)[3], ".....@.....");

  // PC ends the hold: lockedDraw falls to 0 and the view centres on the party again, at row 5.
  EXPECT_EQ(Exec("1 SetView PC\n"), Lines{});
  EXPECT_EQ(game.lockedDraw, 0);
  EXPECT_EQ(ViewAt(), 1010);
  EXPECT_EQ(Seen(overhead)[5], ".....@.....");

  // These failures run with the view back on the party; the position is read once after them all,
  // so a move by the last one would show there.
  EXPECT_EQ(Exec("1 SetView 10\n", 0), Error("SCRIPT ERROR (SetView): Argument underrun"));
  EXPECT_EQ(Exec("1 SetView\n", 0), Error("SCRIPT ERROR (SetView): Argument underrun"));
  EXPECT_EQ(Exec("1 SetView 500 500\n", 0),
            Error("SCRIPT ERROR (SetView): Failed to change view position to 500 500"));
  EXPECT_EQ(ViewAt(), 1010);
}

TEST_F(DisplayUtilCommandsTest, TurnResultsChecksInTheOrderWritten) {
  EXPECT_EQ(Exec("1 TurnResults\n"), Lines{});
  EXPECT_EQ(Exec("1 TurnResults -LOSE\n", 0),
            Error("SCRIPT ERROR (TurnResults): Invalid option: -LOSE"));
  // Both conditions are made true so that -DEATH and -WIN each have something to report in the
  // same line.
  hero().hp = 0;
  game.won = 1;
  // Both end the game; the command goes on all the same.
  const Lines lines = Exec("1 TurnResults -DEATH -WIN\n2 Message \"after\"\n", 1, {"", ""});
  // Must be an ASSERT: front() and back() below need lines to read. The win is searched for
  // anywhere, because other lines may stand between the death and the closing message.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "Hero is dead!");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "You have won!"), lines.end());
  EXPECT_EQ(lines.back(), "after");
}

TEST_F(DisplayUtilCommandsTest, UtilOptions) {
  dir.Write("DATA1/enctab2.dat", "ENCTABLE: 1 5 0 2\nFILL\nENC: 1 CREATURE 1\n");
  dir.Write("DATA1/triglist2.dat",
            "LIST: 1\nT: 1\nP: 3 3\nSCRIPT: 4\n10 Message \"two\"\nEND\nEND\n");
  // The game starts on a list with its trigger on the party's side of the map, at 10,10. The
  // second list has its trigger at 3,3, so that cell's mark shows which list has been loaded.
  LoadTriggers("LIST: 1\nT: 1\nP: 10 10\nSCRIPT: 4\n10 Message \"one\"\nEND\nEND\n");
  game.curMapData->TRIGGERLIST = 1;
  // Set by hand so that the loop can check that no change of encounter table or trigger list
  // clears it.
  game.curMapData->flags = kMapInitDone;
  auto border = std::make_unique<CMapBorder>();
  border->fillMode = kBorderFillTile;
  border->fillTile = kWall;
  // The map takes the border over through release(); this plain pointer is kept only to read the
  // tile later and must not be deleted.
  CMapBorder* east = border.get();
  map->SetBorder(kSideE, border.release());
  // Counts the filled slots only, since the list may hold null ones.
  auto creatures = [&] {
    int n = 0;
    for (int i = 0; i < game.creatures->GetSize(); ++i) n += game.creatures->GetAt(i) != nullptr;
    return n;
  };
  // The cases run in order on one game, and each row expects what the rows before it left. A
  // number is stored even when its load fails: after -ENCTABLE 5 the table stays 5, and the
  // underrun that follows still finds 5. Reordering or removing a row changes the expected values
  // of later ones.
  const struct {
    const char* body;
    Lines lines;
    int creatures;
    uint16_t encTable, triggerList;
    uint16_t triggerAt33;  // the second list's trigger on its cell
  } cases[] = {
      {"1 Util -ENCTABLE 2\n", {}, 2, 2, 1, 0},
      // The same table again: nothing placed.
      {"1 Util -ENCTABLE 2\n", {}, 2, 2, 1, 0},
      {"1 Util -ENCTABLE 0\n", {}, 2, 0, 1, 0},
      {"1 Util -ENCTABLE 5\n", Error("SCRIPT ERROR (Util -ENCTABLE): Create failed"), 2, 5, 1, 0},
      {"1 Util -ENCTABLE\n", Error("SCRIPT ERROR (Util -ENCTABLE): Argument underrun"), 2, 5, 1, 0},
      {"1 Util -TRIGGERLIST 0\n", {}, 2, 5, 0, 0},
      {"1 Util -TRIGGERLIST 2\n", {}, 2, 5, 2, 1},
      // The grid keeps the marks of the list that went.
      {"1 Util -TRIGGERLIST 3\n",
       {"ERROR (Trigger loader): Could not open file \"DATA1\\triglist3.dat\"",
        "SCRIPT ERROR (Util -TRIGGERLIST): Create failed", "SCRIPT ERROR: Line 0"},
       2,
       5,
       3,
       1},
      {"1 Util -SETAMOUNT 7 -BAD\n", Error("SCRIPT ERROR (Util): Invalid option: -BAD"), 2, 5, 3,
       1},
      {"1 Util\n", Error("SCRIPT ERROR (Util): Argument underrun"), 2, 5, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // A failed run is known by its last line, not by the number of lines, because the missing
    // trigger list prints a loader error as well and so gives three.
    EXPECT_EQ(
        Exec(c.body,
             c.lines.size() > 1 && c.lines.back().rfind("SCRIPT ERROR: Line", 0) == 0 ? 0 : 1),
        c.lines);
    EXPECT_EQ(creatures(), c.creatures);
    EXPECT_EQ(game.curMapData->ENCTABLE, c.encTable);
    EXPECT_EQ(game.curMapData->TRIGGERLIST, c.triggerList);
    EXPECT_EQ(game.curMapData->flags & kMapInitDone, kMapInitDone);
    EXPECT_EQ(game.qmap->GetTriggerID(3, 3), c.triggerAt33);
  }
  // Options run from left to right, and what an earlier one did stays when a later one fails. The
  // argument underrun that runs last leaves the 7 alone too.
  EXPECT_EQ(game.scriptAmount, 7);  // set before the bad option

  // The east tile carries over from row to row, while the amount starts at 0 each time. NE is
  // accepted as a border but leaves the east side at kWall; E then sets it to 40, which the
  // failing rows must not change.
  const struct {
    const char* body;
    Lines lines;
    uint16_t eastTile;
    int32_t amount;
  } borders[] = {
      {"1 Util -SETBORDERTILE NE 40\n", {}, kWall, 0},
      {"1 Util -SETBORDERTILE E 40\n", {}, 40, 0},
      {"1 Util -SETBORDERTILE X 40\n",
       Error("SCRIPT ERROR (Util -SETBORDERTILE): Invalid border: X"), 40, 0},
      {"1 Util -SETBORDERTILE NE\n", Error("SCRIPT ERROR (Util -SETBORDERTILE): Argument underrun"),
       40, 0},
      {"1 Util -SETAMOUNT\n", Error("SCRIPT ERROR (Util -SETAMOUNT): Argument underrun"), 40, 0},
      // On foot the options after the exit are not looked at.
      {"1 Util -EXITVEHICLE -SETAMOUNT 3\n", {}, 40, 0},
      {"1 Util -SETDISPPOS\n", Error("SCRIPT ERROR (Util -SETDISPPOS): Argument underrun"), 40, 0},
      {"1 Util -SETDISPPOS PC -SETGROUPRETREAT -SETAMOUNT 4\n", {}, 40, 4},
  };
  for (const auto& c : borders) {
    SCOPED_TRACE(c.body);
    // Clears the 7 left by the first table, so that a nonzero amount can come only from this row's
    // -SETAMOUNT.
    game.scriptAmount = 0;
    EXPECT_EQ(
        Exec(c.body,
             c.lines.size() > 1 && c.lines.back().rfind("SCRIPT ERROR: Line", 0) == 0 ? 0 : 1),
        c.lines);
    EXPECT_EQ(east->fillTile, c.eastTile);
    EXPECT_EQ(game.scriptAmount, c.amount);
  }
}

TEST_F(DisplayUtilCommandsTest, ATriggerListComesBackWithItsSavedState) {
  dir.Write("DATA1/triglist2.dat",
            "LIST: 1\nT: 1\nP: 3 3\nSCRIPT: 4\n10 Message \"two\"\nEND\nEND\n");
  EXPECT_EQ(Exec("1 Util -TRIGGERLIST 2\n"), Lines{});
  ASSERT_NE(game.triggers, nullptr);
  // Changed only in memory here; the file in DATA1 still describes a trigger that is not done.
  game.triggers->GetAt(0)->flags |= kTriggerDone;
  std::string saves = MakeSaveDirPath(1);
  // The path comes with backslashes, which std::filesystem does not treat as separators on every
  // platform.
  std::replace(saves.begin(), saves.end(), '\\', '/');
  // The folder has to be there before the list is saved into it.
  std::filesystem::create_directories(saves);
  ASSERT_EQ(SaveTriggerList(1, 2, game.triggers.get(), game.qmap.get()), 1);
  // List 0 first drops the list in use, so that list 2 is loaded anew. The done flag then has to
  // come from the save, as the list's own file does not hold it.
  EXPECT_EQ(Exec("1 Util -TRIGGERLIST 0 -TRIGGERLIST 2\n"), Lines{});
  ASSERT_NE(game.triggers, nullptr);
  EXPECT_EQ(game.triggers->GetAt(0)->flags & kTriggerDone, kTriggerDone);
}

// The fault: any other word moved the display to a position nothing had set.
TEST_F(DisplayUtilCommandsTest, AnInvalidDisplayPositionIsReportedAndMovesNothing) {
  // Moves the view off the party first; otherwise a wrong jump to the party's cell would go
  // unnoticed.
  EXPECT_EQ(Exec("1 SetView 12 12\n"), Lines{});
  // One line and a run that returns 1: a bad position is reported without stopping the script, and
  // the option after it still sets the amount to 5.
  EXPECT_EQ(Exec("1 Util -SETDISPPOS X -SETAMOUNT 5\n"),
            Lines{"SCRIPT ERROR (Util -SETDISPPOS): Invalid position arg: X"});
  EXPECT_EQ(ViewAt(), 1212);
  EXPECT_EQ(game.scriptAmount, 5);
  EXPECT_EQ(Exec("1 Util -SETDISPPOS PC\n"), Lines{});
  EXPECT_EQ(ViewAt(), 1010);
}

class ExitVehicleTest : public DisplayUtilCommandsTest {
 protected:
  // Ties boat and item together from both sides: the vehicle names the item it turns into, and the
  // item refers back to the vehicle.
  ExitVehicleTest() {
    Boat().portableItem = kBoatItem;
    game.itemDefs->Get(kBoatItem)->refId = kBoat;
    pc().baseTile = hero().def->tile = kHero;
  }
  CVehicleDef& Boat() const { return *game.vehicleDefs->Get(kBoat); }
  // Puts a new boat under the character and returns its plain pointer. The tests compare that
  // address to see where this very object ended up; the game owns it from then on.
  CVehicleObj* Aboard() {
    std::unique_ptr<CVehicleObj> boat = game.CreateVehicle(kBoat);
    CVehicleObj* held = boat.get();
    EXPECT_EQ(game.BoardVehicle(&boat), 1);
    return held;
  }
  // The count of boat items in the pack, 0 when there is no entry for them.
  int Carried() {
    const CItemObj* entry = pc().inventory->GetItemObj(kBoatItem);
    return entry ? entry->count : 0;
  }
  CVehicleObj* OnTheCell() { return game.GetVehicleAt(kStart, kStart, false); }
};

TEST_F(ExitVehicleTest, ThePortableVehicleIsCarriedOrLeftOnTheCell) {
  CVehicleObj* boat = Aboard();
  EXPECT_EQ(Exec("1 Util -EXITVEHICLE\n"), Lines{});
  EXPECT_EQ(pc().vehicle, nullptr);
  ASSERT_EQ(Carried(), 1);
  // The pack's entry holds the same vehicle object that was boarded, not a new one made from its
  // definition.
  EXPECT_EQ(pc().inventory->GetItemObj(kBoatItem)->vehicle.get(), boat);
  EXPECT_EQ(OnTheCell(), nullptr);

  // One boat in hand is all the item takes: the next goes onto the party's cell.
  game.itemDefs->Get(kBoatItem)->maxCount = 1;
  // A second, separate boat. With the first still in the pack and the item's limit at 1, only the
  // cell is left for it.
  boat = Aboard();
  const Lines lines = Exec("1 Util -EXITVEHICLE\n");
  EXPECT_EQ(pc().vehicle, nullptr);
  EXPECT_EQ(Carried(), 1);
  EXPECT_EQ(OnTheCell(), boat);
  EXPECT_EQ(game.redrawPending, 0);  // drawn after the line
}

TEST_F(ExitVehicleTest, AVehicleThatIsNeverCarriedIsLeftOnTheCell) {
  // With no item to turn into, the boat cannot go into the pack, so the cell is the only place for
  // it.
  Boat().portableItem = 0;
  CVehicleObj* boat = Aboard();
  EXPECT_EQ(Exec("1 Util -EXITVEHICLE -SETAMOUNT 6\n"), Lines{});
  EXPECT_EQ(pc().vehicle, nullptr);
  EXPECT_EQ(Carried(), 0);
  EXPECT_EQ(OnTheCell(), boat);
  EXPECT_EQ(game.scriptAmount, 6);  // the options after a done exit run
}

// The fault: the character left the vehicle before anything could take it, and it was lost.
TEST_F(ExitVehicleTest, WithNowhereToGoTheCharacterStaysAboard) {
  game.itemDefs->Get(kBoatItem)->maxCount = 1;
  testsupport::Hold(*pc().inventory, kBoatItem, 1);
  // Fills every slot of the vehicle list, numbered from 1, so that the map has no room for another
  // boat. Together with the full pack this closes both ways out.
  for (int slot = 1; slot <= game.vehicles->GetSize(); ++slot)
    Put(game.vehicles, slot, kBoat, 0, 0);
  CVehicleObj* boat = Aboard();
  const Lines lines = Exec("1 Util -EXITVEHICLE\n", 0);
  // Guards the end() - 2 below. Only the last two lines are compared, since others may be printed
  // before them.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(Lines(lines.end() - 2, lines.end()),
            Error("SCRIPT ERROR (Util -EXITVEHICLE): Could not push to map"));
  // The character still holds the same boat, and the pack's count has not grown: a failed exit
  // leaves both as they were.
  EXPECT_EQ(pc().vehicle.get(), boat);
  EXPECT_EQ(Carried(), 1);
}

}  // namespace
