/*
 * Manages who owns a map's border records. Because sides can share a record, each setter stores
 * the new pointer first and frees the old record only when no other slot holds it.
 */
#include "display/TileMap.h"

#include <algorithm>
#include <new>

// On a 20 by 20 map, -1, 20 is left of and below the grid, which gives kSideSW.
int GetSideBeyond(long long x, long long y, int width, int height) {
  const bool above = y < 0, below = y >= height;
  if (x < 0) return above ? kSideNW : below ? kSideSW : kSideW;
  if (x >= width) return above ? kSideNE : below ? kSideSE : kSideE;
  return above ? kSideN : below ? kSideS : -1;
}

CTileMap::~CTileMap() {
  FreeBorders();
  FreeUDBorders();
}

CBArray* CTileMap::CreateArray() {
  if (grid) return nullptr;
  grid.reset(new (std::nothrow) CBArray);
  return grid.get();
}

void CTileMap::SetBorder(int side, CMapBorder* border) {
  if (side < 0 || side >= kSideCount) return;
  CMapBorder* old = borders[side];
  borders[side] = border;
  // The new pointer is already stored, so setting the same record again finds it and keeps it.
  if (old && std::find(std::begin(borders), std::end(borders), old) == std::end(borders))
    delete old;
}

void CTileMap::SetAllBorders(CMapBorder* border) {
  for (int side = 0; side < kSideCount; ++side) SetBorder(side, border);
}

void CTileMap::FreeBorders() {
  for (CMapBorder*& border : borders) {
    CMapBorder* record = border;
    if (!record) continue;
    // Clears every side sharing the record before deleting it, so the loop can't meet it twice.
    std::replace(std::begin(borders), std::end(borders), record, static_cast<CMapBorder*>(nullptr));
    delete record;
  }
}

void CTileMap::SetUpBorder(CUDBorder* border) {
  CUDBorder* old = upBorder;
  upBorder = border;
  if (old != downBorder && old != border) delete old;
}

void CTileMap::SetDownBorder(CUDBorder* border) {
  CUDBorder* old = downBorder;
  downBorder = border;
  if (old != upBorder && old != border) delete old;
}

void CTileMap::FreeUDBorders() {
  // A shared record is dropped from one slot first, so it is deleted once.
  if (downBorder == upBorder) downBorder = nullptr;
  delete upBorder;
  upBorder = nullptr;
  delete downBorder;
  downBorder = nullptr;
}
