// The values of an INVORDER line of arbitrary bytes, read for six item slots of which five are
// defined and repaired: the order then names each defined item exactly once and nothing else,
// and the listings in that order give every held stack.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FuzzWork.h"
#include "data/items/InvOrder.h"
#include "data/items/InventoryListing.h"

namespace {

constexpr int kSlots = 6, kMissing = 4;

struct Items {
  Items() {
    if (!defs.Init(kSlots) || !entries->Init(kSlots)) std::abort();
    for (int id = 1; id <= kSlots; ++id) {
      if (id == kMissing) continue;
      auto* def = new CItemDef;
      def->id = uint16_t(id);
      defs.Set(id, def);
    }
    inventory.entries = std::move(entries);
    inventory.definitions = &defs;
    for (int id = 1; id <= kSlots; ++id)
      if (CItemObj* entry = inventory.GetCreateItemObj(uint16_t(id))) entry->count = id;
  }
  CItemDefList defs;
  std::unique_ptr<CItemObjList> entries = std::make_unique<CItemObjList>();
  CGInventory inventory;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Items items;
  FILE* file = std::tmpfile();
  if (!file) std::abort();
  std::fwrite(data, 1, size, file);
  std::rewind(file);
  std::unique_ptr<CInvOrderList> order = LoadInvOrder(file, &items.defs);
  std::fclose(file);
  if (!order) return 0;
  // Six positions always hold the five defined ids.
  if (order->GetCount() != kSlots || !CheckInvOrderList(order.get(), &items.defs)) std::abort();
  int seen[kSlots + 1] = {};
  for (int position = 0; position < order->GetCount(); ++position) {
    const uint16_t id = order->GetData()[position];
    if (id > kSlots || id == kMissing || (id && ++seen[id] > 1)) std::abort();
  }
  if (ListInvOrderEntries(&items.inventory, order.get()) != kSlots - 1) std::abort();
  for (int n = 1; n < kSlots; ++n) {
    CItemObj* entry = nullptr;
    int position = -1;
    GetListedInvOrderPos(&items.inventory, n, &entry, order.get(), &position);
    if (!entry || order->GetData()[position] != entry->id) std::abort();
  }
  return 0;
}
