/*
 * Loads tiles, frames and map, hands them to the display, then draws, animates and scrolls it.
 * Until Init has succeeded shown_ stays false and the display is left alone.
 */
#include "shell/MapPreview.h"

#include "display/MapSet.h"
#include "display/TileSetFile.h"

int CMapPreview::Init() {
  if (!LoadFSTS(&tiles_, &frames_, kPreviewScenario, nullptr) ||
      !LoadCreateMap(&map_, kPreviewScenario, kPreviewMap))
    return 0;
  if (!display_.SetView(0, 0, kPreviewColumns, kPreviewRows, kPreviewScale) ||
      !display_.SetSets(tiles_.get(), frames_.get()) || !display_.SetFSBMode(1))
    return 0;
  // A map whose start lies outside it is shown from its middle.
  if (!display_.SetMap(map_.get())) display_.SetPositionFrac(0.5f, 0.5f);
  shown_ = true;
  return 1;
}

void CMapPreview::Redraw() {
  if (!shown_) return;
  display_.CreateSTMap();
  display_.CreateSFMap();
  display_.RenderFSBuffer();
  display_.Display();
}

void CMapPreview::Tick() {
  // Wraps after kPreviewTickMax: 22, 23, 0, 1. The count advances even while nothing is shown.
  tick_ = tick_ == kPreviewTickMax ? 0 : tick_ + 1;
  if (shown_) display_.Animate(tick_);
}

void CMapPreview::Scroll(int dx, int dy) {
  if (!shown_) return;
  display_.Scroll(dx, dy);
  Redraw();
}
