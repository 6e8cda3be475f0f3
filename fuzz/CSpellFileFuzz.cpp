// cspells.dat on arbitrary bytes; every spell that loads is found again by its id and name.
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzWork.h"
#include "data/rules/CSpells.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("cspells.dat", data, size);
  std::unique_ptr<CCSpellList> list = LoadCSpellList(1);
  if (!list) return 0;
  std::vector<uint16_t> ids;
  // Ids run from 1 to the list's size or 64, whichever is smaller: a size of 100 gives 1 to 64, a
  // size of 0 an empty array and a count of 0.
  for (int id = 1; id <= list->spells.GetSize() && id <= 64; ++id) ids.push_back(uint16_t(id));
  const int count = int(ids.size());
  ListCastableSpellsByID(&list->spells, ids.data(), count, 32767, 1);
  // An id without a castable spell gives null and is passed over, so the name search only gets
  // names of spells just found.
  for (uint16_t id : ids)
    if (CCSpell* spell = GetCastableSpellByID(&list->spells, ids.data(), count, 32767, id))
      FindCastableSpellByName(&list->spells, ids.data(), count, 32767, spell->name.Get());
  return 0;
}
