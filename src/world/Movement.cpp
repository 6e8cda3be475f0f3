// Moving the party: the step's direction, the party's move class, the square next to the party
// that a command acts on, and the exit points, three levels of where the party came from, the
// innermost last, to which an EXIT border or location brings it back.
#include "display/TileMap.h"
#include "framework/Print.h"
#include "world/Directions.h"
#include "world/Game.h"
#include "world/MapBuffer.h"

uint16_t CGame::GetActiveMoveClass() const {
  const CCreatureObj* figure = activeChar ? activeChar->creature : nullptr;
  return figure && figure->def ? figure->def->moveClass : 0;
}

uint8_t CGame::GetStepDirection(int dx, int dy) const {
  if (dy < 0) return 0;
  if (dx > 0) return 1;
  if (dy > 0) return 2;
  if (dx < 0) return 3;
  return 255;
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
