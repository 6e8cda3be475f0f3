// Positions and borders: what lies at a position on or off the map, the map's border records,
// and whether a terrain class, a cell or a neighbour lets a move class in.
#include "display/Tile.h"
#include "display/TileMap.h"
#include "world/Directions.h"
#include "world/Game.h"
#include "world/maps/TileInfo.h"

namespace {

// Move classes from here up name a group of terrains: 1000 is looked up in terrainGroups, 999 is
// compared with the terrain itself.
constexpr uint16_t kFirstTerrainGroup = 1000;

// Regions of a position off the map, each one above its side in CTileMap::borders.
constexpr int kRegionN = 1, kRegionE = 3, kRegionS = 5, kRegionW = 7;

// 0 on the map, otherwise 1 to 8, with the sides odd and the corners even; region 3 (east) uses
// borders[2].
int RegionOf(int x, int y, int width, int height) { return GetSideBeyond(x, y, width, height) + 1; }

// One map width and height added or taken away on each axis the position is off.
void WrapOnce(int* x, int* y, int width, int height) {
  if (*x < 0)
    *x += width;
  else if (*x >= width)
    *x -= width;
  if (*y < 0)
    *y += height;
  else if (*y >= height)
    *y -= height;
}

}  // namespace

// Returns 0 when the position is, or wraps to, a map cell, else 1. Only a wrap fill changes x and
// y; the tile stays 0 where the border supplies none.
int CGame::WrapPos(int* x, int* y, uint16_t* tile) {
  uint16_t shown = 0;
  int off = 1;
  const int region = RegionOf(*x, *y, mapWidth, mapHeight);
  const CMapBorder* border = region && curMap ? curMap->borders[region - 1] : nullptr;
  if (!region) {
    shown = GetMapCellTile(*x, *y);
    off = 0;
  } else if (border && border->fillMode == kBorderFillTile) {
    shown = border->fillTile;
  } else if (border && border->fillMode == kBorderFillWrap) {
    WrapOnce(x, y, mapWidth, mapHeight);
    // One wrap may not be enough: on a map 64 wide, x 130 becomes 66, which is still off, so the
    // tile stays 0 and the result 1.
    if (!RegionOf(*x, *y, mapWidth, mapHeight)) {
      shown = GetMapCellTile(*x, *y);
      off = 0;
    }
  } else if (border && border->fillMode == kBorderFillEcho) {
    // The nearest edge cell; corners echo nothing.
    switch (region) {
      case kRegionN:
        shown = GetMapCellTile(*x, 0);
        break;
      case kRegionE:
        shown = GetMapCellTile(mapWidth - 1, *y);
        break;
      case kRegionS:
        shown = GetMapCellTile(*x, mapHeight - 1);
        break;
      case kRegionW:
        shown = GetMapCellTile(0, *y);
        break;
    }
  }
  if (tile) *tile = shown;
  return off;
}

int CGame::WrapMapPos(int16_t* x, int16_t* y, uint16_t* tile) {
  int wideX = *x, wideY = *y;
  const int off = WrapPos(&wideX, &wideY, tile);
  *x = int16_t(wideX);
  *y = int16_t(wideY);
  return off;
}

// x and y are copies, so a wrap here does not move the caller's position.
uint16_t CGame::GetTileAt(int x, int y) {
  uint16_t tile = 0;
  WrapPos(&x, &y, &tile);
  return tile;
}

// The position must be on the map, since cells are indexed row by row: with width 64, cell (3, 2)
// is entry 131.
uint16_t CGame::GetMapCellTile(int x, int y) const {
  return curTiles ? curTiles[size_t(y) * size_t(mapWidth) + size_t(x)] : 0;
}

// Wrapping here follows linkType, while WrapPos follows fillMode, so a border may show one thing
// and lead to another. Region is 0 on the map and also where no border record exists.
void CGame::GetBorderAt(CMapBorder** border, int* region, int* x, int* y) {
  const int found = RegionOf(*x, *y, mapWidth, mapHeight);
  *border = found && curMap ? curMap->borders[found - 1] : nullptr;
  *region = *border ? found : 0;
  if (*border && (*border)->linkType == kBorderWrap) WrapOnce(x, y, mapWidth, mapHeight);
}

CMapBorder* CGame::GetSideBorder(int side) const {
  if (!curMap || side < 0 || side > 3) return nullptr;
  return curMap->borders[2 * side];  // N, E, S, W among the eight
}

// The order of the tests matters: kTerrainAll passes before blocked terrain is looked at,
// kTerrainUnblocked only after it. A plain class enters just its own terrain and the unblocked
// ones.
int CGame::IsTerrainBlocked(uint16_t terrain, uint16_t moveClass) const {
  if (moveClass == 0 || moveClass == kTerrainBlocked) return 1;
  if (moveClass == kTerrainAll) return 0;
  if (terrain == 0 || terrain == kTerrainUnblocked) return 0;
  if (terrain == kTerrainBlocked) return 1;
  if (moveClass == kTerrainUnblocked) return 0;
  if (moveClass >= kFirstTerrainGroup && terrainGroups)
    return !IsTerrainInGroup(terrainGroups.get(), moveClass, terrain);
  return terrain != moveClass;
}

int CGame::IsMapCellBlocked(int x, int y, uint16_t moveClass, uint16_t* terrain) {
  if (terrain) *terrain = 0;
  const uint16_t tile = GetMapCellTile(x, y);
  // A cell without a tile stops every class but kTerrainAll, except in first person, where it
  // stops none.
  if (!tile) return displayMode != kDisplayFirstPerson && moveClass != kTerrainAll;
  CTileInfo info;
  if (!GetTileInfo(tile, info)) return 1;
  if (terrain) *terrain = info.terrain;
  return IsTerrainBlocked(info.terrain, moveClass);
}

int CGame::IsCellBlocked(uint16_t moveClass, int x, int y) {
  uint8_t empty = 0;
  if (IsCellObjectBlocking(&empty, x, y, moveClass, false)) return 1;
  // The ground counts only when the object check reports the cell empty; an object that lets the
  // class in also lets it over blocked ground.
  return empty && IsMapCellBlocked(x, y, moveClass);
}

// Tries north, east, south, west and takes the first fit, leaving the outputs untouched if there
// is none. Neighbours off the map count by their border's tile; objects are not looked at.
int CGame::FindOpenNeighbourTile(int x, int y, uint16_t moveClass, uint16_t* tile,
                                 uint16_t* terrain) {
  for (int side = 0; side < 4; ++side) {
    int dx = 0, dy = 0;
    DirectionStep(side, &dx, &dy);
    const uint16_t found = GetTileAt(x + dx, y + dy);
    const uint16_t foundTerrain = found ? GetTileTerrain(found) : 0;
    if (found && !IsTerrainBlocked(foundTerrain, moveClass)) {
      *tile = found;
      *terrain = foundTerrain;
      return 1;
    }
  }
  return 0;
}
