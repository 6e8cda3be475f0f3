// The scaled blit every map display goes through.
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/Window.h"
#include "platform/Headless.h"

namespace {

void BM_DisplayScaledBitmap(benchmark::State& state) {
  plat::headless::Reset();
  CreateMainWindow(0, 0, 800, 650);
  const int scale = int(state.range(0));
  const int w = 640 / scale, h = 480 / scale;
  std::vector<uint8_t> pixels(size_t(w) * h * 4, 0x7F);
  for (auto _ : state) benchmark::DoNotOptimize(DisplayScaledBitmap(pixels.data(), w, h, 0, 0, scale, scale));
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_DisplayScaledBitmap)->Arg(1)->Arg(2)->Arg(4);

}  // namespace
