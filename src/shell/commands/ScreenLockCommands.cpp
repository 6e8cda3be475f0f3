/*
 * Locks the overhead view in place, releases it and adjusts a locked one. Both commands refuse in
 * first person and give 0 without an overhead display. While screenLocking is set, lockViewX and
 * lockViewY hold the party's cell within the view, and lockViewW and lockViewH the last column and
 * row it may reach.
 */
#include "shell/commands/ScreenLockCommands.h"

#include "display/MDisplay.h"
#include "display/TileMap.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"

namespace {

// The smallest view the party can move in.
constexpr int kMinLockedView = 2;

bool InFirstPerson(const CGame& game) { return game.displayMode == kDisplayFirstPerson; }

// The locked view centred on the party, which stands on the centre cell.
int CentreLockedView(CGame& game) {
  // The display moves first, so that its centre cell is the party's when it is read below.
  if (!game.ohDisplay->SetPosition(game.pcX, game.pcY)) return 0;
  int column = 0, row = 0;
  game.ohDisplay->GetViewCenter(&column, &row);
  game.lockViewX = int8_t(column);
  game.lockViewY = int8_t(row);
  return 1;
}

}  // namespace

int ToggleScreenLock(CGame& game) {
  if (InFirstPerson(game)) return RefuseCommand(game, "NOT HERE!");
  if (!game.ohDisplay) return 0;
  if (game.screenLocking) {
    game.UnlockScreen();
    // The party may have walked off centre while locked, so the view is set to its position again.
    if (!game.MoveDisplay(game.pcX, game.pcY) || !game.RedrawAll()) return 0;
    PrintLine("Screen unlocked");
    return Reprompt(game);
  }
  int columns = 0, rows = 0, column = 0, row = 0;
  game.ohDisplay->GetViewSize(&columns, &rows);
  if (columns < kMinLockedView || rows < kMinLockedView) return 0;
  game.ohDisplay->GetViewCenter(&column, &row);
  game.lockViewX = int8_t(column);
  game.lockViewY = int8_t(row);
  // Stored as the last index and not as a size: a view of 11 by 9 gives 10 and 8.
  game.lockViewW = uint8_t(columns - 1);
  game.lockViewH = uint8_t(rows - 1);
  game.screenLocking = 1;
  game.lockedDraw = 1;
  PrintLine("Screen locked");
  return Reprompt(game);
}

int ScreenLockOptions(CGame& game) {
  if (InFirstPerson(game)) return RefuseCommand(game, "NOT HERE!");
  if (!game.ohDisplay) return 0;
  PrintLine("Screen locking options");
  PrintLine("C: Center");
  PrintLine("M: Set/reset map default position");
  PrintLine("F: Fit by map and position");
  PrintNoNewLine("? ");
  switch (GetKey()) {
    case 'C':
      PrintLine("CENTER");
      // Centring and fitting adjust a lock that is already on; the map option below works without
      // one.
      if (!game.screenLocking) return RefuseCommand(game, "Screen locking not active");
      if (!CentreLockedView(game)) return 0;
      break;
    case 'F':
      PrintLine("FIT");
      if (!game.screenLocking) return RefuseCommand(game, "Screen locking not active");
      if (!game.UpdateScreenLocking()) return 0;
      break;
    case 'M': {
      PrintLine("MAP");
      int columns = 0, rows = 0;
      game.ohDisplay->GetViewSize(&columns, &rows);
      // The whole map has to fit in the view: 11 columns refuse a map 12 wide.
      if (columns < game.mapWidth || rows < game.mapHeight) return RefuseCommand(game, "Not here");
      if (!SetScreenLockingByMap(game)) return 0;
      break;
    }
    default:
      return RefuseCommand(game, "NONE!");
  }
  // Only the options that succeeded get here, to share one redraw and prompt.
  if (!game.RedrawAll()) return 0;
  return Reprompt(game);
}
