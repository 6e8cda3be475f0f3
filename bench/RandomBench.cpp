// RandomInt is called for every roll of the rules: dice, chances, AI choices.
#include <benchmark/benchmark.h>

#include "framework/Random.h"

namespace {

void BM_RandomInt(benchmark::State& state) {
  const int max = int(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(RandomInt(1, max));
}
BENCHMARK(BM_RandomInt)->Arg(6)->Arg(100)->Arg(99999);

}  // namespace
