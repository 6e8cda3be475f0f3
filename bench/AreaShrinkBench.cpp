// The averaged shrink of a window shown below the game's size, at the sizes a player drags it to,
// next to a plain copy of the picture it shrinks.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/AreaShrink.h"

namespace {

constexpr int kWidth = 800, kHeight = 650;

// Text-like: every pixel ink or paper, changing often along a row.
std::vector<uint32_t> Picture() {
  std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i * 2654435761u) >> 29 & 1 ? 0xFFFFFF : 0;
  return pixels;
}

void BM_AreaShrink(benchmark::State& state) {
  const std::vector<uint32_t> picture = Picture();
  plat::AreaShrink shrink;
  std::vector<uint32_t> shrunk;
  for (auto _ : state) {
    shrink.Shrink(picture, kWidth, kHeight, int(state.range(0)), int(state.range(1)), &shrunk);
    benchmark::DoNotOptimize(shrunk.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_AreaShrink)->Args({400, 325})->Args({640, 520})->Args({790, 640});

// Whatever the shrink, the window's whole picture is read.
void BM_AreaShrink_Reference(benchmark::State& state) {
  const std::vector<uint32_t> picture = Picture();
  std::vector<uint32_t> copy(picture.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), picture.data(), picture.size() * sizeof picture[0]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_AreaShrink_Reference)->Args({400, 325})->Args({640, 520})->Args({790, 640});

}  // namespace
