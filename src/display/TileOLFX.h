// CTileOLFX: the tile overlay effect. Marked copies of the frames of the
// tile in one view cell (or of every view cell) go into a frame set of the
// effect's own and are laid over the cells through the display's overlay
// frame region, so the mark follows the tile's animation while the display
// animates, until Restore. The display must outlive the effect.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "display/FXParams.h"
#include "display/Tile.h"
#include "framework/BArraySet.h"

class CMDisplay;

class CTileOLFX {
 public:
  CTileOLFX() = default;
  // Takes the marks off a display still showing them.
  ~CTileOLFX();
  CTileOLFX(const CTileOLFX&) = delete;
  CTileOLFX& operator=(const CTileOLFX&) = delete;

  // 0 for a null display or when memory fails.
  int Init(CMDisplay* display);
  // Marks the frames of the cell's tile (an empty cell: the blank frame) by
  // type (OLFXMark.h) and shows them; frames built by the last draw of the
  // same tile and type are shown again unless the parameters' reuse flag is
  // 0. 0 for a cell outside the view or when a step fails.
  int Draw(int16_t column, int16_t row, uint16_t type, const CTileOLFXParams* params);
  // Every view cell at once; only the blend type and the black cross mark,
  // other types copy the frames unchanged. Capacity 0 counts the frames
  // (CountViewFrames).
  int DrawAll(uint16_t type, uint16_t capacity, const CTileOLFXParams* params);
  // Shows the display without the marks and frees what the draws built; a
  // later draw needs Init again. 0 when the display cannot be redrawn.
  int Restore();

 private:
  int MakeFrameSet(uint16_t capacity, std::unique_ptr<CBArraySet>* out) const;
  // Adds the marked copy of each of the tile's frames that the set lacks.
  int AddMarkedFrames(CBArraySet* set, const CTile* tile, uint16_t type,
                      const CTileOLFXParams* params) const;
  // The empty cells' tile shows the blank frame under an ID the set lacks
  // (no lookup finds frame 0).
  int AddFallbackFrame(CBArraySet* set, uint16_t type, const CTileOLFXParams* params);
  int Show(const CTile* const* tiles, int16_t firstColumn, int16_t firstRow, int16_t lastColumn,
           int16_t lastRow);
  void SwitchRegionOff();

  const CTile* currentTile_ = nullptr;  // the region's one-cell tile array
  std::unique_ptr<CBArraySet> frames_;
  std::unique_ptr<CTile> fallbackTile_;
  const CTile* lastTile_ = nullptr;
  uint16_t lastType_ = 0;
  CMDisplay* display_ = nullptr;
  std::vector<const CTile*> tileArray_;
  bool regionOn_ = false;  // the display's region points into this effect
};

// The frames the view's tiles need: each distinct tile's frame count once,
// plus 1 for all empty cells together; 0 without a frame set. Held to 65535.
uint16_t CountViewFrames(CMDisplay* display);
