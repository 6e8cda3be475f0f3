// CMDisplay: the overhead map display. A view of columns x rows map cells
// centred on one map position, each cell drawn as the frame of its tile for
// the current animation step, at a window position and an integer scale.
// Cells beyond the map edges show what the map's border records say; an
// overlay of tile IDs (objects, party) covers the map's own tiles; line of
// sight blanks what vision-blocking tiles hide. Every pixel goes to the
// window through DisplayScaledBitmap, cell by cell or, in full-screen-buffer
// mode, composed into one picture first.
//
// A full redraw: CreateSTMap, tile IDs written into view cells, CreateSFMap,
// optionally ApplyLOS, RenderFSBuffer, Display. Animate repeats only the
// frame lookup and the draw; in full-screen-buffer mode, while the window
// still shows the buffer, it composes and draws only the cells whose pixels
// change.
//
// The display owns its per-cell maps, its blank frame, its full-screen buffer
// and the overlay it made or adopted; it never owns the sets, the map, an overlay lent
// to it by SetOverlay, or the overlay frame region.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "display/Tile.h"
#include "display/TileMap.h"
#include "display/TileSet.h"
#include "framework/BArray.h"
#include "framework/BArraySet.h"

// Animation steps run 0..kAnimSteps - 1; a tile with n frames shows frame
// step mod n.
constexpr int kAnimSteps = 24;

class CMDisplay {
 public:
  CMDisplay() = default;
  ~CMDisplay();
  CMDisplay(const CMDisplay&) = delete;
  CMDisplay& operator=(const CMDisplay&) = delete;

  // ---- set-up
  // A negative x or y or a scale below 1 keeps the current value; a count
  // below 1 keeps the current count. A new size makes the per-cell maps anew
  // (all cells 0) and the full-screen buffer anew; 0 when one cannot be made.
  int SetView(int x, int y, int columns, int rows, int scale);
  // Null keeps the current set. 0 without any tile set, and for a frame set
  // whose pixels are not 4 bytes (the window draws only those); 1 when a
  // frame set is attached at the end.
  int SetSets(CTileSet* tiles, CBArraySet* frames);
  // Lets go of the overlay and clears the blank flag, then centres the view
  // on the map's start; 0 when the start lies outside the map (the map stays
  // attached). The map's grid must not be replaced while it is shown.
  int SetMap(CTileMap* map);
  // 0 (unchanged) outside the map.
  int SetPosition(int x, int y);
  // Fractions of the map's width and height, truncated; not bounded.
  int SetPositionFrac(float fx, float fy);
  // A coordinate that leaves the map is wrapped once.
  int Scroll(int dx, int dy);
  // Switching on makes the full-screen buffer when there is none; 0 (mode
  // unchanged) when it cannot be made.
  int SetFSBMode(uint8_t on);
  uint8_t GetFSBMode() const { return fsbMode_; }
  int CreateFSBuffer();
  // Frees the buffer; in full-screen-buffer mode makes it anew.
  int ResetFSBuffer();
  int SetAnimate(uint8_t on) {
    animate_ = on;
    return 1;
  }
  uint8_t GetAnimate() const { return animate_; }
  // Animate acts on every n-th tick; 0 is refused.
  int SetAnimDivisor(uint16_t n);
  // While set, every view cell gets tile ID 0.
  int SetBlank(uint8_t on);
  // step := n mod 24, kept in 0..23.
  int SetAnimFrame(int n);
  int AdjustAnimFrame(int delta);

