/*
 * Builds the small arena for an encounter by translating the encounter's cell and its four
 * neighbours on the parent map. Init has to succeed first, as it makes the grid that the rest
 * draws on. Build then lays floor, corners, centre feature and sides in that order, later tiles
 * covering earlier ones. SetStart must come before TakeMap, because once the map is given away
 * both it and Build return 0.
 */
#include "data/zoom/DynMapBuilder.h"

#include <algorithm>
#include <new>

#include "data/zoom/DynMapDefs.h"
#include "data/zoom/ZoomMapSides.h"
#include "framework/Print.h"

namespace {

// The neighbour cells north, east, south and west.
constexpr int kStepX[4] = {0, 1, 0, -1};
// y grows southward. The order is clockwise, which Build relies on when it adds a side to the
// facing.
constexpr int kStepY[4] = {-1, 0, 1, 0};

bool IsDivider(const CDynMapDef* entry) { return entry && entry->DTYPE == dyntype::WALL_DIVIDER; }

}  // namespace

// A value of 10, which is 2 + 8, gives 1 for sides 1 and 3 and 0 for sides 0 and 2.
int CheckBlocked(uint8_t blockedSides, int side) {
  if (side < 0 || side > 3) {
    PrintLine("ERROR (CheckBlocked): Invalid position %d", side);
    return 0;
  }
  return (blockedSides >> side) & 1;
}

int CDynMapBuilder::Init(const CDynMapDefs* defs, const CTileMap* parent) {
  int cellSize = 0;
  // Cells must be 2 bytes because tiles are read and written as uint16_t. A side of 3 is the least
  // that leaves a cell between two corners.
  if (!defs || defs->width < 3 || defs->height < 3 || !parent || !parent->grid ||
      !parent->grid->GetDims(&parentWidth_, &parentHeight_, &cellSize) || cellSize != 2)
    return 0;
  std::unique_ptr<CTileMap> map(new (std::nothrow) CTileMap);
  if (!map || !map->CreateArray() || !map->grid->Init(defs->width, defs->height, 2)) return 0;
  map->grid->FillBytes(0);
  defs_ = defs;
  parent_ = parent;
  map_ = std::move(map);
  width_ = defs->width;
  height_ = defs->height;
  blocked_ = 0;
  return 1;
}

uint16_t CDynMapBuilder::GetParentTile(int x, int y) const {
  if (!parent_) return 0;
  const int side = GetSideBeyond(x, y, parentWidth_, parentHeight_);
  if (side >= 0) {
    const CMapBorder* border = parent_->borders[side];
    // A side without a border record counts as having no fill and gives tile 0.
    switch (border ? border->fillMode : kBorderFillNone) {
      case kBorderFillTile:
        return border->fillTile;
      case kBorderFillWrap:
        // The remainder of a negative number is negative in C++, hence the second step: in a map
        // 20 wide, -1 becomes 19 and 20 becomes 0.
        x = (x % parentWidth_ + parentWidth_) % parentWidth_;
        y = (y % parentHeight_ + parentHeight_) % parentHeight_;
        break;
      case kBorderFillEcho:
        x = std::clamp(x, 0, parentWidth_ - 1);
        y = std::clamp(y, 0, parentHeight_ - 1);
        break;
      default:
        return 0;
    }
  }
  uint16_t tile = 0;
  parent_->grid->GetCell(&tile, x, y);
  return tile;
}

// Does not check for a map; Build and DrawSide do so before they call it.
void CDynMapBuilder::SetTile(int x, int y, uint16_t tile) { map_->grid->SetCell(&tile, x, y); }

void CDynMapBuilder::DrawSide(int region, uint16_t fill, uint16_t centre) {
  if (!map_) return;
  const int midX = width_ / 2, midY = height_ / 2;
  // The line's first cell, its step and its length, and its centre.
  int x = 1, y = 0, dx = 1, dy = 0, length = width_ - 2, cx = midX, cy = midY;
  // In a 9 by 7 arena region 1 runs from (8, 1) down five cells to (8, 5) with its centre at (8,
  // 3). Each line begins at 1 and is two cells short, so the corners keep their wall.
  switch (region) {
    case 0:
      cy = 0;
      break;
    case 1:
      x = cx = width_ - 1, y = 1, dx = 0, dy = 1, length = height_ - 2;
      break;
    case 2:
      y = cy = height_ - 1;
      break;
    case 3:
      x = cx = 0, y = 1, dx = 0, dy = 1, length = height_ - 2;
      break;
    case kArenaMiddleRow:
      y = midY;
      break;
    case kArenaMiddleColumn:
      x = midX, y = 1, dx = 0, dy = 1, length = height_ - 2;
      break;
    default:
      return;
  }
  if (fill) {
    for (int i = 0; i < length; ++i) SetTile(x + i * dx, y + i * dy, fill);
  }
  // Comes after the fill, which would otherwise cover it.
  if (centre) SetTile(cx, cy, centre);
}

