// One world turn with the displays off on a generated 256 x 256 marsh with scattered walls, swamp
// that slows and reeds that block sight, and 256 creatures: a quarter HOSTILE with AGROLOS and
// AGRO 0 (a line of sight to the party every turn until they see it), half ATTACK chasers, a
// quarter WANDERing villagers. Run once per movement rule of the chasers (aiMoveType 1, 3 and
// 5) and once with attackClosest and FINDENEMYDIST 8. The hero is healed every turn so that
// play goes on. The growth benchmark plays the same mix with 64, 256 and 1,024 creatures and
// reports the time per creature, which should not grow with their number.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "DemoGame.h"
#include "framework/BArray.h"

namespace {

constexpr int kSide = 256, kCreatures = 256, kPartyX = kSide / 2, kPartyY = kSide / 2;
// The demo's tiles and creatures.
constexpr uint16_t kGrass = 1, kWall = 2, kSwamp = 17, kReeds = 18;
constexpr int kRat = 1, kVillager = 2;

// A fixed sequence, so that every run plays the same map.
struct Lcg {
  uint32_t state = 12345;
  uint32_t Next(uint32_t below) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % below;
  }
};

// DATA1/2.map and DATA1/map2.dat of the folder replaced by the generated marsh and its creatures.
bool WriteMarsh(int creatures) {
  Lcg dice;
  CBArray grid;
  if (!grid.Init(kSide, kSide, 2)) return false;
  std::set<std::pair<int, int>> open;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const uint32_t roll = dice.Next(100);
      // The party's surroundings stay open.
      const bool nearParty = std::abs(x - kPartyX) < 3 && std::abs(y - kPartyY) < 3;
      const uint16_t tile = nearParty   ? kGrass
                            : roll < 8  ? kWall
                            : roll < 18 ? kSwamp
                            : roll < 22 ? kReeds
                                        : kGrass;
      grid.SetCell(&tile, x, y);
      if (tile != kWall && !nearParty) open.emplace(x, y);
    }
  if (!grid.Save("DATA1/2.map")) return false;

  std::ofstream data("DATA1/map2.dat");
  data << "CLIST: " << creatures << "\n";
  for (int id = 1; id <= creatures; ++id) {
    auto cell = open.begin();
    std::advance(cell, dice.Next(uint32_t(open.size())));
    const int kind = id % 4;
    data << "C: " << id << ' ' << (kind == 3 ? kVillager : kRat) << ' ' << cell->first << ' '
         << cell->second << "; 0 0 "
         << (kind == 0   ? "HOSTILE"
             : kind == 3 ? "WANDER"
                         : "ATTACK")
         << "\n";
    if (kind == 0) data << "  AIDIST: 0\n  AGROLOS\n";
    if (kind == 3) data << "  AIDIST: 3\n";
    open.erase(cell);
  }
  data << "END\n";
  return bool(data);
}

struct CreatureMarsh : benchdemo::DemoGame {
  CreatureMarsh(uint8_t moveType, bool closest, int creatures) : DemoGame(false) {
    ready = ready && game.CreatePCFromFile("DATA1\\pc.dat") && WriteMarsh(creatures) &&
            game.ChangeMap(2, kPartyX, kPartyY, 1) && game.creatures &&
            game.creatures->CountUsed() == creatures && game.SetDisplaysOn(0);
    game.inPlay = 1;
    game.arrivalCheck = 0;
    game.aiMoveType = moveType;
    game.attackClosest = closest;
    if (closest) game.findEnemyDist = 8;
  }
};

// Turns from the placement on: after a hundred most chasers have closed in on the party and
// stand, so the marsh is then made anew, off the clock.
constexpr int kTurnsPerPlacement = 100;

void WorldTurns(benchmark::State& state, uint8_t moveType, bool closest,
                int creatures = kCreatures) {
  std::unique_ptr<CreatureMarsh> marsh;
  int turns = kTurnsPerPlacement;
  for (auto _ : state) {
    if (turns == kTurnsPerPlacement) {
      state.PauseTiming();
      marsh.reset();
      marsh = std::make_unique<CreatureMarsh>(moveType, closest, creatures);
      turns = 0;
      state.ResumeTiming();
      if (!marsh->ready) {
        state.SkipWithError("the generated marsh did not load");
        return;
      }
    }
    CGame& game = marsh->game;
    // Up to eight biters a turn once the chasers have closed in.
    game.activeChar->creature->hp = 10000;
    if (!game.DoGameTurn() || !game.inPlay) {
      state.SkipWithError("the turn failed");
      return;
    }
    ++turns;
  }
}

void BM_CreatureTurn_Move1(benchmark::State& state) { WorldTurns(state, 1, false); }
BENCHMARK(BM_CreatureTurn_Move1)->Unit(benchmark::kMicrosecond);
void BM_CreatureTurn_Move3(benchmark::State& state) { WorldTurns(state, 3, false); }
BENCHMARK(BM_CreatureTurn_Move3)->Unit(benchmark::kMicrosecond);
void BM_CreatureTurn_Move5(benchmark::State& state) { WorldTurns(state, 5, false); }
BENCHMARK(BM_CreatureTurn_Move5)->Unit(benchmark::kMicrosecond);
void BM_CreatureTurn_Closest(benchmark::State& state) { WorldTurns(state, 1, true); }
BENCHMARK(BM_CreatureTurn_Closest)->Unit(benchmark::kMicrosecond);

// The chasers' default movement, with range(0) creatures; "per_creature" is a turn's time
// shared among them.
void BM_WorldTurnGrowth(benchmark::State& state) {
  const int creatures = int(state.range(0));
  WorldTurns(state, 1, false, creatures);
  state.counters["per_creature"] =
      benchmark::Counter(double(creatures), benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldTurnGrowth)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
