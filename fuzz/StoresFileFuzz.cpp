// stores.dat on arbitrary bytes; a list that loads is priced through every record.
#include <cstdint>
#include <memory>

#include "FuzzWork.h"
#include "data/stores/Stores.h"

// Each input is loaded as a store list and its own values are fed to the price functions, whose
// results are dropped, so no price is checked.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("stores.dat", data, size);
  std::unique_ptr<CStoreList> list;
  if (!LoadCreateStoreList(&list, 1) || !list) return 0;
  for (int id = 1; id <= list->GetSize(); ++id) {
    // An ID is tried as a repair yard only when it gives no store; one that is neither is skipped.
    if (const CGStore* store = list->GetStore(id)) {
      for (int slot = 1; slot <= store->itemCount; ++slot) {
        const CStoreItem* item = store->GetItem(slot);
        store->GetPrice(item->basePrice, 0.94f, 0);
        store->GetPrice(item->basePrice, 0.94f, 1);
      }
    } else if (const CGRepairStore* yard = list->GetRepairStore(id)) {
      yard->GetPrice(yard->costPerPoint * 1000, 1.06f);
    }
  }
  return 0;
}
