// Frames of the view cells and their way to the window: cell by cell, or
// composed into the full-screen buffer and drawn at once.
#include <algorithm>
#include <climits>
#include <cstring>

#include "display/MDisplay.h"
#include "display/TileIDCells.h"
#include "framework/Window.h"

// Looks up a frame for each cell of the view at the current animation step, then brings the frames
// to the window either cell by cell or through one bottom-up buffer. The drawing steps read only
// the frame map filled here, so it has to be built first. An overlay region may replace entries
// between building and drawing. shownBuffer_ records where the buffer was last drawn, which lets
// an animation step draw just the cells that changed.
int CMDisplay::CreateSFMap() {
  if (!HasCellMaps()) return 0;
  const uint8_t* tiles = stMap_->GetFirstField();
  const uint8_t* blank = GetBlankFrame();
  const size_t cells = size_t(columns_) * size_t(rows_);
  for (size_t cell = 0; cell < cells; ++cell) {
    const uint16_t id = ReadTileID(tiles, cell);
    const CTile* tile = id && tileSet_ ? tileSet_->GetByID(id) : nullptr;
    uint16_t frameID = 0;
    uint8_t* frame = nullptr;
    const bool found = tile && frameSet_ && tile->GetFrame(animStep_, &frameID) &&
                       frameSet_->FindByID(frameID, &frame);
    // The tile is kept even when its frame is not found; only the picture falls back to the blank
    // frame.
    tileMap_[cell] = tile;
    frameMap_[cell] = found ? frame : blank;
  }
  return 1;
}

bool CMDisplay::ComposeCell(int column, int row) {
  const uint8_t* frame = frameMap_[CellIndex(column, row)];
  // Bytes of one frame line; stride is a whole buffer line. Frames 32 wide with 4-byte cells in 9
  // columns give 128 and 1152.
  const size_t line = size_t(frameWidth_) * size_t(frameCellSize_);
  const size_t stride = line * size_t(columns_);
  // Bottom-up: the view's top row is the buffer's last band.
  uint8_t* out = fsBuffer_->GetFirstField() +
                 size_t(rows_ - 1 - row) * size_t(frameHeight_) * stride + size_t(column) * line;
  bool changed = false;
  for (int i = 0; i < frameHeight_; ++i, out += stride) {
    if (frame) {
      const uint8_t* in = frame + size_t(i) * line;
      if (std::memcmp(out, in, line) == 0) continue;
      std::memcpy(out, in, line);
    } else {
      // A cell without a frame is held as zeros, and lines already zero do not count as a change.
      if (std::all_of(out, out + line, [](uint8_t b) { return b == 0; })) continue;
      std::memset(out, 0, line);
    }
    changed = true;
  }
  return changed;
}

int CMDisplay::RenderFSBuffer() {
  if (!fsbMode_) return 1;
  if (!fsBuffer_ || !frameMap_) return 0;
  // From here the buffer may differ from the window. Left valid, the record would let
  // AnimateBuffer skip cells that were composed but never drawn.
  shownBuffer_.valid = false;
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_; ++column) ComposeCell(column, row);
  return 1;
}

bool CMDisplay::CellScreenPos(int column, int row, int* x, int* y) const {
  // The cast comes first so that the whole product is computed in long long. On false x and y stay
  // unset, so callers must not use them.
  const long long px = screenX_ + (long long)column * frameWidth_ * scale_;
  const long long py = screenY_ + (long long)row * frameHeight_ * scale_;
  if (px > INT_MAX || py > INT_MAX) return false;
  *x = int(px);
  *y = int(py);
  return true;
}

int CMDisplay::Display() { return fsbMode_ ? DisplayFSB() : DisplayCells(); }

int CMDisplay::DisplayCells() {
  if (!frameMap_) return 1;
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_; ++column) {
      int x, y;
      if (CellScreenPos(column, row, &x, &y))
        DisplayScaledBitmap(frameMap_[CellIndex(column, row)], frameWidth_, frameHeight_, x, y,
                            scale_, scale_);
    }
  return 1;
}

