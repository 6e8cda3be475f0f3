// Line of sight on a 256 x 256 map with scattered walls, for lines of 1 to 64 cells, once
// between closed edges and once with every edge filled WRAP (so that some lines run round the
// edge): every creature that attacks on sight asks it each turn. Its reference is the plain
// read of the same cells' tiles and their vision, which the test cannot do without.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "display/Tile.h"
#include "display/TileMap.h"
#include "display/TileSet.h"
#include "world/Game.h"

namespace {

constexpr int kMapSize = 256;
constexpr uint16_t kGround = 1, kWall = 2;
constexpr int kLines = 512;

struct Line {
  int x1, y1, x2, y2;
};

struct SightMap {
  explicit SightMap(bool wrap) {
    tiles.Init(4, 0, 0);
    for (uint16_t id : {kGround, kWall}) {
      auto* tile = new CTile;
      tile->InitFrames(1);
      tile->view = id == kWall ? kViewBlocked : kViewUnblocked;
      tiles.Append(id, tile);
    }
    auto map = std::make_unique<CTileMap>();
    CBArray* grid = map->CreateArray();
    grid->Init(kMapSize, kMapSize, 2);
    // About one cell in 40 is a wall.
    for (int y = 0; y < kMapSize; ++y)
      for (int x = 0; x < kMapSize; ++x) {
        const uint16_t id = Draw(1, 40) == 1 ? kWall : kGround;
        grid->SetCell(&id, x, y);
      }
    if (wrap) {
      auto* border = new CMapBorder;
      border->fillMode = kBorderFillWrap;
      map->SetAllBorders(border);
    }
    map->startX = map->startY = 0;
    game.curMap = std::move(map);
    game.TakeMapStart();
    game.ohTileSet = &tiles;
  }

  // Lines whose longer side is the length, in every direction; with WRAP the far end is taken
  // round the edge, else held on the map.
  std::vector<Line> Lines(int length, bool wrap) const {
    std::vector<Line> lines;
    for (int i = 0; i < kLines; ++i) {
      const int x1 = Draw(0, kMapSize - 1), y1 = Draw(0, kMapSize - 1);
      int dx = Draw(-length, length), dy = Draw(-length, length);
      (Draw(0, 1) ? dx : dy) = Draw(0, 1) ? length : -length;
      int x2 = x1 + dx, y2 = y1 + dy;
      if (wrap) {
        x2 = (x2 + kMapSize) % kMapSize;
        y2 = (y2 + kMapSize) % kMapSize;
      } else {
        x2 = std::clamp(x2, 0, kMapSize - 1);
        y2 = std::clamp(y2, 0, kMapSize - 1);
      }
      lines.push_back({x1, y1, x2, y2});
    }
    return lines;
  }

  // The same walls and lines on every run.
  int Draw(int min, int max) const { return std::uniform_int_distribution<int>(min, max)(random); }

  mutable std::mt19937 random{7};
  CTileSet tiles;
  CGame game;
};

void BM_CheckLineOfSight(benchmark::State& state) {
  const int length = int(state.range(0));
  const bool wrap = state.range(1) != 0;
  SightMap sight(wrap);
  const std::vector<Line> lines = sight.Lines(length, wrap);
  size_t next = 0;
  int blocked = 0;
  for (auto _ : state) {
    const Line& line = lines[next++ % lines.size()];
    uint8_t seen = 0;
    sight.game.CheckLineOfSight(&seen, line.x1, line.y1, line.x2, line.y2);
    blocked += seen == 2;
    benchmark::DoNotOptimize(seen);
  }
  state.counters["blocked%"] = 100.0 * blocked / double(state.iterations());
}
BENCHMARK(BM_CheckLineOfSight)->ArgsProduct({{1, 4, 16, 64}, {0, 1}})->ArgNames({"length", "wrap"});

// The reference: the tiles of as many cells as the line has between its ends, read along a row
// and looked up for their vision.
void BM_CheckLineOfSight_Reference(benchmark::State& state) {
  const int length = int(state.range(0));
  SightMap sight(false);
  const std::vector<Line> lines = sight.Lines(length, false);
  size_t next = 0;
  for (auto _ : state) {
    const Line& line = lines[next++ % lines.size()];
    uint8_t seen = 1;
    for (int i = 1; i < length && seen == 1; ++i) {
      const CTile* tile =
          sight.tiles.GetByID(sight.game.GetMapCellTile((line.x1 + i) % kMapSize, line.y1));
      if (tile && tile->view == kViewBlocked) seen = 2;
    }
    benchmark::DoNotOptimize(seen);
  }
}
BENCHMARK(BM_CheckLineOfSight_Reference)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->ArgName("length");

}  // namespace
