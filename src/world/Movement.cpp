// Moving the party one cell: the step's direction, the party's move class and the square next
// to the party that a command acts on.
#include "display/TileMap.h"
#include "framework/Print.h"
#include "world/Directions.h"
#include "world/Game.h"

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
