// The end of a player's turn on the demo village without delay: one world turn with the trigger
// checks under the party, food, light and the creature phase (whose creatures do not act yet),
// then the turn script and the prompt. Its reference is the game's full redraw of the same
// view, which follows every turn in play: a turn should cost a small share of it.
#include <benchmark/benchmark.h>

#include "DemoGame.h"

namespace {

// The template's hero in play on the village's path, kept fed.
struct VillageTurns : benchdemo::DemoGame {
  VillageTurns() : DemoGame(false) {
    if (!ready) return;
    ready = game.CreatePCFromFile("DATA1\\pc.dat") && game.activeChar->inventory;
    if (!ready) return;
    rations = game.activeChar->inventory->FindHeldType(kItemTypeFood);
    ready = rations != nullptr;
    game.inPlay = 1;
    game.arrivalCheck = 0;
  }
  CItemObj* rations = nullptr;
};

void BM_EndPlayerTurn(benchmark::State& state) {
  VillageTurns village;
  if (!village.ready) {
    state.SkipWithError("the demo scenario did not load");
    return;
  }
  CGame& game = village.game;
  for (auto _ : state) {
    if (!game.EndPlayerTurn() || !game.inPlay) {
      state.SkipWithError("the turn failed");
      return;
    }
    // A ration every 20 turns would run out.
    if (village.rations->count < 1) village.rations->count = 10;
  }
}
BENCHMARK(BM_EndPlayerTurn);

// The reference: the game's redraw of the village.
void BM_EndPlayerTurn_Reference(benchmark::State& state) {
  VillageTurns village;
  if (!village.ready) {
    state.SkipWithError("the demo scenario did not load");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(village.game.RedrawAll());
}
BENCHMARK(BM_EndPlayerTurn_Reference);

}  // namespace
