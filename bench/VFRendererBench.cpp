// One wall frame of the first-person view drawn into the default 256 x 128
// screen image, at the scales of its first three depth rows.
#include <benchmark/benchmark.h>

#include "display/VFRenderer.h"
#include "display/VFrame.h"

namespace {

template <uint16_t Type>
void AddCoords(CVFrame* frame, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  auto c = NewVFPayload<Type>();
  c->Set(x1, y1, x2, y2);
  frame->Add<Type>(std::move(c));
}

void AddColor(CVFrame* frame, uint8_t r, uint8_t g, uint8_t b) {
  auto c = NewVFPayload<kVFColor>();
  c->SetRGB(r, g, b);
  frame->Add<kVFColor>(std::move(c));
}

// A filled face with its outline and a few courses of bricks.
void BM_RenderWall(benchmark::State& state) {
  CVFrame wall;
  wall.Init(16);
  AddColor(&wall, 120, 90, 60);
  AddCoords<kVFBox>(&wall, 64, 32, 191, 95);
  AddColor(&wall, 200, 200, 200);
  AddCoords<kVFLine>(&wall, 64, 32, 191, 32);
  AddCoords<kVFLine>(&wall, 64, 95, 191, 95);
  AddCoords<kVFLine>(&wall, 64, 32, 64, 95);
  AddCoords<kVFLine>(&wall, 191, 32, 191, 95);
  for (int16_t y = 40; y < 95; y += 8) AddCoords<kVFLine>(&wall, 64, y, 191, y);
  CBArray screen;
  screen.Init(256, 128, 4);
  CVFRenderer renderer;
  renderer.SetImage(&screen);
  const float scale = 1.0f / float(1 << state.range(0));
  const int x = 128 - int(128 * scale), y = 64 - int(64 * scale);
  for (auto _ : state) {
    benchmark::DoNotOptimize(renderer.Render(&wall, x, y, scale, scale, 0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RenderWall)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
