// classes.dat on arbitrary bytes: each of the three sections, then the lookups on what loaded.
#include <cstdint>
#include <memory>

#include "FuzzWork.h"
#include "data/rules/ClassDef.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("classes.dat", data, size);
  // The cast gives the braced list one element type, which a bare nullptr beside string literals
  // would not.
  for (const char* section : {static_cast<const char*>(nullptr), "RACES", "GENDER"}) {
    std::unique_ptr<CClassList> list = LoadClassesDat(1, section);
    if (!list) continue;
    for (int slot = 0; slot < list->GetCapacity(); ++slot) {
      const CClassDef* record = list->GetAt(slot);
      if (!record) continue;
      GetClassListName(list.get(), record->id);
      FindClassListID(list.get(), record->name.Get(), 3);
      // The slot number doubles as item type and spell id. The item type keeps only its low 8
      // bits, so slot 300 asks for type 44.
      record->IsItemTypeAllowed(uint8_t(slot));
      record->IsSpellAllowed(uint16_t(slot));
    }
  }
  return 0;
}
