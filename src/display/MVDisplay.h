// CMVDisplay: the first-person view. A view grid of three columns (left,
// centre, right) and a number of depth rows is filled from the map for the
// party's cell and facing; each cell's vector tile is drawn far to near into
// a 32-bit screen image, row r at half the scale of row r - 1, framed by a
// border and shown at a window position with an integer zoom.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "display/TileMap.h"
#include "display/VFRenderer.h"
#include "display/VFrame.h"
#include "display/VTile.h"
#include "framework/BArray.h"

// Border modes.
constexpr uint8_t kFPBorderLines = 0;  // coloured lines round the edge
constexpr uint8_t kFPBorderNone = 1;
constexpr uint8_t kFPBorderFrame = 2;  // a vector frame
constexpr uint8_t kFPBorderTile = 3;   // the front piece of a vector tile

// More depth rows draw nothing: the scale halves on every row.
constexpr int kMaxFPRows = 255;

class CMVDisplay {
 public:
  CMVDisplay() = default;
  CMVDisplay(const CMVDisplay&) = delete;
  CMVDisplay& operator=(const CMVDisplay&) = delete;

  // ---- set-up: the size and rows before Init, refused after it
  int SetSize(int width, int height);
  int SetRows(int n);  // 1..kMaxFPRows
  int SetROffset(int x, int y);
  int SetSide(int x, int y);
  // The view grids, the screen image and its renderer.
  int Init(int screenX, int screenY, int zoom);
  // Not owned; the frame set goes to the renderer too.
  int SetSets(CVTileSet* tiles, CVFrameSet* frames);
  void SetBorder(uint8_t mode, uint16_t id);
  // Not owned. Position and facing become the map's start (0 when it lies
  // outside); the overlay is dropped, the blank flag cleared.
  int SetMap(CTileMap* map);
  // 0, changing nothing, outside the map or for a facing 4..254; 255 keeps
  // the facing.
  int SetPosition(int x, int y, uint8_t facing);

  // ---- drawing
  int CreateScreenTileMap();
  // The tile and overlay IDs of an off-map cell, from the map's border records.
  void GetBorderTile(uint16_t* outTile, uint16_t* outOverlay, int x, int y) const;
  int Render();
  int RenderSideColumn(int column, int ownPiece, int sidePiece, int extraPiece);
  int RenderCenterCell(uint16_t tileID, int row);
  int RenderFrameAtRow(uint16_t frameID, int row);
  int DrawBorder();
  int Display() const;
  int Clear();
  int FullRedraw();
  // Advances the animation on every divisor-th tick and shows the view again.
  int Animate(int tick);
  // The benchmark menu.
  void Benchmark();

  // ---- state
  // While set only the border is drawn.
  int SetBlank(uint8_t flag);
  void SetAnimate(uint8_t flag) { animate_ = flag; }
  uint8_t GetAnimate() const { return animate_; }
  int SetAnimDivisor(uint16_t n);
  int SetAnimFrame(int n);
  int AdjustAnimFrame(int delta) { return SetAnimFrame(animFrame_ + delta); }
  int GetAnimFrame() const { return animFrame_; }
  void GetPosition(int* x, int* y, uint8_t* facing) const;
  // The tile and overlay IDs the view grid holds for a cell.
  uint16_t GetViewTile(int column, int row) const;
  uint16_t GetViewOverlay(int column, int row) const;
  int GetRows() const { return rows_; }

  // ---- overlay: a map-sized grid of tile IDs
  // A new one of zeros in place of any before; null without a map.
  CBArray* CreateOverlay();
  // 0 outside the map or without an overlay.
  int SetOverlayTile(int x, int y, uint16_t tileID);
  int MoveOverlayTile(int x, int y, int x2, int y2);
  // Another display's overlay, shown here too and never freed here; null
  // for none. 0 for a grid that is not of the map's size.
  int SetOverlay(CBArray* overlay);
  CBArray* GetOverlay() const { return overlay_; }
  // The display owns the overlay from then on (a map buffer's, given back); 0, the grid freed,
  // for one that is not of the map's size.
  int AdoptOverlay(std::unique_ptr<CBArray> overlay);
  // Lets go of the overlay; one this display made goes to the caller.
  std::unique_ptr<CBArray> DetachOverlay();

  CVFrameSet* GetFrameSet() const { return frames_; }
  CVTileSet* GetTileSet() const { return tiles_; }
  CBArray* GetImage() const { return image_.get(); }
  int GetSize(int* width, int* height) const;

 private:
  size_t ViewIndex(int column, int row) const {
    return size_t(column) * size_t(rows_) + size_t(row);
  }
  bool InMap(int x, int y) const {
    return cells_ && x >= 0 && y >= 0 && x < mapWidth_ && y < mapHeight_;
  }
  uint16_t MapTile(int x, int y) const { return cells_[size_t(y) * size_t(mapWidth_) + size_t(x)]; }
  uint16_t OverlayTile(int x, int y) const;
  CVTile* TileOf(uint16_t id) const { return id && tiles_ ? tiles_->GetByID(id) : nullptr; }
  int FrameOf(const CVTile* tile, int piece, int row, uint16_t* frameID) const;
  void DropOverlay();

  int screenX_ = 0;
  int screenY_ = 0;
  int zoom_ = 0;
  uint8_t blank_ = 0;
  std::unique_ptr<CBArray> image_;
  int width_ = 256;
  int height_ = 128;
  std::unique_ptr<CVFRenderer> renderer_;
  int rOffsetX_ = 0;
  int rOffsetY_ = 0;
  int sideX_ = 64;
  int sideY_ = 32;
  CVFrameSet* frames_ = nullptr;
  CVTileSet* tiles_ = nullptr;
  int animFrame_ = 0;
  CTileMap* map_ = nullptr;
  const uint16_t* cells_ = nullptr;
  int mapWidth_ = 0;
  int mapHeight_ = 0;
  std::vector<uint16_t> tileGrid_;
  std::vector<uint16_t> overlayGrid_;
  int columns_ = 3;
  int rows_ = 12;
  int centerColumn_ = 0;
  int positionX_ = 0;
  int positionY_ = 0;
  uint8_t facing_ = 0;
  // overlay_ is the one shown; ownedOverlay_ holds it when this display made it.
  CBArray* overlay_ = nullptr;
  std::unique_ptr<CBArray> ownedOverlay_;
  uint8_t animate_ = 1;
  uint16_t animDivisor_ = 1;
  uint8_t borderMode_ = kFPBorderLines;
  uint16_t borderID_ = 0;
  // Of the render under way: the far row, whether it blocks the view and
  // whether the party's own cell does.
  int farRow_ = 0;
  bool farBlocks_ = false;
  bool ownBlocks_ = false;
};

// Reads DATA<n>\VConfig.dat into the display:
//   BORDER: NONE | FRAME <id> | TILE <id> | <frame id>   (ID 0: none)
//   SIZE: <width> <height>    ROFFSET: <x> <y>    SIDE: <x> <y>    ROWS: <n>
// 0 without a message for a missing file; a bad value stops the reading with
// "ERROR (LoadCVMDisplayConfig): Failed", keeping the values read before.
int LoadCVMDisplayConfig(CMVDisplay* display, int scenarioID);
