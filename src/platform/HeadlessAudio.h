// Internal to the platform layer: a silent device paced by the virtual clock.
#pragma once

#include <condition_variable>
#include <thread>

#include "platform/WaveVoices.h"

namespace plat {

// A buffer lasts as long as its samples would play (at least 1 ms of
// virtual time) and is reported done on the device's own thread once the
// clock has passed its end, so the completions run where they do on a real
// device while the outcome only depends on the clock.
class HeadlessAudio : public WaveVoices {
 public:
  ~HeadlessAudio() override { StopDevice(); }
  void StopDevice() override;
  // With settle, returns once every buffer that ends by `now` is done.
  void ClockMoved(uint64_t now, bool settle);
  // When the first buffer still playing ends; UINT64_MAX when none plays.
  uint64_t NextEnd();

 private:
  struct ClockVoice : Voice {
    uint64_t start = 0;  // virtual time the front buffer began
  };

  bool StartDevice() override;
  std::unique_ptr<Voice> MakeVoice(const WaveFormat&) override;
  void Queued(Voice& v) override;
  // The voice whose front buffer ends first, with that end; null when none plays.
  ClockVoice* First(uint64_t* end);
  // The same when that end is by now; else null.
  ClockVoice* NextDue(uint64_t* end);
  void Run();

  std::thread thread_;
  std::condition_variable_any wake_, settled_;
  uint64_t clock_ = 0;
  bool delivering_ = false, quit_ = false;
};

}  // namespace plat
