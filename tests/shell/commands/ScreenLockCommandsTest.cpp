// The screen locking commands on the demo's village (24 x 16) in its 11 x 7 view: the lock and
// the party's steps inside the still view, the unlock, the options menu, and first person.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandGame.h"
#include "PrintCapture.h"
#include "display/MDisplay.h"
#include "shell/commands/MoveCommands.h"
#include "shell/commands/ScreenLockCommands.h"

namespace {

using Lines = std::vector<std::string>;

const Lines kMenu = {"Screen locking options", "C: Center", "M: Set/reset map default position",
                     "F: Fit by map and position"};

// The menu is the same for every option, so a case lists just what follows it, from the echoed
// choice on.
Lines Menu(const Lines& after) {
  Lines lines = kMenu;
  lines.insert(lines.end(), after.begin(), after.end());
  return lines;
}

class ScreenLockCommandsTest : public CommandGameTest {
 protected:
  // Column and row packed into one number, 607 for 6, 7; this stays unambiguous while rows are
  // below 100.
  int ViewAt() const {
    int x = 0, y = 0;
    ui->ohDisplay->GetPosition(&x, &y);
    return x * 100 + y;
  }
  // The party's cell within the view, not on the map, packed the same way.
  int LockedAt() { return game().lockViewX * 100 + game().lockViewY; }
  // The party two cells east along the village path.
  void Walk() {
    for (int step = 0; step < 2; ++step) ASSERT_EQ(MoveCommand(game(), 1, 0, "EAST"), 1);
  }
};

TEST_F(ScreenLockCommandsTest, LockedThePartyMovesInTheStillView) {
  {
    testsupport::PrintCapture cap;
    EXPECT_EQ(ToggleScreenLock(game()), 1);
    EXPECT_EQ(cap.Lines(), (Lines{"Screen locked", "CMD:"}));
  }
  EXPECT_EQ(game().screenLocking, 1);
  EXPECT_EQ(game().lockedDraw, 1);
  // The view is centred on the party when locked, so its cell is the middle of 11 x 7, counted
  // from zero: 5, 3.
  EXPECT_EQ(LockedAt(), 503);
  // Last indexes again: 10 and 6 for 11 columns and 7 rows.
  EXPECT_EQ(game().lockViewW * 100 + game().lockViewH, 1006);
  Walk();
  // The view stays centred on 6, 7 while the party's cell in it goes from 5 to 7.
  EXPECT_EQ(ViewAt(), 607);
  EXPECT_EQ(LockedAt(), 703);
  EXPECT_EQ(TurnsTaken(), 2);

  testsupport::PrintCapture cap;
  EXPECT_EQ(ToggleScreenLock(game()), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"Screen unlocked", "CMD:"}));
  EXPECT_EQ(game().screenLocking + game().lockedDraw, 0);
  EXPECT_EQ(ViewAt(), 807);  // centred on the party again
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(ScreenLockCommandsTest, TheOptions) {
  // In 11 x 9 the middle cell is 5, 4, so after the walk the party is at 7, 4 until C or F centres
  // it again. In 25 x 17 the map is centred on 12, 8; the view's corner is then 0, 0 and the
  // party's cell equals its map cell 8, 7.
  const struct {
    const char* what;
    bool locked;
    int viewColumns, viewRows;
    const char* key;
    Lines printed;
    int viewAt, lockedAt;  // afterwards; lockedAt only while locked
  } cases[] = {
      {"C unlocked", false, 11, 9, "key C", Menu({"? CENTER", "Screen locking not active", "CMD:"}),
       807, 0},
      {"F unlocked", false, 11, 9, "key F", Menu({"? FIT", "Screen locking not active", "CMD:"}),
       807, 0},
      {"C", true, 11, 9, "key C", Menu({"? CENTER", "CMD:"}), 807, 504},
      {"F", true, 11, 9, "key F", Menu({"? FIT", "CMD:"}), 807, 504},
      {"M with a map larger than the view", true, 11, 9, "key M",
       Menu({"? MAP", "Not here", "CMD:"}), 607, 704},
      {"M with a map that fits", false, 25, 17, "key M", Menu({"? MAP", "CMD:"}), 1208, 807},
      {"another key", true, 11, 9, "key X", Menu({"? NONE!", "CMD:"}), 607, 704},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The lock has to go first, or the last case's would carry over into the new view and
    // position.
    game().UnlockScreen();
    ASSERT_EQ(ui->ohDisplay->SetView(-1, -1, c.viewColumns, c.viewRows, 0), 1);
    ASSERT_EQ(game().ChangeMap(1, 6, 7, 0), 1);  // back on the start cell
    // Locking comes before the walk, so that the party is off centre when the option is chosen.
    if (c.locked) {
      ASSERT_EQ(ToggleScreenLock(game()), 1);
    }
    Walk();
    Keys(c.key);
    testsupport::PrintCapture cap;
    EXPECT_EQ(ScreenLockOptions(game()), 1);
    EXPECT_EQ(cap.Lines(), c.printed);
    EXPECT_EQ(ViewAt(), c.viewAt);
    if (game().screenLocking) {
      EXPECT_EQ(LockedAt(), c.lockedAt);
    }
  }
}

TEST_F(ScreenLockCommandsTest, NotInFirstPerson) {
  ToFirstPerson();
  testsupport::PrintCapture cap;
  EXPECT_EQ(ToggleScreenLock(game()), 1);
  EXPECT_EQ(ScreenLockOptions(game()), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"NOT HERE!", "CMD: NOT HERE!", "CMD:"}));
  EXPECT_EQ(game().screenLocking, 0);
}

TEST_F(ScreenLockCommandsTest, AViewTooSmallToMoveInIsNotLocked) {
  ASSERT_EQ(ui->ohDisplay->SetView(-1, -1, 1, 9, 0), 1);
  // One column leaves no cell to step to, and the refusal returns 0, unlike the one in first
  // person.
  EXPECT_EQ(ToggleScreenLock(game()), 0);
  EXPECT_EQ(game().screenLocking, 0);
}

}  // namespace
