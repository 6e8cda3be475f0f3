/*
 * Turns a side number into a cell at that edge of the map and readies a zoom map for the party.
 * SetZoomMapStart fills in a missing start through GetSideStart, then has SetExitBorders lead out.
 */
#include "data/zoom/ZoomMapSides.h"

#include <new>

#include "display/TileMap.h"

// On a 20 x 15 map side 2 gives (10, 13), one row in from the last, 14.
int GetSideStart(int* x, int* y, int width, int height, int side) {
  switch (side) {
    case 0:
      *x = width / 2, *y = 1;
      return 1;
    case 1:
      *x = width - 2, *y = height / 2;
      return 1;
    case 2:
      *x = width / 2, *y = height - 2;
      return 1;
    case 3:
      *x = 1, *y = height / 2;
      return 1;
  }
  return 0;
}

int GetSideCorner(int* x, int* y, int width, int height, int side) {
  switch (side) {
    case 0:
      *x = 0, *y = 0;
      return 1;
    case 1:
      *x = width - 1, *y = 0;
      return 1;
    case 2:
      *x = width - 1, *y = height - 1;
      return 1;
    case 3:
      *x = 0, *y = height - 1;
      return 1;
  }
  return 0;
}

int SetExitBorders(CTileMap* map) {
  CMapBorder* border = new (std::nothrow) CMapBorder;
  if (!border) return 0;
  border->linkType = kBorderExit;
  map->SetAllBorders(border);
  return 1;
}

// A start with either coordinate negative is replaced whole; one already set is kept and the side
// goes unread.
int SetZoomMapStart(CTileMap* map, int side) {
  if (!map || !map->grid) return 0;
  if (map->startX < 0 || map->startY < 0) {
    int width = 0, height = 0, x = 0, y = 0;
    map->grid->GetDims(&width, &height, nullptr);
    if (!GetSideStart(&x, &y, width, height, side)) return 0;
    map->startX = int16_t(x);
    map->startY = int16_t(y);
  }
  return SetExitBorders(map);
}
