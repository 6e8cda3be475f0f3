// What the window shows while an effect holds the game: a sample taken at every tick of the
// game timer, which only the timeline answers, and kept with the virtual time since the start
// whenever it differs from the one before.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/Window.h"

namespace worldtest {

class ScreenTimeline : public CMessageHandler {
 public:
  ScreenTimeline(uint32_t periodMs, std::function<std::string()> sample);
  // No message handler afterwards.
  ~ScreenTimeline() override;

  int HandleMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam,
                    MessageResult* result) override;

  // (ms since the start, sample) at each change.
  std::vector<std::pair<uint64_t, std::string>> changes;

 private:
  std::function<std::string()> sample_;
  uint64_t start_;
};

}  // namespace worldtest