int CMDisplay::DisplayFSB() {
  int width = 0, height = 0;
  // The record is made only after a successful draw, and LastChange is read after it, so this draw
  // lies before the mark that BufferStillShown compares with.
  if (fsBuffer_ && fsBuffer_->GetDims(&width, &height, nullptr) &&
      DisplayScaledBitmap(fsBuffer_->GetFirstField(), width, height, screenX_, screenY_, scale_,
                          scale_))
    shownBuffer_ = ShownBuffer{true, screenX_, screenY_, scale_, plat::LastChange()};
  return 1;
}

int CMDisplay::DrawFrames() {
  if (!fsbMode_) return DisplayCells();
  return RenderFSBuffer() && DisplayFSB();
}

bool CMDisplay::BufferStillShown() const {
  const ShownBuffer& s = shownBuffer_;
  if (!s.valid || s.x != screenX_ || s.y != screenY_ || s.scale != scale_) return false;
  const long long width = (long long)columns_ * frameWidth_ * scale_;
  const long long height = (long long)rows_ * frameHeight_ * scale_;
  return !plat::ChangedSince(GetMainWindow(), s.change, screenX_, screenY_,
                             int(std::min<long long>(width, INT_MAX)),
                             int(std::min<long long>(height, INT_MAX)));
}

// The buffer's cells that change are composed; while the window still shows
// the buffer, they alone are drawn (each cell's pixels are its frame's),
// unless they are most of the view, which one draw of the buffer does faster.
int CMDisplay::AnimateBuffer() {
  if (!fsBuffer_ || !frameMap_) return 0;
  // ComposeCell compares with the buffer, not the window, so its answer is of use only while the
  // window still shows the buffer.
  if (!BufferStillShown()) return RenderFSBuffer() && DisplayFSB();
  changedCells_.clear();
  bool whole = false;  // a cell without a frame has no picture of its own to draw
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_; ++column) {
      // Composing goes on for the remaining cells even once whole is set, because DisplayFSB needs
      // the complete buffer.
      if (!ComposeCell(column, row)) continue;
      const size_t cell = CellIndex(column, row);
      if (!frameMap_[cell]) whole = true;
      changedCells_.push_back(cell);
    }
  // In a 9 by 9 view 40 changed cells (80 against 81) are drawn singly, 41 (82) by one draw of the
  // buffer.
  if (whole || 2 * changedCells_.size() > size_t(columns_) * size_t(rows_)) return DisplayFSB();
  for (const size_t cell : changedCells_) {
    int x, y;
    const int column = int(cell % size_t(columns_)), row = int(cell / size_t(columns_));
    if (CellScreenPos(column, row, &x, &y))
      DisplayScaledBitmap(frameMap_[cell], frameWidth_, frameHeight_, x, y, scale_, scale_);
  }
  // Moves the mark past the cells just drawn; otherwise the next step could take them for a
  // foreign change and redraw everything. Position and scale were matched above and still hold.
  shownBuffer_.change = plat::LastChange();
  return 1;
}

// CreateSFMap refills both maps, so what ApplyOLFrameRegion put there is gone until it is applied
// again.
int CMDisplay::Refresh() { return CreateSFMap() && DrawFrames(); }

int CMDisplay::Clear() {
  const uint8_t* blank = GetBlankFrame();
  if (fsbMode_) {
    if (!fsBuffer_ || !blank) return 0;
    shownBuffer_.valid = false;
    fsBuffer_->FillPattern(blank, frameCellSize_);
    return DisplayFSB();
  }
  if (!frameMap_) return 0;
  // Only the frames are blanked; tileMap_ keeps its tiles.
  std::fill_n(frameMap_.get(), size_t(columns_) * size_t(rows_), blank);
  return DisplayCells();
}

