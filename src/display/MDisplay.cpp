// Set-up of the overhead display, its view cells, coordinates and overlay.
#include "display/MDisplay.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

#include "display/TileIDCells.h"

namespace {

constexpr int kPixelBytes = 4;

// The sizes come in as long long so that a product such as columns times frame width is checked
// against INT_MAX before it is narrowed. Null stands for a size out of range, a failed allocation
// and a failed Init or fill alike.
std::unique_ptr<CBArray> MakeZeroedGrid(long long width, long long height, int cellSize) {
  if (width > INT_MAX || height > INT_MAX) return nullptr;
  std::unique_ptr<CBArray> grid(new (std::nothrow) CBArray);
  if (!grid || !grid->Init(int(width), int(height), cellSize) || !grid->FillBytes(0))
    return nullptr;
  return grid;
}

int ClampToInt(long long value) { return int(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

template <typename T>
std::unique_ptr<T[]> MakeCellArray(int columns, int rows) {
  if (!GridByteSize(columns, rows, sizeof(T))) return nullptr;
  // The empty parentheses zero the array, so each cell starts as a null pointer.
  return std::unique_ptr<T[]>(new (std::nothrow) T[size_t(columns) * size_t(rows)]());
}

}  // namespace

CMDisplay::~CMDisplay() = default;

// ---- set-up

int CMDisplay::SetView(int x, int y, int columns, int rows, int scale) {
  if (x >= 0) screenX_ = x;
  if (y >= 0) screenY_ = y;
  if (scale > 0) scale_ = scale;
  // With neither count given, only the position and scale change, and the cells keep their
  // contents.
  if (columns <= 0 && rows <= 0) return 1;
  if (columns <= 0) columns = columns_;
  if (rows <= 0) rows = rows_;
  // The test for the maps matters on first use: a display starts as 1 x 1 without maps, so a
  // request for 1 x 1 still has to build them.
  if (columns == columns_ && rows == rows_ && HasCellMaps()) return 1;
  columns_ = columns;
  rows_ = rows;
  // With 11 columns the centre is 5, five cells on either side; with 10 it is also 5, leaving five
  // cells before it and four after.
  centerColumn_ = columns / 2;
  centerRow_ = rows / 2;
  stMap_ = MakeZeroedGrid(columns, rows, sizeof(uint16_t));
  frameMap_ = MakeCellArray<const uint8_t*>(columns, rows);
  tileMap_ = MakeCellArray<const CTile*>(columns, rows);
  // A buffer of the old size would be overrun by the next composition.
  const int buffered = ResetFSBuffer();
  return HasCellMaps() && buffered;
}

// The tile set is stored before the frame set is checked, so a refused frame set returns 0 with
// the new tiles already attached.
int CMDisplay::SetSets(CTileSet* tiles, CBArraySet* frames) {
  if (tiles && tiles != tileSet_) {
    tileSet_ = tiles;
    ForgetCellFrames();
  }
  if (!tileSet_) return 0;
  if (frames && frames != frameSet_) {
    int width = 0, height = 0, cellSize = 0;
    frames->GetDims(&width, &height, &cellSize);
    // The window draws 4-byte pixels only; other frames would be overread.
    if (cellSize != kPixelBytes || width <= 0 || height <= 0) return 0;
    frameSet_ = frames;
    const bool resized =
        width != frameWidth_ || height != frameHeight_ || cellSize != frameCellSize_;
    if (resized) {
      frameWidth_ = width;
      frameHeight_ = height;
      frameCellSize_ = cellSize;
      blankFrame_ = MakeZeroedGrid(width, height, cellSize);
    }
    // This has to come after the new blank frame is made: cells may still point into the old one,
    // which was freed when blankFrame_ was replaced.
    ForgetCellFrames();
    // The buffer goes with the old frame size whatever else fails.
    if (resized && (!ResetFSBuffer() || !blankFrame_)) return 0;
  }
  return frameSet_ ? 1 : 0;
}

// Tile IDs in stMap_ are left alone, so only the tile and frame lookup has to be repeated
// afterwards.
void CMDisplay::ForgetCellFrames() {
  if (!frameMap_ || !tileMap_) return;
  const size_t cells = size_t(columns_) * size_t(rows_);
  std::fill_n(frameMap_.get(), cells, GetBlankFrame());
  std::fill_n(tileMap_.get(), cells, nullptr);
}

int CMDisplay::SetMap(CTileMap* map) {
  int width = 0, height = 0, cellSize = 0;
  uint8_t* cells = nullptr;
  if (!map || !map->grid || !map->grid->GetDims(&width, &height, &cellSize) ||
      cellSize != int(sizeof(uint16_t)) || !map->grid->GetData(&cells))
    return 0;
  // Nothing is changed until all checks have passed, so a refused map leaves the previous one in
  // place. mapCells_ is a raw pointer into the map's grid and is valid only as long as that grid's
  // storage.
  map_ = map;
  mapCells_ = cells;
  mapWidth_ = width;
  mapHeight_ = height;
  // The overlay holds tile IDs laid out for the previous map's width and height.
  FreeOverlay();
  blank_ = 0;
  return SetPosition(map->startX, map->startY);
}

int CMDisplay::SetPosition(int x, int y) {
  if (!InMap(x, y)) return 0;
  posX_ = x;
  posY_ = y;
  return 1;
}

int CMDisplay::SetPositionFrac(float fx, float fy) {
  auto truncated = [](double value) {
    // The inner clamp keeps the conversion to long long in range, and NaN, which clamp would let
    // through, becomes 0. Half of a width of 101 is 50.5 and gives 50.
    return std::isnan(value) ? 0 : ClampToInt((long long)std::clamp(value, -1e18, 1e18));
  };
  posX_ = truncated(double(mapWidth_) * fx);
  posY_ = truncated(double(mapHeight_) * fy);
  return 1;
}

int CMDisplay::Scroll(int dx, int dy) {
  // Adding in long long keeps the sum from overflowing. On a map 100 wide, 98 + 5 = 103 becomes 3,
  // but 98 + 250 = 348 becomes 248, still outside, because the size is subtracted only once.
  auto wrapped = [](long long value, int size) {
    if (value < 0) return ClampToInt(value + size);
    if (value >= size) return ClampToInt(value - size);
    return int(value);
  };
  posX_ = wrapped((long long)posX_ + dx, mapWidth_);
  posY_ = wrapped((long long)posY_ + dy, mapHeight_);
  return 1;
}

int CMDisplay::SetFSBMode(uint8_t on) {
  // The buffer is made before the mode is stored, so the mode is not switched on without one.
  // Switching off keeps the buffer for the next time.
  if (on && !CreateFSBuffer()) return 0;
  fsbMode_ = on;
  return 1;
}

int CMDisplay::CreateFSBuffer() {
  if (!fsBuffer_) {
    // A new buffer has not been drawn yet, so the window cannot be showing it.
    shownBuffer_.valid = false;
    fsBuffer_ = MakeZeroedGrid((long long)columns_ * frameWidth_, (long long)rows_ * frameHeight_,
                               kPixelBytes);
  }
  return fsBuffer_ ? 1 : 0;
}

int CMDisplay::ResetFSBuffer() {
  fsBuffer_.reset();
  shownBuffer_.valid = false;
  return fsbMode_ ? CreateFSBuffer() : 1;
}

int CMDisplay::SetAnimDivisor(uint16_t n) {
  if (!n) return 0;
  animDivisor_ = n;
  return 1;
}

int CMDisplay::SetBlank(uint8_t on) {
  blank_ = on;
  return 1;
}

int CMDisplay::SetAnimFrame(int n) {
  // The remainder of a negative number is negative in C++, hence the added 24: -1 gives -1, then
  // 23, and stays 23.
  animStep_ = (n % kAnimSteps + kAnimSteps) % kAnimSteps;
  return 1;
}

int CMDisplay::AdjustAnimFrame(int delta) {
  // Reducing delta first keeps the sum small, within -23..46, so that it cannot overflow for a
  // large delta.
  return SetAnimFrame(int(animStep_ + delta % kAnimSteps));
}

// ---- view cells and coordinates

int CMDisplay::SetViewTile(int column, int row, uint16_t tileID) {
  if (!stMap_ || !InView(column, row)) return 0;
  WriteTileID(stMap_->GetFirstField(), CellIndex(column, row), tileID);
  return 1;
}

int CMDisplay::SetViewTileRel(int dx, int dy, uint16_t tileID) {
  const long long column = (long long)centerColumn_ + dx, row = (long long)centerRow_ + dy;
  return InView(column, row) ? SetViewTile(int(column), int(row), tileID) : 0;
}

int CMDisplay::SetViewTileAtMap(int x, int y, uint16_t tileID) {
  // This inverts the cell-to-map formula of CreateSTMap: with the position at 20 and centre column
  // 5, map column 22 is shown in view column 7.
  const long long column = (long long)x + centerColumn_ - posX_;
  const long long row = (long long)y + centerRow_ - posY_;
  return InView(column, row) ? SetViewTile(int(column), int(row), tileID) : 0;
}

const uint8_t* CMDisplay::GetViewFrame(int column, int row) const {
  return frameMap_ && InView(column, row) ? frameMap_[CellIndex(column, row)] : nullptr;
}

const CTile* CMDisplay::GetViewTile(int column, int row) const {
  return tileMap_ && InView(column, row) ? tileMap_[CellIndex(column, row)] : nullptr;
}

// The rectangle is clipped to the view, and one that is empty or reversed blanks nothing and still
// returns 1. ScanLOSSector depends on this: a BLOCKED tile in the last of 11 columns gives left 11
// and right 10.
int CMDisplay::BlankRect(int firstColumn, int firstRow, int lastColumn, int lastRow) {
  if (!HasCellMaps()) return 0;
  uint8_t* tiles = stMap_->GetFirstField();
  const uint8_t* blank = GetBlankFrame();
  for (int row = std::max(firstRow, 0); row <= std::min(lastRow, rows_ - 1); ++row)
    for (int column = std::max(firstColumn, 0); column <= std::min(lastColumn, columns_ - 1);
         ++column) {
      const size_t cell = CellIndex(column, row);
      WriteTileID(tiles, cell, 0);
      tileMap_[cell] = nullptr;
      frameMap_[cell] = blank;
    }
  return 1;
}

// Also false without a map or without a border record for that side.
bool CMDisplay::FillsWrap(int side) const {
  return map_ && map_->borders[side] && map_->borders[side]->fillMode == kBorderFillWrap;
}

int CMDisplay::MapToView(int* column, int* row, int x, int y) const {
  if (!map_) return 0;
  long long c = (long long)x + centerColumn_ - posX_;
  long long r = (long long)y + centerRow_ - posY_;
  if (c < 0 && FillsWrap(kSideW))
    c += mapWidth_;
  else if (c >= columns_ && FillsWrap(kSideE))
    c -= mapWidth_;
  if (r < 0 && FillsWrap(kSideN))
    r += mapHeight_;
  else if (r >= rows_ && FillsWrap(kSideS))
    r -= mapHeight_;
  if (!InView(c, r)) return 0;
  if (column) *column = int(c);
  if (row) *row = int(r);
  return 1;
}

int CMDisplay::ViewToMap(int* x, int* y, int column, int row) const {
  const long long mx = (long long)column + posX_ - centerColumn_;
  const long long my = (long long)row + posY_ - centerRow_;
  if (x) *x = ClampToInt(mx);
  if (y) *y = ClampToInt(my);
  return map_ && InMap(mx, my) ? 1 : 0;
}

int CMDisplay::GetPosition(int* x, int* y) const {
  if (x) *x = posX_;
  if (y) *y = posY_;
  return 1;
}

int CMDisplay::GetScreenPos(int* x, int* y) const {
  if (x) *x = screenX_;
  if (y) *y = screenY_;
  return 1;
}

int CMDisplay::GetViewSize(int* columns, int* rows) const {
  if (columns) *columns = columns_;
  if (rows) *rows = rows_;
  return rows_;
}

int CMDisplay::GetViewCenter(int* column, int* row) const {
  if (column) *column = centerColumn_;
  if (row) *row = centerRow_;
  return centerRow_;
}

// Null until a frame set has been attached, so cells filled from it then hold null too.
const uint8_t* CMDisplay::GetBlankFrame() const {
  return blankFrame_ ? blankFrame_->GetFirstField() : nullptr;
}

// ---- overlay

uint8_t* CMDisplay::OverlayCells() const {
  int width = 0, height = 0, cellSize = 0;
  if (!overlay_ || !map_ || !overlay_->GetDims(&width, &height, &cellSize)) return nullptr;
  // A lent overlay made for another map is not read.
  if (width != mapWidth_ || height != mapHeight_ || cellSize != int(sizeof(uint16_t)))
    return nullptr;
  return overlay_->GetFirstField();
}

CBArray* CMDisplay::CreateOverlay() {
  // An overlay already present is returned as it is, lent or own, without a size check;
  // OverlayCells makes that check before its cells are used.
  if (overlay_) return overlay_;
  if (!map_) return nullptr;
  ownOverlay_ = MakeZeroedGrid(mapWidth_, mapHeight_, sizeof(uint16_t));
  overlay_ = ownOverlay_.get();
  return overlay_;
}

int CMDisplay::SetOverlayTile(int x, int y, uint16_t tileID) {
  uint8_t* cells = OverlayCells();
  if (!cells || !InMap(x, y)) return 0;
  // Writing 0 uncovers the map's own tile, since OverlayOrMapTile takes 0 as no overlay.
  WriteTileID(cells, size_t(y) * size_t(mapWidth_) + size_t(x), tileID);
  return 1;
}

int CMDisplay::MoveOverlayTile(int x, int y, int x2, int y2) {
  uint8_t* cells = OverlayCells();
  if (!cells || !InMap(x, y) || !InMap(x2, y2)) return 0;
  const size_t from = size_t(y) * size_t(mapWidth_) + size_t(x);
  // The moved tile replaces whatever the target cell held.
  WriteTileID(cells, size_t(y2) * size_t(mapWidth_) + size_t(x2), ReadTileID(cells, from));
  WriteTileID(cells, from, 0);
  return 1;
}

void CMDisplay::SetOverlay(CBArray* grid) {
  // Without this test, passing in the display's own overlay would free the very grid being set.
  if (grid == overlay_) return;
  ownOverlay_.reset();
  overlay_ = grid;
}

void CMDisplay::AdoptOverlay(std::unique_ptr<CBArray> grid) {
  ownOverlay_ = std::move(grid);
  // Either ownOverlay_ is empty or overlay_ points to the same grid; the overlay methods change
  // both together to keep it so.
  overlay_ = ownOverlay_.get();
}

std::unique_ptr<CBArray> CMDisplay::DetachOverlay() {
  overlay_ = nullptr;
  // For a lent overlay ownOverlay_ is empty, so the caller receives null.
  return std::move(ownOverlay_);
}

void CMDisplay::FreeOverlay() {
  ownOverlay_.reset();
  overlay_ = nullptr;
}
