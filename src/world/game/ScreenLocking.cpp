// Screen locking: the overhead view stays still and the party moves inside it, drawn at its
// own view cell, until it would leave the view.
#include <algorithm>

#include "display/MDisplay.h"
#include "framework/Print.h"
#include "world/Game.h"

namespace {

// The smallest locked view that leaves the party room to move.
constexpr int kMinLockedView = 3;

int LockFailed() {
  PrintLine("ERROR (SetScreenLockingByMap): Failed");
  return 0;
}

// The centre of a view of the size over the party's coordinate: the map's middle when the view
// holds the whole map, else the party held far enough from the edges that the view stays on the
// map.
int FittedCentre(int party, int viewSize, int mapSize) {
  const int half = viewSize / 2;
  if (viewSize >= mapSize) return mapSize / 2;
  if (party - half < 0) return half;
  if (party + half >= mapSize) return mapSize - half - 1;
  return party;
}

}  // namespace

int SetScreenLockingByMap(CGame& game) {
  CMDisplay* display = game.ohDisplay;
  int columns = 0, rows = 0;
  if (display) display->GetViewSize(&columns, &rows);
  if (columns < kMinLockedView || rows < kMinLockedView) return LockFailed();
  if (!display->SetPosition(std::max(columns, game.mapWidth) / 2,
                            std::max(rows, game.mapHeight) / 2))
    return LockFailed();
  int column = 0, row = 0;
  if (!display->MapToView(&column, &row, game.pcX, game.pcY)) {
    display->SetPosition(game.pcX, game.pcY);
    return LockFailed();
  }
  game.lockViewX = int8_t(column);
  game.lockViewY = int8_t(row);
  game.lockViewW = uint8_t(columns - 1);
  game.lockViewH = uint8_t(rows - 1);
  game.screenLocking = 1;
  game.lockedDraw = 1;
  return 1;
}

int CGame::UpdateScreenLocking() {
  if (!screenLocking || !ohDisplay) return 0;
  int columns = 0, rows = 0;
  ohDisplay->GetViewSize(&columns, &rows);
  if (!ohDisplay->SetPosition(FittedCentre(pcX, columns, mapWidth),
                              FittedCentre(pcY, rows, mapHeight)))
    return 0;
  int column = 0, row = 0;
  if (!ohDisplay->MapToView(&column, &row, pcX, pcY)) {
    ohDisplay->SetPosition(pcX, pcY);
    return 0;
  }
  lockViewX = int8_t(column);
  lockViewY = int8_t(row);
  return 1;
}

void CGame::UnlockScreen() {
  screenLocking = 0;
  lockedDraw = 0;
}
