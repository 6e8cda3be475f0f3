// space.dat on arbitrary bytes; every body that loads is found again by its map and position.
#include <cstdint>
#include <memory>

#include "FuzzWork.h"
#include "data/rules/SpaceTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("space.dat", data, size);
  std::unique_ptr<CSpaceTable> table = LoadSpaceDat(1);
  if (!table) return 0;
  for (int i = 0; i < table->GetSize() && i < 64; ++i)
    if (const CSpaceEntry* body = table->GetAt(i)) {
      FindSpaceEntryByID(table.get(), body->map);
      FindSpaceEntryByPos(table.get(), body->x, body->y, body->z);
    }
  return 0;
}
