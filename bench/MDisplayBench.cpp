// The overhead display's redraw and animation step: an 11 x 11 cell view of
// 32 x 32 pixel tiles at scale 2, composed into the full-screen buffer and
// drawn into the window's back buffer; next to a plain copy of the same
// number of output bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "display/MDisplay.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace {

constexpr int kCells = 11, kFrame = 32, kScale = 2, kMapSize = 32;
constexpr size_t kOutputBytes = size_t(kCells * kFrame * kScale) * (kCells * kFrame * kScale) * 4;

// Four tiles of two frames each over a map of mixed tiles; only the first
// `animated` of them change frame.
struct Scene {
  explicit Scene(int animated = 4) {
    plat::headless::Reset();
    CreateMainWindow(0, 0, 800, 800);
    frames.Init(kFrame, kFrame, 4, 16, 0);
    for (uint16_t id = 1; id <= 8; ++id) {
      CBArray grid;
      grid.Init(kFrame, kFrame, 4);
      uint8_t color[4];
      grid.FillPattern(PackRGB(color, uint8_t(30 * id), 90, uint8_t(200 - 20 * id)), 4);
      frames.AddFromArray(id, &grid, 1);
    }
    tiles.Init(8, 0, 0);
    for (uint16_t id = 1; id <= 4; ++id) {
      CTile* tile = new CTile;
      tile->InitFrames(2);
      tile->SetFrame(0, uint16_t(2 * id - 1));
      tile->SetFrame(1, uint16_t(id <= animated ? 2 * id : 2 * id - 1));
      tiles.Append(id, tile);
    }
    CBArray* grid = map.CreateArray();
    grid->Init(kMapSize, kMapSize, 2);
    for (int y = 0; y < kMapSize; ++y)
      for (int x = 0; x < kMapSize; ++x) {
        const uint16_t id = uint16_t(1 + (x * 7 + y * 3) % 4);
        grid->SetCell(&id, x, y);
      }
    map.startX = map.startY = kMapSize / 2;
    display.SetView(0, 0, kCells, kCells, kScale);
    display.SetSets(&tiles, &frames);
    display.SetMap(&map);
    display.SetFSBMode(1);
  }
  CBArraySet frames;
  CTileSet tiles;
  CTileMap map;
  CMDisplay display;
};

void BM_MDisplayFullRedraw(benchmark::State& state) {
  Scene scene;
  CMDisplay& d = scene.display;
  for (auto _ : state)
    benchmark::DoNotOptimize(d.CreateSTMap() && d.CreateSFMap() && d.RenderFSBuffer() &&
                             d.Display());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kOutputBytes));
}
BENCHMARK(BM_MDisplayFullRedraw);

// range(0): how many of the four tiles animate; after the first step the
// window shows the buffer, and a step draws only the cells that changed.
void BM_MDisplayAnimate(benchmark::State& state) {
  Scene scene(int(state.range(0)));
  scene.display.CreateSTMap();
  for (auto _ : state) benchmark::DoNotOptimize(scene.display.Animate(0));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kOutputBytes));
}
BENCHMARK(BM_MDisplayAnimate)->Arg(4)->Arg(1);

// The reference of both: a plain copy of the bytes they write.
void CopyOutput(benchmark::State& state) {
  std::vector<uint8_t> from(kOutputBytes, 0x5A), to(kOutputBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kOutputBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kOutputBytes));
}
BENCHMARK(CopyOutput)->Name("BM_MDisplayFullRedraw_Reference");
BENCHMARK(CopyOutput)->Name("BM_MDisplayAnimate_Reference")->Arg(4)->Arg(1);

}  // namespace
