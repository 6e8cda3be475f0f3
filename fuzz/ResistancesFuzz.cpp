// resistance.dat on arbitrary bytes; every group that loads is printed and searched.
#include <cstdint>
#include <memory>

#include "FuzzWork.h"
#include "data/rules/Resistances.h"

// Each input is loaded once and its groups walked by ID from 1, with each lookup's result passed
// straight to the roll.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("resistance.dat", data, size);
  std::unique_ptr<CResistanceList> list = LoadResistanceDat(1);
  if (!list) return 0;
  // The cap of 64 bounds the work per input, whatever size the list reports.
  for (int id = 1; id <= list->GetSize() && id <= 64; ++id) {
    PrintResistanceGroup(list.get(), uint16_t(id));
    for (uint16_t type = 1; type <= 8; ++type)
      RollResistance(FindResistanceEntry(list.get(), uint16_t(id), type));
  }
  return 0;
}
