// A trigger save of arbitrary bytes applied to a fixed list and grid: one that is refused
// leaves every trigger cell as the scenario file set them, and the flags it gave before its
// fault add to the scenario's without taking any away.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "FuzzWork.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "data/saves/TriggerSave.h"

namespace {

constexpr int kWidth = 5, kHeight = 4;

std::vector<int> Flags(const CTriggerList& list) {
  std::vector<int> flags;
  for (int slot = 0; slot < list.GetCapacity(); ++slot)
    flags.push_back(list.GetAt(slot) ? list.GetAt(slot)->flags : -1);
  return flags;
}

std::vector<int> Cells(const CQMap& qmap) {
  std::vector<int> cells;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) cells.push_back(qmap.GetTriggerID(x, y));
  return cells;
}

bool FlagsOnlyAdded(const std::vector<int>& before, const std::vector<int>& after) {
  for (size_t slot = 0; slot < before.size(); ++slot)
    if ((after[slot] & before[slot]) != before[slot] || (before[slot] < 0) != (after[slot] < 0))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  std::filesystem::create_directories("save/Default1");
  std::ofstream("DATA1/triglist1.dat") << "LIST: 4\nT: 1\nT: 5\nONCE\nP: 0 0 2 0\n"
                                          "T: 9\nREMOVE\nP: 3 3\n";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream("save/Default1/trigsave1.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  CQMap qmap;
  if (!qmap.Init(kWidth, kHeight, 16)) std::abort();
  std::unique_ptr<CTriggerList> list = LoadTriggerListByID(1, 1, &qmap, nullptr);
  if (!list) std::abort();
  const std::vector<int> flags = Flags(*list), cells = Cells(qmap);
  if (!LoadSavedTriggerList(1, 1, list.get(), &qmap) &&
      (Cells(qmap) != cells || !FlagsOnlyAdded(flags, Flags(*list))))
    std::abort();
  return 0;
}
