/*
 * Lays marked copies of tile frames over view cells. A draw builds a new frame set, fills it with
 * copies that keep their original frame IDs, marks them, and hands tiles and set to the display's
 * overlay region. That region goes on using this object's set and tile array, so it is switched
 * off before a draw replaces them, and a flag records whether it is on. Init has to come before
 * the first draw and again after Restore, since both draws return 0 without the empty-cell tile it
 * makes.
 */
#include "display/TileOLFX.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "display/MDisplay.h"
#include "display/OLFXMark.h"

namespace {

// The display's frame of the ID, else its blank frame.
const uint8_t* SourceFrame(CMDisplay* display, uint16_t frameID) {
  CBArraySet* frames = display->GetFrameSet();
  uint8_t* frame = nullptr;
  if (frames && frames->FindByID(frameID, &frame)) return frame;
  return display->GetBlankFrame();
}

// Marks a private copy, so the display's own frame stays as it was. The source buffer must hold a
// frame of the set's dimensions, because the copy is sized from the set. A blend without
// parameters asks for frame 0.
int AddMarkedCopy(CMDisplay* display, CBArraySet* set, uint16_t frameID, const uint8_t* source,
                  uint16_t type, const CTileOLFXParams* params, bool* grey) {
  int w, h, cs;
  set->GetDims(&w, &h, &cs);
  CBArray frame;
  if (!source || !frame.Init(w, h, cs) || !frame.CopyFromBuffer(source)) return 0;
  const uint8_t* blend =
      type == kOLFXBlend ? SourceFrame(display, params ? params->blendFrameID : 0) : nullptr;
  return MarkOLFXFrame(&frame, type, params, blend, grey) && set->AddFromArray(frameID, &frame, 1);
}

bool InView(CMDisplay* display, int column, int row) {
  int columns = 0, rows = 0;
  display->GetViewSize(&columns, &rows);
  return column >= 0 && column < columns && row >= 0 && row < rows;
}

}  // namespace

CTileOLFX::~CTileOLFX() { SwitchRegionOff(); }

int CTileOLFX::Init(CMDisplay* display) {
  if (!display) return 0;
  if (display != display_) {
    // Has to run while display_ still names the old display, the one whose region is on.
    SwitchRegionOff();
    // Makes the next Draw build its frames anew from the new display instead of reusing the old
    // set.
    lastTile_ = nullptr;
  }
  display_ = display;
  if (fallbackTile_) return 1;
  std::unique_ptr<CTile> tile(new (std::nothrow) CTile);
  if (!tile || !tile->InitFrames(1)) return 0;
  tile->view = kViewEmptyMark;
  fallbackTile_ = std::move(tile);
  return 1;
}

// Takes the dimensions from the display's frame set, so that its frame buffers can be copied whole
// into the new set.
int CTileOLFX::MakeFrameSet(uint16_t capacity, std::unique_ptr<CBArraySet>* out) const {
  CBArraySet* frames = display_->GetFrameSet();
  int w, h, cs;
  if (!frames) return 0;
  frames->GetDims(&w, &h, &cs);
  out->reset(new (std::nothrow) CBArraySet);
  return *out && (*out)->Init(w, h, cs, capacity, 0);
}

int CTileOLFX::AddMarkedFrames(CBArraySet* set, const CTile* tile, uint16_t type,
                               const CTileOLFXParams* params) const {
  bool grey = false;
  for (int i = 0; i < tile->GetFrameCount(); ++i) {
    uint16_t frameID = 0;
    int slot;
    tile->GetFrame(i, &frameID);
    // A frame already in the set is not copied again: a tile with frames 5, 0, 5, 6 adds just 5
    // and 6, and tiles that share a frame share its copy.
    if (frameID == 0 || set->FindIDSlot(frameID, &slot)) continue;  // frame 0 is never looked up
    if (!AddMarkedCopy(display_, set, frameID, SourceFrame(display_, frameID), type, params, &grey))
      return 0;
  }
  return 1;
}

int CTileOLFX::AddFallbackFrame(CBArraySet* set, uint16_t type, const CTileOLFXParams* params) {
  uint16_t frameID = 1;
  int slot;
  // Takes the lowest free ID: with 1, 2 and 4 in the set it is 3. If 1 to 65535 are all taken, the
  // increment wraps to 0 and the call fails.
  while (set->FindIDSlot(frameID, &slot))
    if (++frameID == 0) return 0;
  fallbackTile_->SetFrame(0, frameID);
  bool grey = false;
  return AddMarkedCopy(display_, set, frameID, display_->GetBlankFrame(), type, params, &grey);
}

