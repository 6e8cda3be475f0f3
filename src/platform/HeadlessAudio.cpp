/*
 * Completes sound buffers by a virtual clock instead of playing them. ClockMoved stores the new
 * time and wakes the thread in Run, which finishes due buffers one by one, earliest end first,
 * then sleeps until woken again. Both sides share the clock and the quit flag under lock_.
 */
#include "platform/HeadlessAudio.h"

#include <algorithm>

namespace plat {

namespace {

uint64_t DurationMs(const WaveFormat& f, uint32_t length) {
  uint64_t perSecond = f.avgBytesPerSec;
  // Rounds up, so 1001 bytes at 8000 a second last 126 ms, not 125.
  return std::max<uint64_t>(1, (uint64_t(length) * 1000 + perSecond - 1) / perSecond);
}

}  // namespace

void HeadlessAudio::StopDevice() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard g(lock_);
    quit_ = true;
  }
  wake_.notify_all();
  // Joined with lock_ released, since Run needs it to see quit_ and leave.
  thread_.join();
  voices_.clear();
}

void HeadlessAudio::ClockMoved(uint64_t now, bool settle) {
  std::unique_lock g(lock_);
  clock_ = now;
  if (!thread_.joinable()) return;
  wake_.notify_all();
  uint64_t end;
  if (settle) settled_.wait(g, [&] { return quit_ || !NextDue(&end); });
}

bool HeadlessAudio::StartDevice() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  return true;
}

std::unique_ptr<WaveVoices::Voice> HeadlessAudio::MakeVoice(const WaveFormat&) {
  return std::make_unique<ClockVoice>();
}

void HeadlessAudio::Queued(Voice& v) {
  // A buffer written by a completion follows the one just done without a gap.
  if (v.queue.size() == 1 && !delivering_) static_cast<ClockVoice&>(v).start = clock_;
  wake_.notify_all();
}

HeadlessAudio::ClockVoice* HeadlessAudio::First(uint64_t* end) {
  ClockVoice* first = nullptr;
  uint64_t firstEnd = 0;
  for (auto& voice : voices_) {
    auto& v = static_cast<ClockVoice&>(*voice);
    if (v.queue.empty()) continue;
    uint64_t e = v.start + DurationMs(v.format, v.queue.front()->length);
    if (!first || e < firstEnd) {
      first = &v;
      firstEnd = e;
    }
  }
  *end = firstEnd;
  return first;
}

HeadlessAudio::ClockVoice* HeadlessAudio::NextDue(uint64_t* end) {
  ClockVoice* v = First(end);
  return v && *end <= clock_ ? v : nullptr;
}

uint64_t HeadlessAudio::NextEnd() {
  std::lock_guard g(lock_);
  uint64_t end;
  return First(&end) ? end : UINT64_MAX;
}

void HeadlessAudio::Run() {
  std::unique_lock g(lock_);
  while (!quit_) {
    uint64_t end;
    ClockVoice* v = NextDue(&end);
    if (!v) {
      settled_.notify_all();
      wake_.wait(g);
      continue;
    }
    // The next buffer starts where this one ended, not at clock_: with 100 ms buffers queued from
    // 0, a jump to 250 completes two and leaves the third ending at 300.
    v->start = end;
    delivering_ = true;
    CompleteFront(*v);
    delivering_ = false;
  }
  // Frees a ClockMoved still waiting to settle when the thread quits.
  settled_.notify_all();
}

}  // namespace plat
