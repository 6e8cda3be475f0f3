// The screen-tile map: which tile ID each view cell shows, inside the map
// and beyond its edges.
#include "display/MDisplay.h"
#include "display/TileIDCells.h"

// There is no bounds test here: callers must pass a cell inside the map.
uint16_t CMDisplay::MapTile(long long x, long long y) const {
  return ReadTileID(mapCells_, size_t(y) * size_t(mapWidth_) + size_t(x));
}

uint16_t CMDisplay::OverlayOrMapTile(const uint8_t* overlay, long long x, long long y) const {
  const uint16_t covered =
      overlay ? ReadTileID(overlay, size_t(y) * size_t(mapWidth_) + size_t(x)) : 0;
  // Tile ID 0 in the overlay means the cell is not covered, so an overlay cannot show tile 0 over
  // the map.
  return covered ? covered : MapTile(x, y);
}

uint16_t CMDisplay::GetBorderTile(int side, const uint8_t* overlay, long long x,
                                  long long y) const {
  const CMapBorder* border = map_->borders[side];
  if (!border) return 0;
  switch (border->fillMode) {
    case kBorderFillTile:
      return border->fillTile;
    case kBorderFillWrap:
      // Adding the width makes a negative remainder positive: on a map 100 wide, -3 becomes 97 and
      // 102 becomes 2. Both axes are reduced, so corners wrap too.
      x = (x % mapWidth_ + mapWidth_) % mapWidth_;
      y = (y % mapHeight_ + mapHeight_) % mapHeight_;
      return OverlayOrMapTile(overlay, x, y);
    // Echo repeats the nearest edge cell from the map alone; an overlay tile on that edge is not
    // repeated.
    case kBorderFillEcho:
      switch (side) {
        case kSideN:
          return MapTile(x, 0);
        case kSideE:
          return MapTile(mapWidth_ - 1, y);
        case kSideS:
          return MapTile(x, mapHeight_ - 1);
        case kSideW:
          return MapTile(0, y);
      }
      return 0;  // corners
  }
  return 0;
}

uint16_t CMDisplay::CellTile(const uint8_t* overlay, long long x, long long y) const {
  if (InMap(x, y)) return OverlayOrMapTile(overlay, x, y);
  return GetBorderTile(GetSideBeyond(x, y, mapWidth_, mapHeight_), overlay, x, y);
}

int CMDisplay::CreateSTMap() {
  if (!map_ || !stMap_) return 0;
  uint8_t* cells = stMap_->GetFirstField();
  // Fetched once for the whole pass; null, when there is no fitting overlay, makes every lookup
  // use the map.
  const uint8_t* overlay = OverlayCells();
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_; ++column) {
      // With the position at 20 and centre column 5, column 0 shows map column 15 and column 5
      // shows 20.
      const long long x = (long long)posX_ - centerColumn_ + column;
      const long long y = (long long)posY_ - centerRow_ + row;
      WriteTileID(cells, CellIndex(column, row), blank_ ? 0 : CellTile(overlay, x, y));
    }
  return 1;
}
