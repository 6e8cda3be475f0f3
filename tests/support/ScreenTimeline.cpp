/*
 * Holds the message handler slot and the game timer from construction to destruction; a handler
 * set before it is not put back.
 */
#include "ScreenTimeline.h"

#include "platform/Headless.h"
#include "platform/Platform.h"

namespace worldtest {

ScreenTimeline::ScreenTimeline(uint32_t periodMs, std::function<std::string()> sample)
    : sample_(std::move(sample)), start_(plat::headless::Clock()) {
  SetMessageHandler(this);
  SetGameTimer(periodMs);
}

ScreenTimeline::~ScreenTimeline() {
  KillGameTimer();
  SetMessageHandler(nullptr);
}

int ScreenTimeline::HandleMessage(WindowHandle, uint32_t message, uintptr_t wParam, intptr_t,
                                  MessageResult*) {
  if (message != plat::kMsgTimer || wParam != plat::kTimerGame) return 0;
  std::string now = sample_();
  // The first sample is kept whatever it is; after that, A, A, B, A leaves A, B, A with the time
  // of each change.
  if (changes.empty() || changes.back().second != now)
    changes.emplace_back(plat::headless::Clock() - start_, std::move(now));
  return 1;
}

}  // namespace worldtest
