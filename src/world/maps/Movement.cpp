// Moving the party one cell: what stops a step (the map's borders, objects, terrain, other
// members, the wind, a locked view) and what it costs; the square next to the party that a
// command acts on; and the exit points, three levels of where the party came from, the
// innermost last, to which an EXIT border or location brings it back.
#include <algorithm>

#include "data/maps/QMap.h"
#include "display/MDisplay.h"
#include "display/TileMap.h"
#include "framework/Print.h"
#include "world/Directions.h"
#include "world/Game.h"
#include "world/maps/BorderMove.h"
#include "world/maps/MapBuffer.h"

namespace {

constexpr uint8_t kNoDirection = 255;

// The side whose border a position off the map crosses, x deciding first (so a diagonal step
// off a corner leaves by the west or east border); -1 on the map.
int CrossedSide(int x, int y, int width, int height) {
  if (x < 0) return 3;
  if (x >= width) return 1;
  if (y < 0) return 0;
  if (y >= height) return 2;
  return -1;
}

// A target off the map goes through the border of its side; 2 when the step goes on at the
// (possibly wrapped) position.
int CrossBorder(CGame& game, int* x, int* y, uint8_t interactive) {
  const int side = CrossedSide(*x, *y, game.mapWidth, game.mapHeight);
  if (side < 0) return 2;
  return BorderMove(game, x, y, game.GetSideBorder(side), side, interactive);
}

int MoveDisplayTo(CGame& game, int x, int y) {
  if (game.MoveDisplay(x, y)) return 1;
  PrintLine("ERROR: Display move failed");
  return 0;
}

// The party's view cell would leave the locked view: the view moves on by the step's column
// (or else its row) and the party stays where it is.
int ShiftLockedView(CGame& game, int dx, int dy, int x, int y, bool columnLeft) {
  if (!game.ohDisplay) return 0;
  int viewX = 0, viewY = 0, column = 0, row = 0;
  game.ohDisplay->GetPosition(&viewX, &viewY);
  game.ohDisplay->GetViewCenter(&column, &row);
  if (columnLeft)
    viewX = x;
  else
    viewY = y;
  if (!MoveDisplayTo(game, viewX, viewY)) return 0;
  if (columnLeft)
    game.lockViewX = int8_t(column - dx);
  else
    game.lockViewY = int8_t(row - dy);
  PrintLine(" VIEW SHIFT");
  if (!game.RedrawAll()) return 0;
  game.PromptCommand();
  return 1;
}

// A location drawn without the ground under it on top of the cell.
bool IsNoBaseTileLocationAt(CGame& game, int x, int y) {
  const CQNode* top = game.qmap ? game.qmap->GetTopNode(x, y, 0) : nullptr;
  const CLocationObj* location =
      top && top->kind == kObjectLocation ? game.GetNodeLocation(top) : nullptr;
  return location && location->def && (location->def->locationFlags & kLocationNoBaseTile);
}

}  // namespace

int CGame::MovePC(int dx, int dy) {
  int x = pcX + dx, y = pcY + dy;
  const uint8_t direction = GetStepDirection(dx, dy);
  int slow = 0;
  const CVehicleObj* vehicle = activeChar ? activeChar->vehicle.get() : nullptr;
  const uint8_t wind = vehicle && vehicle->def ? vehicle->def->wind : 0;
  if (windDir && wind) {
    if (IsWindBlocked(wind, direction)) return 3;
    slow = GetWindSlowdown(wind, direction);
  }
  if (direction != kNoDirection) borderDir = direction;
  const int crossed = CrossBorder(*this, &x, &y, 1);
  if (crossed != 2) return crossed;

  const uint16_t moveClass = GetActiveMoveClass();
  uint8_t empty = 0;
  uint16_t objectTerrain = 0;
  bool blocked = IsCellObjectBlocking(&empty, x, y, moveClass, false, &objectTerrain);
  if (empty && IsMapCellBlocked(x, y, moveClass)) blocked = true;
  if (splitSlot && IsPartyMemberAt(x, y)) blocked = true;

  if (screenLocking) {
    const int column = lockViewX + dx, row = lockViewY + dy;
    const bool columnInside = column >= 0 && column <= lockViewW;
    if (!columnInside || row < 0 || row > lockViewH)
      return ShiftLockedView(*this, dx, dy, x, y, !columnInside);
    if (blocked) return 3;
    lockViewX = int8_t(column);
    lockViewY = int8_t(row);
  } else {
    if (blocked) return 3;
    if (!MoveDisplayTo(*this, x, y)) return 0;
  }
  pcX = x;
  pcY = y;
  lastMoveKind = uint8_t(direction + 1);
  redrawPending = 1;

  if (terrainInfo) {
    const int ground =
        GetTerrainGroupValue(terrainInfo.get(), moveClass, GetTileTerrain(GetMapCellTile(x, y)));
    if (objectTerrain) {
      const int top = GetTerrainGroupValue(terrainInfo.get(), moveClass, objectTerrain);
      // A location that hides the ground costs only its own terrain.
      slow += top < ground && IsNoBaseTileLocationAt(*this, x, y) ? top : std::max(ground, top);
    } else {
      slow += ground;
    }
  }
  if (slow) {
    delayTurns = uint8_t(delayTurns + slow);
    fastTurns = uint8_t(fastTurns + slow);
    PrintNoNewLine("--SLOW MOVEMENT!");
  }
  ApplyTerrainDelay();
  return 2;
}