// The last column and row are inclusive, so one cell is passed as the same pair twice.
int CTileOLFX::Show(const CTile* const* tiles, int16_t firstColumn, int16_t firstRow,
                    int16_t lastColumn, int16_t lastRow) {
  if (!display_->SetOLFrameRegion(tiles, firstColumn, firstRow, lastColumn, lastRow, frames_.get()))
    return 0;
  // Set before the redraw steps, any of which can fail, so that the region is still switched off
  // later.
  regionOn_ = true;
  // A full-screen buffer is composed again, or it would show the cells without the marks.
  return display_->CreateSFMap() && display_->ApplyOLFrameRegion() && display_->RenderFSBuffer() &&
         display_->Display();
}

// Does nothing without a region, so it can be called repeatedly, and by the destructor of an
// effect that never had a display.
void CTileOLFX::SwitchRegionOff() {
  if (regionOn_) display_->SetOLFrameRegion(nullptr, 0, 0, 0, 0, nullptr);
  regionOn_ = false;
}

int CTileOLFX::Draw(int16_t column, int16_t row, uint16_t type, const CTileOLFXParams* params) {
  if (!display_ || !fallbackTile_ || !InView(display_, column, row)) return 0;
  const CTile* viewTile = display_->GetViewTile(column, row);
  const CTile* tile = viewTile ? viewTile : fallbackTile_.get();
  // Null parameters allow reuse. Two empty cells count as the same tile, since both stand for the
  // fallback tile.
  const bool reuse =
      frames_ && tile == lastTile_ && type == lastType_ && (!params || params->reuse);
  if (!reuse) {
    std::unique_ptr<CBArraySet> set;
    if (!MakeFrameSet(uint16_t(tile->GetFrameCount()), &set)) return 0;
    if (!(viewTile ? AddMarkedFrames(set.get(), tile, type, params)
                   : AddFallbackFrame(set.get(), type, params)))
      return 0;
    SwitchRegionOff();  // the region must not be left on the set freed here
    frames_ = std::move(set);
  }
  currentTile_ = tile;
  if (!Show(&currentTile_, column, row, column, row)) return 0;
  lastTile_ = tile;
  lastType_ = type;
  return 1;
}

int CTileOLFX::DrawAll(uint16_t type, uint16_t capacity, const CTileOLFXParams* params) {
  if (!display_ || !fallbackTile_) return 0;
  if (capacity == 0) capacity = CountViewFrames(display_);
  int columns = 0, rows = 0;
  display_->GetViewSize(&columns, &rows);
  std::unique_ptr<CBArraySet> set;
  if (!MakeFrameSet(capacity, &set)) return 0;
  // Only these two types mark the whole view.
  const uint16_t mark = type == kOLFXBlend || type == kOLFXCrossBlack ? type : 0;
  std::vector<const CTile*> tiles(size_t(columns) * size_t(rows), nullptr);
  bool anyEmpty = false;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const CTile* tile = display_->GetViewTile(column, row);
      if (!tile) {
        // The cell's entry in the array stays null.
        if (params && params->skipEmpty) continue;
        tile = fallbackTile_.get();
        anyEmpty = true;
      } else if (!AddMarkedFrames(set.get(), tile, mark, params)) {
        return 0;
      }
      // Row by row: with 3 columns, column 1 of row 2 is entry 7.
      tiles[size_t(row) * size_t(columns) + size_t(column)] = tile;
    }
  // Its frame ID is chosen once every other frame is in.
  if (anyEmpty && !AddFallbackFrame(set.get(), mark, params)) return 0;
  // Comes before the moves, which free the set and the tile array the region may still be using.
  SwitchRegionOff();
  frames_ = std::move(set);
  tileArray_ = std::move(tiles);
  lastTile_ = nullptr;  // the set no longer holds a single draw's frames
  return Show(tileArray_.data(), 0, 0, int16_t(columns - 1), int16_t(rows - 1));
}

int CTileOLFX::Restore() {
  if (!display_) return 0;
  const int built = display_->CreateSFMap();
  // Happens even when the step before failed, because the set and tiles freed below must not stay
  // in the region.
  SwitchRegionOff();
  const int shown = built && display_->RenderFSBuffer() && display_->Display();
  currentTile_ = nullptr;
  frames_.reset();
  fallbackTile_.reset();
  tileArray_ = {};
  lastTile_ = nullptr;
  lastType_ = 0;
  return shown;
}

uint16_t CountViewFrames(CMDisplay* display) {
  if (!display || !display->GetFrameSet()) return 0;
  int columns = 0, rows = 0;
  display->GetViewSize(&columns, &rows);
  std::unordered_set<const CTile*> seen;
  long count = 0;
  bool anyEmpty = false;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const CTile* tile = display->GetViewTile(column, row);
      if (!tile)
        anyEmpty = true;
      else if (seen.insert(tile).second)
        count += tile->GetFrameCount();
    }
  // Tiles of 3 and 2 frames plus some empty cells give 6. The limit is applied before narrowing,
  // as 65536 would become 0 in 16 bits.
  return uint16_t(std::min<long>(count + anyEmpty, UINT16_MAX));
}
