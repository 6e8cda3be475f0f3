// The first-person display's set-up, state and overlay.
#include "display/MVDisplay.h"

#include "display/ImageDisplay.h"

// Keeps the set-up and state of a first-person view, along with the overlay of tile IDs laid on
// its map. Size and rows are settled before Init, which allocates the view grids, the image and
// the renderer from them. SetMap stores the cell pointer and map size that the later position and
// overlay checks rely on. The overlay is read through overlay_ whether borrowed or owned, and
// ownedOverlay_ alone decides whether it is freed here.
int CMVDisplay::SetSize(int width, int height) {
  if (image_ || width <= 0 || height <= 0 || !GridByteSize(width, height, 4)) return 0;
  width_ = width;
  height_ = height;
  return 1;
}

int CMVDisplay::SetRows(int n) {
  // The grids are allocated for rows_ and ViewIndex multiplies by it, so it may not change once
  // the image exists.
  if (image_ || n <= 0 || n > kMaxFPRows) return 0;
  rows_ = n;
  return 1;
}

// An origin or step beyond the image draws nothing there, and the rows' sums of larger ones
// would pass the range of int.
int CMVDisplay::SetROffset(int x, int y) {
  if (x < 0 || y < 0 || x > width_ || y > height_) return 0;
  rOffsetX_ = x;
  rOffsetY_ = y;
  return 1;
}

int CMVDisplay::SetSide(int x, int y) {
  if (x < 0 || y < 0 || x > width_ || y > height_) return 0;
  sideX_ = x;
  sideY_ = y;
  return 1;
}

int CMVDisplay::Init(int screenX, int screenY, int zoom) {
  screenX_ = screenX;
  screenY_ = screenY;
  zoom_ = zoom;
  centerColumn_ = columns_ / 2;
  tileGrid_.assign(size_t(columns_) * size_t(rows_), 0);
  overlayGrid_.assign(tileGrid_.size(), 0);
  // Image and renderer are built in locals and moved in last, so a failure leaves image_ null and
  // the size can still be set.
  std::unique_ptr<CBArray> image(new (std::nothrow) CBArray);
  std::unique_ptr<CVFRenderer> renderer(new (std::nothrow) CVFRenderer);
  if (!image || !renderer || !image->Init(width_, height_, 4)) return 0;
  image->FillBytes(0);
  // The raw pointer stays good after the move below, which passes on ownership without moving the
  // image itself.
  renderer->SetImage(image.get());
  renderer->SetFrameSet(frames_);
  image_ = std::move(image);
  renderer_ = std::move(renderer);
  return 1;
}

int CMVDisplay::SetSets(CVTileSet* tiles, CVFrameSet* frames) {
  if (!tiles || !frames) return 0;
  tiles_ = tiles;
  frames_ = frames;
  if (renderer_) renderer_->SetFrameSet(frames);
  return 1;
}

void CMVDisplay::SetBorder(uint8_t mode, uint16_t id) {
  borderMode_ = mode;
  borderID_ = id;
}

// The overlay goes with the map it was made for, whatever the start says.
int CMVDisplay::SetMap(CTileMap* map) {
  int width, height, cellSize;
  uint8_t* cells = nullptr;
  // The cells are read as uint16_t, hence the size of 2. cells_ points into the map's grid, so the
  // map must outlive its use here.
  if (!map || !map->grid || !map->grid->GetDims(&width, &height, &cellSize) || cellSize != 2 ||
      !map->grid->GetData(&cells))
    return 0;
  map_ = map;
  cells_ = reinterpret_cast<const uint16_t*>(cells);
  mapWidth_ = width;
  mapHeight_ = height;
  DropOverlay();
  blank_ = 0;
  return SetPosition(map->startX, map->startY, map->startFacing);
}

int CMVDisplay::SetPosition(int x, int y, uint8_t facing) {
  if (!InMap(x, y) || (facing > 3 && facing != kKeepFacing)) return 0;
  positionX_ = x;
  positionY_ = y;
  if (facing != kKeepFacing) facing_ = facing;
  return 1;
}

void CMVDisplay::GetPosition(int* x, int* y, uint8_t* facing) const {
  if (x) *x = positionX_;
  if (y) *y = positionY_;
  if (facing) *facing = facing_;
}