void CDynMapBuilder::DrawWallSide(int region, uint16_t centre) {
  if (defs_) DrawSide(region, defs_->WALL, centre);
}

int CDynMapBuilder::Build(int x, int y, uint8_t facing) {
  if (!map_) return 0;
  blocked_ = 0;
  const int midX = width_ / 2, midY = height_ / 2;
  const CDynMapDef* centre = defs_->FindByTile(GetParentTile(x, y));
  // The floor of the encounter cell's own entry goes before the general one, and a cell without an
  // entry gets the general one.
  const uint16_t floor = centre && centre->EFLOOR ? centre->EFLOOR : defs_->FLOOR;
  map_->grid->FillPattern(&floor, sizeof floor);
  for (const int cornerX : {0, width_ - 1})
    for (const int cornerY : {0, height_ - 1}) SetTile(cornerX, cornerY, defs_->WALL);
  // A centre feature: its tile, or a square of it clipped to the arena. Tile 0 draws nothing,
  // so that no hole opens in the floor.
  if (centre && centre->DTILE && centre->DTYPE == dyntype::CENTRE_TILE)
    SetTile(midX, midY, centre->DTILE);
  // In a 9 by 7 arena a WPARAM of 1 covers columns 3 to 5 and rows 2 to 4.
  if (centre && centre->DTILE && centre->DTYPE == dyntype::CENTRE_SQUARE) {
    const int reach = centre->WPARAM;
    for (int cellY = std::max(0, midY - reach); cellY <= std::min(height_ - 1, midY + reach);
         ++cellY)
      for (int cellX = std::max(0, midX - reach); cellX <= std::min(width_ - 1, midX + reach);
           ++cellX)
        SetTile(cellX, cellY, centre->DTILE);
  }

  // The entry of the parent cell each side faces, if any.
  const CDynMapDef* sides[4];
  int walls = 0;
  for (int side = 0; side < 4; ++side) {
    // Turns a side of the arena into a map direction: for a party facing east (1), side 0 looks
    // east and side 3, the left, looks north.
    const int direction = (facing + side) % 4;
    const CDynMapDef* entry =
        defs_->FindByTile(GetParentTile(x + kStepX[direction], y + kStepY[direction]));
    sides[side] = entry;
    // A neighbour without an entry counts as open here and does not add to the walls.
    if (entry && !IsOpenDynType(entry->DTYPE)) {
      ++walls;
      DrawWallSide(side, entry->DTILE);
      continue;
    }
    const uint16_t sideFloor = entry && entry->EFLOOR ? entry->EFLOOR : defs_->FLOOR;
    // The whole arena already has the centre's floor, so only a side that differs is drawn.
    if (sideFloor != floor) DrawSide(side, sideFloor, 0);
  }

  if (!centre || centre->DTYPE != dyntype::DIVIDING) return 1;
  // A dividing centre between two walls runs a wall from one to the other; otherwise it walls
  // off every side that is not open ground of its own.
  if (walls == 2 && IsDivider(sides[1]) && IsDivider(sides[3])) {
    DrawWallSide(kArenaMiddleRow, centre->DTILE);
    // Bits 2 and 8 stand for sides 1 and 3, the two that the middle row joins.
    blocked_ |= 2 | 8;
  } else if (walls == 2 && IsDivider(sides[0]) && IsDivider(sides[2])) {
    DrawWallSide(kArenaMiddleColumn, centre->DTILE);
    blocked_ |= 1 | 4;
  } else {
    // Neighbours that are walls were drawn above and keep their own tile, and an OPEN entry stays
    // open.
    for (int side = 0; side < 4; ++side) {
      const CDynMapDef* entry = sides[side];
      if (!entry || entry->DTYPE == dyntype::CENTRE_TILE || entry->DTYPE == dyntype::CENTRE_SQUARE)
        DrawWallSide(side, centre->DTILE);
    }
  }
  return 1;
}

int CDynMapBuilder::SetStart(int side) {
  int x = 0, y = 0;
  if (!map_ || !GetSideStart(&x, &y, width_, height_, side)) return 0;
  // Set before the exits are made, so the start stays changed even if SetExitBorders fails.
  map_->startX = int16_t(x);
  map_->startY = int16_t(y);
  return SetExitBorders(map_.get());
}
