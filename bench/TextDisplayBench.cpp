// Word-wrapped printing into a console: with drawing, and the ring work alone;
// next to drawing one row of glyphs for every line printed.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace {

// 70 characters.
const std::string kLine = "The party walks north through the old forest and meets a merchant ther";
constexpr int kColumns = 80, kRows = 25, kLinesPerRun = 10000;

void OpenConsole(TextDisplay* d, bool withFont) {
  plat::headless::Reset();
  CreateMainWindow(0, 0, 800, 650);
  d->SetWindow(GetMainWindow(), 0, 0);
  d->SetSize(kColumns, kRows);
  d->InitBuffer(100);
  // Without a font nothing can be drawn, which leaves the ring work.
  if (withFont) d->SetDefaultFont(1);
}

void PrintLines(benchmark::State& state, bool withFont) {
  TextDisplay d;
  OpenConsole(&d, withFont);
  for (auto _ : state)
    for (int i = 0; i < kLinesPerRun; ++i) benchmark::DoNotOptimize(d.Print(kLine.c_str(), 1));
  state.SetItemsProcessed(state.iterations() * kLinesPerRun);
}

void BM_PrintWrappedLines(benchmark::State& state) { PrintLines(state, true); }
void BM_PrintWrappedLinesRingOnly(benchmark::State& state) { PrintLines(state, false); }
BENCHMARK(BM_PrintWrappedLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintWrappedLinesRingOnly)->Unit(benchmark::kMillisecond);

// The row each printed line ends up in, drawn directly down the console.
void BM_PrintWrappedLines_Reference(benchmark::State& state) {
  TextDisplay d;
  OpenConsole(&d, true);
  std::string row = kLine;
  row.resize(kColumns, ' ');
  int16_t cellWidth = 0, cellHeight = 0;
  d.GetCellSize(&cellWidth, &cellHeight);
  for (auto _ : state)
    for (int i = 0; i < kLinesPerRun; ++i)
      benchmark::DoNotOptimize(d.DrawRow(row.c_str(), 0, (i % kRows) * cellHeight));
  state.SetItemsProcessed(state.iterations() * kLinesPerRun);
}
BENCHMARK(BM_PrintWrappedLines_Reference)->Unit(benchmark::kMillisecond);

}  // namespace
