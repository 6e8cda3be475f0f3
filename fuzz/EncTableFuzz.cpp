// An encounter table (enctab1.dat) on arbitrary bytes; a table that loads is picked from in
// every mode.
#include <cstdint>
#include <memory>

#include "FuzzWork.h"
#include "data/zoom/EncTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("enctab1.dat", data, size);
  std::unique_ptr<CEncTable> table;
  if (!LoadEncTableByID(&table, 1, 1) || !table) return 0;
  for (int round = 0; round < 4; ++round)
    for (int mode : {kEncPickNormal, kEncPickNow, kEncPickAlways}) table->PickEncounter(mode);
  table->DecEncCount();
  return 0;
}
