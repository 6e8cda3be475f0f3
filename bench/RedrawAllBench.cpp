// The game's redraw of the demo village with line of sight on, next to the overhead display's
// own full redraw of the same view: an 11 x 11 cell view of 32 x 32 pixel tiles at scale 2,
// composed into the full-screen buffer. The game's share is the party tile and the line of
// sight on top of the display's steps.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "display/MDisplay.h"
#include "display/MapSet.h"
#include "display/TileSetFile.h"
#include "framework/Window.h"
#include "platform/Headless.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

namespace {

// The village from its start, the party there, as the game shows it.
struct Village {
  Village() {
    plat::headless::Reset();
    CreateMainWindow(0, 0, 800, 800);
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(ORVEL_SCENARIO_DIR);
    ready = LoadFSTS(&tiles, &frames, 1, nullptr) && LoadCreateMap(&game.curMap, 1, 1) &&
            display.SetView(0, 0, 11, 11, 2) && display.SetSets(tiles.get(), frames.get()) &&
            display.SetFSBMode(1);
    std::filesystem::current_path(old);
    if (!ready) return;
    game.uiControl = &control;
    game.ohDisplay = &display;
    game.ohTileSet = tiles.get();
    game.displayMode = 1;
    game.VISIBILITY = 1;
    game.showParty = 1;
    game.pcTile = 6;
    game.pcX = game.curMap->startX;
    game.pcY = game.curMap->startY;
    ready = game.AttachMapToDisplay(game.curMap.get()) && game.CreateDisplayOverlay() &&
            game.RedrawAll();
  }
  std::unique_ptr<CTileSet> tiles;
  std::unique_ptr<CBArraySet> frames;
  CMDisplay display;
  CGameUIControl control;
  CGame game;
  bool ready = false;
};

void BM_GameRedrawAll(benchmark::State& state) {
  Village village;
  if (!village.ready) {
    state.SkipWithError("the demo scenario did not load");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(village.game.RedrawAll());
}
BENCHMARK(BM_GameRedrawAll);

// The reference: the display's own steps of the same redraw.
void BM_GameRedrawAllDisplayOnly(benchmark::State& state) {
  Village village;
  if (!village.ready) {
    state.SkipWithError("the demo scenario did not load");
    return;
  }
  CMDisplay& d = village.display;
  for (auto _ : state)
    benchmark::DoNotOptimize(d.CreateSTMap() && d.CreateSFMap() && d.RenderFSBuffer() &&
                             d.Display());
}
BENCHMARK(BM_GameRedrawAllDisplayOnly);

}  // namespace
