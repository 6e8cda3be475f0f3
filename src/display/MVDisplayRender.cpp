// The first-person view: the view grid from the map, then the cells drawn
// far to near with the perspective of halving scales.
#include "display/MVDisplay.h"
#include "framework/Print.h"

namespace {

// A coordinate brought into 0..size-1 by whole map sizes.
int Wrap(int v, int size) {
  // The remainder takes the sign of v: with size 10, 12 gives 2, and -1 stays -1 until the next
  // line makes it 9.
  v %= size;
  return v < 0 ? v + size : v;
}

}  // namespace

// Render reads only the grids filled here, so this must run again after a move, a turn or a change
// of the overlay.
int CMVDisplay::CreateScreenTileMap() {
  if (facing_ > 3) return 0;
  // A blank view draws just its border, so it needs neither map nor grid.
  if (blank_) return 1;
  if (!cells_ || tileGrid_.empty()) return 0;
  for (int c = 0; c < columns_; ++c)
    for (int r = 0; r < rows_; ++r) {
      // The side offset runs from left (c = 0) to right, the depth ahead.
      const int side = c - centerColumn_;
      int x = positionX_, y = positionY_;
      // At (5, 5) with facing 1, the left column (side -1) at depth 2 is the cell (7, 4).
      switch (facing_) {
        case 0:
          x += side;
          y -= r;
          break;
        case 1:
          x += r;
          y += side;
          break;
        case 2:
          x -= side;
          y += r;
          break;
        default:
          x -= r;
          y -= side;
          break;
      }
      uint16_t& tile = tileGrid_[ViewIndex(c, r)];
      uint16_t& overlay = overlayGrid_[ViewIndex(c, r)];
      if (InMap(x, y)) {
        tile = MapTile(x, y);
        overlay = OverlayTile(x, y);
      } else {
        GetBorderTile(&tile, &overlay, x, y);
      }
    }
  return 1;
}

// Both IDs start at 0, so each early return and unknown fill mode leaves nothing to draw.
void CMVDisplay::GetBorderTile(uint16_t* outTile, uint16_t* outOverlay, int x, int y) const {
  *outTile = *outOverlay = 0;
  if (!map_ || !cells_) return;
  const bool north = y < 0, south = y >= mapHeight_;
  MapSide side;
  if (x < 0)
    side = north ? kSideNW : south ? kSideSW : kSideW;
  else if (x >= mapWidth_)
    side = north ? kSideNE : south ? kSideSE : kSideE;
  else if (north)
    side = kSideN;
  else if (south)
    side = kSideS;
  else
    return;
  const CMapBorder* border = map_->borders[side];
  if (!border) return;
  switch (border->fillMode) {
    case kBorderFillTile:
      *outTile = border->fillTile;
      break;
    // Repeats the nearest edge cell on the four straight sides; corners stay 0.
    case kBorderFillEcho:
      if (side == kSideN) *outTile = MapTile(x, 0);
      if (side == kSideE) *outTile = MapTile(mapWidth_ - 1, y);
      if (side == kSideS) *outTile = MapTile(x, mapHeight_ - 1);
      if (side == kSideW) *outTile = MapTile(0, y);
      break;
    // The one mode that yields an overlay ID too. On a map 10 wide, x = -1 reads column 9, and
    // corners wrap on both axes.
    case kBorderFillWrap:
      x = Wrap(x, mapWidth_);
      y = Wrap(y, mapHeight_);
      *outTile = MapTile(x, y);
      *outOverlay = OverlayTile(x, y);
      break;
    default:
      break;
  }
}

int CMVDisplay::FrameOf(const CVTile* tile, int piece, int row, uint16_t* frameID) const {
  *frameID = 0;
  // No tile counts as success with frame 0, so 0 is returned only when a tile's own lookup fails.
  return !tile || tile->GetFrameFor(frameID, animFrame_, piece, row, facing_);
}

int CMVDisplay::Render() {
  if (!image_ || !renderer_ || tileGrid_.empty()) return 0;
  // Has to come first: it clears the image, and the cells are then drawn over the border.
  if (!DrawBorder()) return 0;
  if (blank_) return 1;
  const auto blocks = [&](int row) {
    const CVTile* tile = TileOf(tileGrid_[ViewIndex(centerColumn_, row)]);
    return tile && tile->view > 1;
  };
  // The nearest blocking row ahead ends the view. Of 12 rows with blocks at 4 and 7, far is 4;
  // with none it is 11 and farBlocks stays false.
  int far = rows_ - 1;
  bool farBlocks = false;
  for (int r = 1; r < rows_; ++r)
    if (blocks(r)) {
      far = r;
      farBlocks = true;
      break;
    }
  // The side columns read the far limit and whether it and the own cell block.
  farRow_ = far;
  farBlocks_ = farBlocks;
  ownBlocks_ = blocks(0);
  if (!RenderSideColumn(0, 1, 3, 5) || !RenderSideColumn(2, 2, 4, 6)) return 0;
  // The centre comes after both sides and so covers them where they overlap; within a row the
  // overlay lies over the tile.
  for (int r = far; r >= 0; --r)
    if (!RenderCenterCell(tileGrid_[ViewIndex(centerColumn_, r)], r) ||
        !RenderCenterCell(overlayGrid_[ViewIndex(centerColumn_, r)], r))
      return 0;
  return 1;
}

