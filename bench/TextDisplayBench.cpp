// Word-wrapped printing into a console: with drawing, and the ring work alone.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace {

// 70 characters.
const std::string kLine = "The party walks north through the old forest and meets a merchant ther";

void PrintLines(benchmark::State& state, bool withFont) {
  plat::headless::Reset();
  CreateMainWindow(0, 0, 800, 650);
  TextDisplay d;
  d.SetWindow(GetMainWindow(), 0, 0);
  d.SetSize(80, 25);
  d.InitBuffer(100);
  // Without a font nothing can be drawn, which leaves the ring work.
  if (withFont) d.SetDefaultFont(1);
  for (auto _ : state)
    for (int i = 0; i < 10000; ++i) benchmark::DoNotOptimize(d.Print(kLine.c_str(), 1));
  state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_PrintWrappedLines(benchmark::State& state) { PrintLines(state, true); }
void BM_PrintWrappedLinesRingOnly(benchmark::State& state) { PrintLines(state, false); }
BENCHMARK(BM_PrintWrappedLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintWrappedLinesRingOnly)->Unit(benchmark::kMillisecond);

}  // namespace
