// One full redraw of the first-person view of the demo town at the default
// size (256 x 128, eight rows), from the start looking down the path and
// facing a house wall close by.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "display/MVDisplay.h"
#include "display/MapSet.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace {

void BM_FirstPersonFullRedraw(benchmark::State& state) {
  plat::headless::Reset();
  CreateMainWindow(0, 0, 640, 480);
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(ORVEL_SCENARIO_DIR);
  std::unique_ptr<CVTileSet> tiles;
  std::unique_ptr<CVFrameSet> frames;
  std::unique_ptr<CTileMap> town;
  CMVDisplay d;
  const bool ready = LoadVSets(&tiles, &frames, 1) && LoadCVMDisplayConfig(&d, 1) &&
                     LoadCreateMap(&town, 1, 1) && d.Init(0, 0, 2) &&
                     d.SetSets(tiles.get(), frames.get()) && d.SetMap(town.get()) &&
                     (state.range(0) == 0 || d.SetPosition(11, 4, 0));
  std::filesystem::current_path(old);
  if (!ready) {
    state.SkipWithError("the demo scenario did not load");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(d.FullRedraw());
}
BENCHMARK(BM_FirstPersonFullRedraw)->Arg(0)->Arg(1);

}  // namespace
