// The grid blits the displays and the vector renderer draw with, next to a
// plain copy of the bytes they write.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "framework/BArray.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

void Fill(CBArray* g, int w, int h) {
  g->Init(w, h, 4);
  for (int i = 0; i < w * h * 4; ++i) g->GetFirstField()[i] = uint8_t(i * 31 + 7);
}

// The reference of both blits: a plain copy of the bytes they write.
void CopyFrame(benchmark::State& state) {
  std::vector<uint8_t> from(size_t(kWidth) * kHeight * 4, 0x7F), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(from.size()));
}

// A half-size picture drawn at scale 2 and mirrored, filling a 640 x 480 image;
// range(0) 1 skips black as the transparent value.
void BM_BlitScaledFlip2x(benchmark::State& state) {
  CBArray src, dst;
  Fill(&src, kWidth / 2, kHeight / 2);
  Fill(&dst, kWidth, kHeight);
  uint8_t black[4] = {0, 0, 0, 0};
  const void* key = state.range(0) ? black : nullptr;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dst.BlitScaledFlip(&src, 0, 0, 2.0f, 2.0f, key, 1));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_BlitScaledFlip2x)->Arg(0)->Arg(1);
BENCHMARK(CopyFrame)->Name("BM_BlitScaledFlip2x_Reference")->Arg(0)->Arg(1);

// 32 x 32 tiles laid over the whole image one by one, black transparent.
void BM_TileBlitLoop(benchmark::State& state) {
  CBArray tile, dst;
  Fill(&tile, 32, 32);
  Fill(&dst, kWidth, kHeight);
  uint8_t black[4] = {0, 0, 0, 0};
  for (auto _ : state) {
    for (int y = 0; y < kHeight; y += 32)
      for (int x = 0; x < kWidth; x += 32)
        benchmark::DoNotOptimize(dst.BlitScaled(&tile, x, y, 1.0f, 1.0f, black));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_TileBlitLoop);
BENCHMARK(CopyFrame)->Name("BM_TileBlitLoop_Reference");

}  // namespace
