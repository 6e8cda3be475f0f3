// Word-wrapped printing into a console: with drawing, and the ring work alone;
// the same line again and again, and lines that all differ, the window shown
// at the end or more often; each next to drawing one row of glyphs for every
// line printed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

// kLine, or every line different (the line turned by its number), so that
// every row of the console changes at each scroll.
std::string LineText(int i, bool varied) {
  if (!varied) return kLine;
  const size_t turn = size_t(i) % kLine.size();
  return kLine.substr(turn) + kLine.substr(0, turn);
}

std::vector<std::string> Lines(bool varied) {
  std::vector<std::string> lines;
  for (int i = 0; i < kLinesPerRun; ++i) lines.push_back(LineText(i, varied));
  return lines;
}

// The window is shown after every `linesShown` lines, and at the end: the
// drawing it holds until then is part of the cost.
void PrintLines(benchmark::State& state, bool withFont, bool varied,
                int linesShown = kLinesPerRun) {
  TextDisplay d;
  OpenConsole(&d, withFont);
  const std::vector<std::string> lines = Lines(varied);
  for (auto _ : state) {
    for (int i = 0; i < kLinesPerRun; ++i) {
      benchmark::DoNotOptimize(d.Print(lines[size_t(i)].c_str(), 1));
      if ((i + 1) % linesShown == 0) plat::Present(d.GetWindow());
    }
    plat::Present(d.GetWindow());
  }
  state.SetItemsProcessed(state.iterations() * kLinesPerRun);
}

// The row each printed line ends up in, drawn directly down the console.
void DrawRows(benchmark::State& state, bool varied) {
  TextDisplay d;
  OpenConsole(&d, true);
  std::vector<std::string> rows = Lines(varied);
  for (std::string& row : rows) row.resize(kColumns, ' ');
  int16_t cellWidth = 0, cellHeight = 0;
  d.GetCellSize(&cellWidth, &cellHeight);
  for (auto _ : state)
    for (int i = 0; i < kLinesPerRun; ++i)
      benchmark::DoNotOptimize(d.DrawRow(rows[size_t(i)].c_str(), 0, (i % kRows) * cellHeight));
  state.SetItemsProcessed(state.iterations() * kLinesPerRun);
}

void BM_PrintWrappedLines(benchmark::State& state) { PrintLines(state, true, false); }
void BM_PrintWrappedLines_Reference(benchmark::State& state) { DrawRows(state, false); }
void BM_PrintWrappedLinesRingOnly(benchmark::State& state) { PrintLines(state, false, false); }
void BM_PrintVariedLines(benchmark::State& state) { PrintLines(state, true, true); }
void BM_PrintVariedLines_Reference(benchmark::State& state) { DrawRows(state, true); }
// Shown after every line, or after every screenful (the argument).
void BM_PrintVariedLinesShown(benchmark::State& state) {
  PrintLines(state, true, true, int(state.range(0)));
}
void BM_PrintVariedLinesShown_Reference(benchmark::State& state) { DrawRows(state, true); }
BENCHMARK(BM_PrintWrappedLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintWrappedLines_Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintWrappedLinesRingOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintVariedLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintVariedLines_Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintVariedLinesShown)->Arg(1)->Arg(kRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintVariedLinesShown_Reference)->Unit(benchmark::kMillisecond);

}  // namespace
