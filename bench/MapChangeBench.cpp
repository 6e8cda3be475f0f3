// A map change between the demo's village and marsh, once taken back from the memory buffer
// and once set up from the files, next to its reference: one full redraw of the view and a
// copy of the map's four object lists, which is what a buffered change should cost at most a
// few times over. Both maps are played from a copy of the scenario without their SAVE, so
// that no save is written on the way; the files variant drops MBUFFER too.
#include <benchmark/benchmark.h>

#include "DemoGame.h"
#include "framework/VPList.h"

namespace {

// The demo game with both maps in their buffers once when buffered, so that every change in
// the loop is a return.
struct MapChangeDemo : benchdemo::DemoGame {
  explicit MapChangeDemo(bool buffered) : DemoGame(buffered) {
    if (ready && buffered) ready = game.ChangeMap(2, -1, -1, 1) && game.ChangeMap(1, -1, -1, 1);
  }
  // 0 when the change failed or the party is not on the other map.
  int ChangeToOther() {
    const uint16_t other = game.curMap->mapID == 1 ? 2 : 1;
    return game.ChangeMap(other, -1, -1, 1) && game.curMap->mapID == other;
  }
};

void ChangeMaps(benchmark::State& state, bool buffered) {
  MapChangeDemo demo(buffered);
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
  MapChangeDemo demo(true);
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
