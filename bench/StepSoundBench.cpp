// A step with sound: the step plays the demo's step sound and waits for it before the turn
// goes on, as a move in the game does, on the SDL backend in a window (the dummy video and
// audio drivers unless others are chosen). The reference sleeps for the sound's own length,
// which is what the wait should cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "framework/SoundSet.h"
#include "framework/Window.h"
#include "platform/Platform.h"

namespace {

constexpr uint16_t kStepSound = 2;

// The demo's sound set on a fresh SDL core with its window; the core goes with it.
struct SdlSounds {
  SdlSounds() {
    plat::Shutdown();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string folder = std::string(ORVEL_SCENARIO_DIR) + "/DATA1";
    if (plat::IsHeadless() || !CreateMainWindow(0, 0, 640, 480)) return;
    set.reset(LoadCreateSoundSet(folder.c_str(), "SSET.dat"));
    step = GetSoundByID(set.get(), kStepSound);
  }
  ~SdlSounds() {
    set.reset();
    plat::Shutdown();
  }
  const char* Problem() const {
    if (!step) return "no SDL window or the demo's sound set did not load";
    if (!step->deviceOpen) return "no audio device";
    return nullptr;
  }
  uint32_t LengthMs() const {
    const size_t bytes = step->size - kWaveFileHeaderSize;
    return uint32_t(bytes * 1000 / step->format.avgBytesPerSec);
  }

  SoundSetPtr set;
  CWaveSound* step = nullptr;
};

void BM_StepSound(benchmark::State& state) {
  SdlSounds sounds;
  if (const char* problem = sounds.Problem()) {
    state.SkipWithError(problem);
    return;
  }
  for (auto _ : state) PlaySoundByID(sounds.set.get(), kStepSound, 0);
  state.counters["sound_ms"] = sounds.LengthMs();
}
BENCHMARK(BM_StepSound)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StepSound_Reference(benchmark::State& state) {
  SdlSounds sounds;
  if (const char* problem = sounds.Problem()) {
    state.SkipWithError(problem);
    return;
  }
  const uint32_t length = sounds.LengthMs();
  for (auto _ : state) plat::SleepMs(length);
  state.counters["sound_ms"] = length;
}
BENCHMARK(BM_StepSound_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