  // ---- building and drawing
  // Tile IDs of the view cells: overlay, map or border. 0 without a map.
  int CreateSTMap();
  // Tiles and frames of the view cells for the current step; a cell whose
  // tile or frame is missing shows the blank frame (keeping a tile found).
  int CreateSFMap();
  // Composes the frames into the full-screen buffer; 1 at once when the mode
  // is off, 0 in the mode without a buffer.
  int RenderFSBuffer();
  int Display();
  int DisplayCells();
  int DisplayFSB();
  // CreateSFMap and the draw; the screen-tile map is kept.
  int Refresh();
  // Shows the whole view black.
  int Clear();
  // One tick of the UI timer with the timer's counter: the next step's frames
  // drawn, the screen-tile map kept (blanked and written cells stay).
  int Animate(int tick);
  // A frame-sized image in one view cell; 0 outside the view.
  int DisplayCellImage(const uint8_t* image, int column, int row);

  // ---- view cells and coordinates (0 outside the view)
  int SetViewTile(int column, int row, uint16_t tileID);
  // Offset from the centre cell.
  int SetViewTileRel(int dx, int dy, uint16_t tileID);
  // The cell that shows map cell (x, y), without wrapping.
  int SetViewTileAtMap(int x, int y, uint16_t tileID);
  const uint8_t* GetViewFrame(int column, int row) const;
  const CTile* GetViewTile(int column, int row) const;
  // Tile ID 0, no tile and the blank frame for every cell of the rectangle
  // that lies in the view.
  int BlankRect(int firstColumn, int firstRow, int lastColumn, int lastRow);
  // The view cell showing map cell (x, y), across WRAP borders; 1 when it is
  // in the view (outputs written only then).
  int MapToView(int* column, int* row, int x, int y) const;
  // Always writes the map cell of the view cell; 1 when it lies in the map.
  int ViewToMap(int* x, int* y, int column, int row) const;
  int GetPosition(int* x, int* y) const;
  int GetScreenPos(int* x, int* y) const;
  // The result is the rows.
  int GetViewSize(int* columns, int* rows) const;
  // The result is the centre row.
  int GetViewCenter(int* column, int* row) const;
  // The animation step.
  int GetSixthField() const { return animStep_; }
  const uint8_t* GetBlankFrame() const;
  CBArray* GetSTMap() const { return stMap_.get(); }
  CTileSet* GetTileSet() const { return tileSet_; }
  CBArraySet* GetFrameSet() const { return frameSet_; }

  // ---- overlay: a map-sized grid of tile IDs shown instead of the map's
  // The existing overlay, else a new zeroed one of the map's size; null
  // without a map or memory.
  CBArray* CreateOverlay();
  int SetOverlayTile(int x, int y, uint16_t tileID);
  // The tile moves from (x, y) to (x2, y2); 0 when either is outside the map.
  int MoveOverlayTile(int x, int y, int x2, int y2);
  // Shows an overlay that stays another's (the main display's, lent to the
  // view map; null: none). An overlay of the display's own is freed.
  void SetOverlay(CBArray* grid);
  // The display owns the overlay from then on (a map buffer's, given back).
  void AdoptOverlay(std::unique_ptr<CBArray> grid);
  CBArray* GetOverlay() const { return overlay_; }
  // Forgets the overlay without freeing it: a lent one stays its owner's,
  // the display's own goes to the caller.
  std::unique_ptr<CBArray> DetachOverlay();

  // ---- overlay frame region: tiles drawn over a rectangle of view cells,
  // one per cell in row-major order. The parts of the rectangle beyond the
  // view are not drawn. The frame set (null: the display's) must have the
  // display's frame size. A null array switches the region off.
  int SetOLFrameRegion(const CTile* const* tiles, int16_t firstColumn, int16_t firstRow,
                       int16_t lastColumn, int16_t lastRow, CBArraySet* frames);
  int ApplyOLFrameRegion();

  // ---- line of sight: cells hidden behind BLOCKED tiles are blanked; the
  // cell looked from is never blanked.
  int ApplyLOS();
  // 0 when the cell is outside the view.
  int ApplyLOSFrom(int column, int row);
  // Scans from (c0, r0) toward (c1, r1), rows outer, columns inner, and
  // blanks the band beyond each BLOCKED tile in the directions the scan moves
  // (a direction it does not move in is blanked across the whole view).
  int ScanLOSSector(int c0, int r0, int c1, int r1);

