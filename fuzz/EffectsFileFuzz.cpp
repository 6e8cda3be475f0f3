// effects.dat on arbitrary bytes, with one script that PSCRIPT: 1 finds; then the lookup by
// type on every entry that loaded.
#include <cstdint>
#include <fstream>
#include <memory>

#include "FuzzWork.h"
#include "data/rules/Effects.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  std::ofstream("DATA1/script1.dat") << "SCRIPT: 2\n10 NOOP\n20 BREAK\n";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("effects.dat", data, size);
  std::unique_ptr<CEffectList> list;
  if (!LoadEffectsDat(&list, 1) || !list) return 0;
  for (int id = 1; id <= list->GetSize(); ++id) {
    CGEffect* entry = list->GetAt(id - 1);
    CGEffect* found = nullptr;
    for (uint16_t type = kEffectPOWER; type <= kEffectMULTI; ++type)
      GetEffectByGID(&found, entry, type, list.get());
  }
  return 0;
}
