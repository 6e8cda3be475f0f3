// A map change between the demo's village and marsh, once taken back from the memory buffer
// and once set up from the files, next to its reference: one full redraw of the view and a
// copy of the map's four object lists, which is what a buffered change should cost at most a
// few times over. Both maps are played from a copy of the scenario without their SAVE, so
// that no save is written on the way; the files variant drops MBUFFER too.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "display/MDisplay.h"
#include "display/TileSetFile.h"
#include "framework/VPList.h"
#include "framework/Window.h"
#include "platform/Headless.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

namespace {

namespace fs = std::filesystem;

// DATA1 of the build's scenario with the map data lines that start with a dropped word left
// out.
void CopyScenario(const fs::path& to, bool keepBuffering) {
  fs::copy(fs::path(ORVEL_SCENARIO_DIR) / "DATA1", to / "DATA1", fs::copy_options::recursive);
  for (const char* name : {"map1.dat", "map2.dat"}) {
    const fs::path path = to / "DATA1" / name;
    std::ifstream in(path);
    std::ostringstream kept;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("SAVE:", 0) == 0 || (!keepBuffering && line.rfind("MBUFFER:", 0) == 0))
        continue;
      kept << line << '\n';
    }
    in.close();
    std::ofstream(path) << kept.str();
  }
}

// The demo game on the village, as play starts it, in a folder of its own.
struct DemoGame {
  explicit DemoGame(bool buffered) : folder(fs::temp_directory_path() / "orvel-mapchange-bench") {
    plat::headless::Reset();
    CreateMainWindow(0, 0, 800, 800);
    fs::remove_all(folder);
    fs::create_directories(folder);
    CopyScenario(folder, buffered);
    old = fs::current_path();
    fs::current_path(folder);
    ready = LoadFSTS(&tiles, &frames, 1, nullptr) && display.SetView(0, 0, 11, 9, 1) &&
            display.SetSets(tiles.get(), frames.get()) && display.SetFSBMode(1) &&
            game.Init(&control, &display, 1) && game.LoadMap(1) && game.RedrawAll();
    game.showParty = 1;
    game.pcTile = 6;
    // Both maps in their buffers once, so that every change in the loop is a return.
    if (ready && buffered) ready = game.ChangeMap(2, -1, -1, 1) && game.ChangeMap(1, -1, -1, 1);
  }
  ~DemoGame() {
    fs::current_path(old);
    fs::remove_all(folder);
  }
  // 0 when the change failed or the party is not on the other map.
  int ChangeToOther() {
    const uint16_t other = game.curMap->mapID == 1 ? 2 : 1;
    return game.ChangeMap(other, -1, -1, 1) && game.curMap->mapID == other;
  }

  fs::path folder;
  fs::path old;
  std::unique_ptr<CTileSet> tiles;
  std::unique_ptr<CBArraySet> frames;
  CMDisplay display;
  CGameUIControl control;
  CGame game;
  bool ready = false;
};

void ChangeMaps(benchmark::State& state, bool buffered) {
  DemoGame demo(buffered);
  if (!demo.ready) {
    state.SkipWithError("the demo scenario did not load");
    return;
  }
  for (auto _ : state) {
    if (!demo.ChangeToOther()) {
      state.SkipWithError("a map change failed");
      return;
    }
  }
  if (buffered && !(demo.game.mapFlags & kMapFlagRestored))
    state.SkipWithError("the change did not come from the buffer");
}

void BM_ChangeMapFromBuffer(benchmark::State& state) { ChangeMaps(state, true); }
BENCHMARK(BM_ChangeMapFromBuffer);

void BM_ChangeMapFromFiles(benchmark::State& state) { ChangeMaps(state, false); }
BENCHMARK(BM_ChangeMapFromFiles);

template <class List>
void CopySlots(const List& list, CVPList* copy) {
  copy->Init(list.GetSize());
  for (int position = 1; position <= list.GetSize(); ++position)
    copy->Set(position, list.Get(position));
}

// The reference: the village's full redraw and a copy of its four object lists' slots.
void BM_ChangeMapFromBuffer_Reference(benchmark::State& state) {
  DemoGame demo(true);
  if (!demo.ready) {
    state.SkipWithError("the demo scenario did not load");
    return;
  }
  CGame& game = demo.game;
  for (auto _ : state) {
    CVPList creatures, vehicles, locations, items;
    CopySlots(*game.creatures, &creatures);
    CopySlots(*game.vehicles, &vehicles);
    CopySlots(*game.locations, &locations);
    CopySlots(*game.items, &items);
    benchmark::DoNotOptimize(game.RedrawAll());
    benchmark::DoNotOptimize(items.GetSize());
  }
}
BENCHMARK(BM_ChangeMapFromBuffer_Reference);

}  // namespace
