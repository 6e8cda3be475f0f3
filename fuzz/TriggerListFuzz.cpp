// A trigger list of arbitrary bytes, with the same bytes as an included file and as an
// external script, loaded into a small grid: every trigger has an id that finds it, every zone
// names a trigger, and no zones come without a list.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "FuzzWork.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const char* name : {"triglist1.dat", "inc.dat", "script1.dat"})
    fuzzwork::Write(name, data, size);
  CQMap qmap;
  if (!qmap.Init(6, 5, 16)) std::abort();
  std::unique_ptr<CTriggerZoneList> zones;
  std::unique_ptr<CTriggerList> list = LoadTriggerListByID(1, 1, &qmap, &zones);
  if (!list) {
    if (zones) std::abort();
    return 0;
  }
  for (int slot = 0; slot < list->GetCapacity(); ++slot) {
    const uint16_t id = list->GetIDAt(slot);
    if (list->GetAt(slot) && (id == 0 || list->GetByID(id) != list->GetAt(slot))) std::abort();
  }
  for (int slot = 1; zones && slot <= zones->GetSize(); ++slot) {
    const CTriggerZone* zone = zones->Get(slot);
    if (zone && !zone->triggerId) std::abort();
  }
  return 0;
}