int CMVDisplay::RenderSideColumn(int column, int ownPiece, int sidePiece, int extraPiece) {
  if (column < 0 || column >= columns_ || tileGrid_.empty()) return 0;
  const CVTile* nearer = nullptr;  // the cell one row further out, drawn before
  for (int r = farRow_; r >= 0; --r) {
    const CVTile* tile = TileOf(tileGrid_[ViewIndex(column, r)]);
    uint16_t own, frame;
    if (!FrameOf(tile, ownPiece, r, &own)) return 0;
    const bool tileBlocks = tile && tile->view > 1;
    const bool fartherBlocks = nearer && nearer->view > 1;
    // Clearing own drops the extra piece as well, while the farther cell's side face is still
    // drawn below.
    if ((r == farRow_ && farBlocks_) || (r == 0 && ownBlocks_)) own = 0;
    // The side face of the farther cell, seen past this open one.
    if (!tileBlocks && nearer &&
        (!FrameOf(nearer, sidePiece, r, &frame) || !RenderFrameAtRow(frame, r)))
      return 0;
    if (own) {
      if (!RenderFrameAtRow(own, r)) return 0;
      // The extra piece is left out when the next cell outward blocks.
      if (!fartherBlocks && (!FrameOf(tile, extraPiece, r, &frame) || !RenderFrameAtRow(frame, r)))
        return 0;
    }
    // Stored even when null, so an empty cell gives the next row no side face.
    nearer = tile;
  }
  return 1;
}

int CMVDisplay::RenderCenterCell(uint16_t tileID, int row) {
  uint16_t frame;
  return FrameOf(TileOf(tileID), kPieceFront, row, &frame) && RenderFrameAtRow(frame, row);
}

// Frame 0 is nothing to draw.
int CMVDisplay::RenderFrameAtRow(uint16_t frameID, int row) {
  if (!frameID) return 1;
  if (!renderer_) return 0;
  int x = rOffsetX_, y = rOffsetY_, stepX = sideX_, stepY = sideY_;
  float scale = 1.0f;
  // With offset 0 and steps 64 and 32, rows 1, 2 and 3 start at (64, 32), (96, 48) and (112, 56)
  // with scales 0.5, 0.25 and 0.125. Integer halving brings the step to 0, so x stays at 127 from
  // row 7 on.
  for (int i = 0; i < row; ++i) {
    scale *= 0.5f;
    x += stepX;
    y += stepY;
    stepX /= 2;
    stepY /= 2;
  }
  return renderer_->RenderFrameID(frameID, x, y, scale, scale);
}

int CMVDisplay::DrawBorder() {
  if (!image_ || !renderer_ || !image_->FillBytes(0)) return 0;
  switch (borderMode_) {
    case kFPBorderNone:
      return 1;
    case kFPBorderFrame:
      return renderer_->RenderFrameID(borderID_, 0, 0, 1.0f, 1.0f);
    case kFPBorderTile: {
      // A tile that gives frame 0 draws nothing here, as everywhere else.
      uint16_t frame;
      const CVTile* tile = TileOf(borderID_);
      return FrameOf(tile, kPieceFront, 0, &frame) &&
             (!frame || renderer_->RenderFrameID(frame, 0, 0, 1.0f, 1.0f));
    }
    // Any mode not named above also gets the lines.
    default: {
      uint8_t white[4], green[4], violet[4];
      PackRGB(white, 255, 255, 255);
      PackRGB(green, 31, 191, 0);
      PackRGB(violet, 159, 0, 255);
      image_->DrawHLine(white, 0, width_ - 1, 0);
      image_->DrawHLine(white, 0, width_ - 1, height_ - 1);
      // The side lines run between the top and bottom ones, leaving the corners white: a height of
      // 128 gives rows 1 to 126, a height of 2 none.
      if (height_ > 2) {
        image_->DrawVLine(green, 0, 1, height_ - 2);
        image_->DrawVLine(violet, width_ - 1, 1, height_ - 2);
      }
      return 1;
    }
  }
}

int CMVDisplay::FullRedraw() {
  // Each step uses the result of the one before, grid to image to window, so the first failure is
  // reported and ends the redraw.
  if (!CreateScreenTileMap()) {
    PrintLine("ERROR (FullRedraw vector): Create screen tile map failed");
    return 0;
  }
  if (!Render()) {
    PrintLine("ERROR (FullRedraw vector): Render failed");
    return 0;
  }
  if (!Display()) {
    PrintLine("ERROR (FullRedraw vector): Display function failed");
    return 0;
  }
  return 1;
}