  // The developer menu timing the drawing steps.
  int UIBenchmark();

 private:
  bool InView(long long column, long long row) const {
    return column >= 0 && column < columns_ && row >= 0 && row < rows_;
  }
  bool InMap(long long x, long long y) const {
    return x >= 0 && x < mapWidth_ && y >= 0 && y < mapHeight_;
  }
  size_t CellIndex(int column, int row) const { return size_t(column) + size_t(row) * columns_; }
  bool HasCellMaps() const { return stMap_ && frameMap_ && tileMap_; }
  // The overlay's cells when it fits the map, else null.
  uint8_t* OverlayCells() const;
  // Cells inside the map.
  uint16_t MapTile(long long x, long long y) const;
  uint16_t OverlayOrMapTile(const uint8_t* overlay, long long x, long long y) const;
  // The tile ID the view cell showing map cell (x, y) gets.
  uint16_t CellTile(const uint8_t* overlay, long long x, long long y) const;
  uint16_t GetBorderTile(int side, const uint8_t* overlay, long long x, long long y) const;
  bool FillsWrap(int side) const;
  // Window position of a view cell's top-left pixel; false when it leaves
  // the window's coordinate range.
  bool CellScreenPos(int column, int row, int* x, int* y) const;
  void FreeOverlay();
  // Frames of another size would be overread when drawn as the display's.
  bool HasFrameSize(const CBArraySet* frames) const;
  // After a set changes, no cell may keep a frame or tile of the old one.
  void ForgetCellFrames();
  // The frame draw of Refresh and Animate.
  int DrawFrames();
  // Copies the cell's frame into the full-screen buffer; whether a byte changed.
  bool ComposeCell(int column, int row);
  bool BufferStillShown() const;
  int AnimateBuffer();

  CTileSet* tileSet_ = nullptr;
  CBArraySet* frameSet_ = nullptr;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  int frameCellSize_ = 0;
  int animStep_ = 0;
  CTileMap* map_ = nullptr;
  const uint8_t* mapCells_ = nullptr;
  int mapWidth_ = 0;
  int mapHeight_ = 0;
  int screenX_ = 0;
  int screenY_ = 0;
  int scale_ = 1;
  uint8_t blank_ = 0;
  std::unique_ptr<CBArray> stMap_;              // 16-bit tile IDs
  std::unique_ptr<const uint8_t*[]> frameMap_;  // the pixels each cell shows
  std::unique_ptr<const CTile*[]> tileMap_;     // null: no tile
  int columns_ = 1;
  int rows_ = 1;
  int centerColumn_ = 0;
  int centerRow_ = 0;
  int posX_ = 0;
  int posY_ = 0;
  std::unique_ptr<CBArray> blankFrame_;
  std::unique_ptr<CBArray> ownOverlay_;
  CBArray* overlay_ = nullptr;  // the own overlay or a lent one
  uint8_t fsbMode_ = 0;
  std::unique_ptr<CBArray> fsBuffer_;
  // While valid, the window shows the buffer as it is, at this place and
  // scale, and nothing else drew there after the change numbered `change`.
  struct ShownBuffer {
    bool valid = false;
    int x = 0, y = 0, scale = 0;
    uint64_t change = 0;
  };
  ShownBuffer shownBuffer_;
  std::vector<size_t> changedCells_;  // AnimateBuffer's, kept to spare allocations
  uint8_t animate_ = 1;
  uint16_t animDivisor_ = 1;
  const CTile* const* olTiles_ = nullptr;
  int16_t olFirstColumn_ = 0;
  int16_t olFirstRow_ = 0;
  int16_t olLastColumn_ = 0;
  int16_t olLastRow_ = 0;
  CBArraySet* olFrames_ = nullptr;
};
