// What the window shows until the title screen exists: the first map of
// scenario 1 overhead, animated by the game timer, scrolled by the arrow keys.
#pragma once

#include <cstdint>
#include <memory>

#include "display/MDisplay.h"

constexpr int kPreviewScenario = 1;
constexpr uint16_t kPreviewMap = 1;
constexpr int kPreviewColumns = 11, kPreviewRows = 9, kPreviewScale = 2;
constexpr uint32_t kPreviewTimerMs = 1000;
// The game timer's counter runs 0..kPreviewTickMax.
constexpr int kPreviewTickMax = 23;

class CMapPreview {
 public:
  // 0, showing nothing, when the scenario's tiles or map cannot be loaded.
  int Init();
  // The whole view drawn anew.
  void Redraw();
  // One tick of the game timer.
  void Tick();
  void Scroll(int dx, int dy);

 private:
  std::unique_ptr<CTileSet> tiles_;
  std::unique_ptr<CBArraySet> frames_;
  std::unique_ptr<CTileMap> map_;
  CMDisplay display_;
  bool shown_ = false;
  int tick_ = 0;
};