int CGame::MoveWithoutChecks(int dx, int dy) {
  int x = pcX + dx, y = pcY + dy;
  const int crossed = CrossBorder(*this, &x, &y, 0);
  if (crossed != 2) return crossed;
  if (!MoveDisplayTo(*this, x, y)) return 0;
  pcX = x;
  pcY = y;
  return RedrawAll() ? 2 : 0;
}

uint16_t CGame::GetActiveMoveClass() const {
  const CCreatureObj* figure = activeChar ? activeChar->creature : nullptr;
  return figure && figure->def ? figure->def->moveClass : 0;
}

uint8_t CGame::GetStepDirection(int dx, int dy) const {
  if (dy < 0) return 0;
  if (dx > 0) return 1;
  if (dy > 0) return 2;
  if (dx < 0) return 3;
  return kNoDirection;
}

void CGame::GetFacingOffset(int* dx, int* dy, int n) const {
  DirectionStep(facing, dx, dy);
  *dx *= n;
  *dy *= n;
}

int CGame::PromptTargetSquare(int* x, int* y) {
  int dx = 0, dy = 0;
  if (displayMode == kDisplayFirstPerson) {
    GetFacingOffset(&dx, &dy, 1);
  } else {
    uint8_t cancelled = 0;
    PrintNoNewLine("-");
    GetDirectionInput(dx, dy, cancelled, 0);
    if (cancelled) return 0;
  }
  int targetX = pcX + dx, targetY = pcY + dy, region = 0;
  CMapBorder* border = nullptr;
  GetBorderAt(&border, &region, &targetX, &targetY);
  const bool offMap = targetX < 0 || targetY < 0 || targetX >= mapWidth || targetY >= mapHeight;
  if (border && offMap) {
    PrintLine("NOT HERE!");
    return 0;
  }
  *x = targetX;
  *y = targetY;
  return 1;
}

int CGame::GetExitPoint(uint16_t* map, int16_t* x, int16_t* y) const {
  if (exitMap3) {
    *map = exitMap3;
    *x = exitX3;
    *y = exitY3;
  } else if (exitMap2) {
    *map = exitMap2;
    *x = exitX2;
    *y = exitY2;
  } else {
    *map = exitMap;
    *x = exitX;
    *y = exitY;
  }
  return 1;
}

int CGame::PushExitPoint(uint16_t map, int16_t x, int16_t y) {
  if (!exitMap) {
    exitMap = map;
    exitX = x;
    exitY = y;
  } else if (!exitMap2) {
    exitMap2 = map;
    exitX2 = x;
    exitY2 = y;
  } else {
    exitMap3 = map;
    exitX3 = x;
    exitY3 = y;
  }
  return 1;
}

int CGame::PopExitPoint() {
  if (exitMap3)
    exitMap3 = 0;
  else if (exitMap2)
    exitMap2 = 0;
  else
    exitMap = 0;
  return 1;
}

CMapBuffer* CGame::GetExitMapBuffer() {
  uint16_t map = 0;
  int16_t x = 0, y = 0;
  GetExitPoint(&map, &x, &y);
  CMapBuffer* buffer = memBufferedMaps ? memBufferedMaps->FindBuffer(map) : nullptr;
  return buffer && buffer->mapData ? buffer : nullptr;
}