int CMDisplay::Animate(int tick) {
  // A tick between steps is a success with nothing to do: a divisor of 4 acts on ticks 0, 4 and 8.
  if (!animate_ || tick % animDivisor_ != 0) return 1;
  animStep_ = animStep_ + 1 == kAnimSteps ? 0 : animStep_ + 1;
  if (!CreateSFMap()) return 0;
  // Must follow CreateSFMap, which would overwrite the region. The result is ignored, so a region
  // that cannot be applied does not stop the animation.
  if (olTiles_) ApplyOLFrameRegion();
  return fsbMode_ ? AnimateBuffer() : DisplayCells();
}

int CMDisplay::DisplayCellImage(const uint8_t* image, int column, int row) {
  int x, y;
  if (!image || !InView(column, row) || !CellScreenPos(column, row, &x, &y)) return 0;
  return DisplayScaledBitmap(image, frameWidth_, frameHeight_, x, y, scale_, scale_);
}

// ---- overlay frame region

bool CMDisplay::HasFrameSize(const CBArraySet* frames) const {
  int width = 0, height = 0, cellSize = 0;
  frames->GetDims(&width, &height, &cellSize);
  return width == frameWidth_ && height == frameHeight_ && cellSize == frameCellSize_;
}

int CMDisplay::SetOLFrameRegion(const CTile* const* tiles, int16_t firstColumn, int16_t firstRow,
                                int16_t lastColumn, int16_t lastRow, CBArraySet* frames) {
  if (!tiles) {
    olTiles_ = nullptr;
    olFrames_ = nullptr;
    return 1;
  }
  // The first corner must lie in the view, while the last may reach beyond it and is clipped when
  // applied.
  if (firstColumn < 0 || firstColumn >= columns_ || firstRow < 0 || firstRow >= rows_ ||
      lastColumn < firstColumn || lastRow < firstRow)
    return 0;
  if (frames && !HasFrameSize(frames)) return 0;
  // Only the pointer is kept, so the caller's array must live until the region is replaced or
  // turned off.
  olTiles_ = tiles;
  olFirstColumn_ = firstColumn;
  olFirstRow_ = firstRow;
  olLastColumn_ = lastColumn;
  olLastRow_ = lastRow;
  olFrames_ = frames;
  return 1;
}

int CMDisplay::ApplyOLFrameRegion() {
  if (!olTiles_) return 1;
  CBArraySet* frames = olFrames_ ? olFrames_ : frameSet_;
  // Sizes are checked again because the sets may have changed since the region was set;
  // ComposeCell would read past the end of a smaller frame.
  if (!HasCellMaps() || !frames || !HasFrameSize(frames)) return 0;
  // Taken before clipping, as it is the array's row length: columns 7 to 10 in a 9-column view
  // step by 4 though only 7 and 8 are used.
  const size_t width = size_t(olLastColumn_ - olFirstColumn_ + 1);
  // The array covers the whole region; only its part inside the view is drawn.
  const int lastColumn = std::min<int>(olLastColumn_, columns_ - 1);
  const int lastRow = std::min<int>(olLastRow_, rows_ - 1);
  for (int row = olFirstRow_; row <= lastRow; ++row)
    for (int column = olFirstColumn_; column <= lastColumn; ++column) {
      const CTile* tile =
          olTiles_[size_t(row - olFirstRow_) * width + size_t(column - olFirstColumn_)];
      uint16_t frameID = 0;
      uint8_t* frame = nullptr;
      // A cell with no tile or frame in the region lets the map's own picture stand.
      if (!tile || !tile->GetFrame(animStep_, &frameID) || !frames->FindByID(frameID, &frame))
        continue;
      const size_t cell = CellIndex(column, row);
      frameMap_[cell] = frame;
      tileMap_[cell] = tile->view == kViewEmptyMark ? nullptr : tile;
    }
  return 1;
}