uint16_t CMVDisplay::GetViewTile(int column, int row) const {
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_ || tileGrid_.empty()) return 0;
  return tileGrid_[ViewIndex(column, row)];
}

uint16_t CMVDisplay::GetViewOverlay(int column, int row) const {
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_ || overlayGrid_.empty()) return 0;
  return overlayGrid_[ViewIndex(column, row)];
}

int CMVDisplay::Display() const { return DisplayCBArray(image_.get(), screenX_, screenY_, zoom_); }

int CMVDisplay::Clear() { return image_ && image_->FillBytes(0) && Display(); }

int CMVDisplay::Animate(int tick) {
  if (!animate_ || tick % animDivisor_ != 0) return 1;
  // The view grid is not rebuilt, so a changed position shows only after CreateScreenTileMap.
  SetAnimFrame(animFrame_ + 1);
  return Render() && Display();
}

int CMVDisplay::SetBlank(uint8_t flag) {
  blank_ = flag;
  return 1;
}

int CMVDisplay::SetAnimDivisor(uint16_t n) {
  // Animate takes the remainder by this value, so 0 is refused.
  if (!n) return 0;
  animDivisor_ = n;
  return 1;
}

int CMVDisplay::SetAnimFrame(int n) {
  // The remainder keeps the sign of n: 25 gives 1, while -1 stays -1 and becomes 23 below.
  animFrame_ = n % 24;
  if (animFrame_ < 0) animFrame_ += 24;
  return 1;
}

int CMVDisplay::GetSize(int* width, int* height) const {
  if (width) *width = width_;
  if (height) *height = height_;
  return 1;
}

// ---- overlay

void CMVDisplay::DropOverlay() {
  overlay_ = nullptr;
  ownedOverlay_.reset();
}

uint16_t CMVDisplay::OverlayTile(int x, int y) const {
  uint16_t id = 0;
  if (overlay_) overlay_->GetCell(&id, x, y);
  return id;
}

CBArray* CMVDisplay::CreateOverlay() {
  if (!map_) return nullptr;
  std::unique_ptr<CBArray> overlay(new (std::nothrow) CBArray);
  if (!overlay || !overlay->Init(mapWidth_, mapHeight_, 2)) return nullptr;
  overlay->FillBytes(0);
  // The old overlay goes only once the new one is ready, so a failed allocation leaves it in use.
  DropOverlay();
  ownedOverlay_ = std::move(overlay);
  overlay_ = ownedOverlay_.get();
  return overlay_;
}

int CMVDisplay::SetOverlayTile(int x, int y, uint16_t tileID) {
  return InMap(x, y) && overlay_ && overlay_->SetCell(&tileID, x, y);
}

int CMVDisplay::MoveOverlayTile(int x, int y, int x2, int y2) {
  if (!InMap(x, y) || !InMap(x2, y2) || !overlay_) return 0;
  const uint16_t id = OverlayTile(x, y), none = 0;
  overlay_->SetCell(&id, x2, y2);
  // Moving a tile onto its own cell must not erase it. On another cell it replaces the ID that was
  // there.
  if (x != x2 || y != y2) overlay_->SetCell(&none, x, y);
  return 1;
}

// An overlay of another size would be read past its end by map cells.
int CMVDisplay::SetOverlay(CBArray* overlay) {
  int width = 0, height = 0, cellSize = 0;
  if (overlay && (!overlay->GetDims(&width, &height, &cellSize) || !overlay->GetFirstField() ||
                  width != mapWidth_ || height != mapHeight_ || cellSize != 2))
    return 0;
  DropOverlay();
  overlay_ = overlay;
  return 1;
}

int CMVDisplay::AdoptOverlay(std::unique_ptr<CBArray> overlay) {
  if (!SetOverlay(overlay.get())) return 0;
  // Ownership is taken after SetOverlay, whose DropOverlay resets ownedOverlay_. When SetOverlay
  // refuses, the parameter frees the grid on return.
  ownedOverlay_ = std::move(overlay);
  return 1;
}

std::unique_ptr<CBArray> CMVDisplay::DetachOverlay() {
  // A borrowed overlay is only forgotten, and the caller then gets null.
  overlay_ = nullptr;
  return std::move(ownedOverlay_);
}
