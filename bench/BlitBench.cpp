// The scaled blit every map display goes through, next to a plain copy of
// the bytes it writes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "framework/Window.h"
#include "platform/Headless.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

void BM_DisplayScaledBitmap(benchmark::State& state) {
  plat::headless::Reset();
  CreateMainWindow(0, 0, 800, 650);
  const int scale = int(state.range(0));
  const int w = kWidth / scale, h = kHeight / scale;
  std::vector<uint8_t> pixels(size_t(w) * h * 4, 0x7F);
  for (auto _ : state)
    benchmark::DoNotOptimize(DisplayScaledBitmap(pixels.data(), w, h, 0, 0, scale, scale));
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_DisplayScaledBitmap)->Arg(1)->Arg(2)->Arg(4);

// Whatever the scale, the blit writes 640 x 480 pixels.
void BM_DisplayScaledBitmap_Reference(benchmark::State& state) {
  std::vector<uint8_t> from(size_t(kWidth) * kHeight * 4, 0x7F), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_DisplayScaledBitmap_Reference)->Arg(1)->Arg(2)->Arg(4);

}  // namespace
