// GetByID is the hot lookup of definitions and objects: repeated lookups of
// one ID come from the cache, others scan the slots.
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/VPIList.h"

namespace {

constexpr int kCapacity = 1000;

struct Filled {
  CVPIList list;
  std::vector<int> items = std::vector<int>(kCapacity);
  Filled() {
    list.Init(kCapacity, 0);
    for (int i = 0; i < kCapacity; ++i) list.Add(uint16_t(i + 1), &items[size_t(i)]);
  }
};

void BM_GetByIDSameID(benchmark::State& state) {
  Filled filled;
  const uint16_t id = uint16_t(kCapacity);  // the last slot: a full scan without the cache
  for (auto _ : state) benchmark::DoNotOptimize(filled.list.GetByID(id));
}
BENCHMARK(BM_GetByIDSameID);

void BM_GetByIDAlternating(benchmark::State& state) {
  Filled filled;
  const uint16_t ids[2] = {uint16_t(kCapacity / 2), uint16_t(kCapacity)};
  int turn = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(filled.list.GetByID(ids[turn]));
    turn ^= 1;
  }
}
BENCHMARK(BM_GetByIDAlternating);

}  // namespace
