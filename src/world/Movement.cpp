// Movement and map borders: the exit points, three levels of where the party came from, the
// innermost last, to which an EXIT border or location brings it back.
#include "world/Game.h"
#include "world/MapBuffer.h"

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
