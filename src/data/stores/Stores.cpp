// The store records, their list and their prices.
#include "data/stores/Stores.h"

#include <cmath>
#include <new>

namespace {

// Prices are worked out in double precision from the single-precision modifier and factor;
// a priced good never comes for nothing.
int RoundPrice(int basePrice, double price) {
  // Halves round up, so 7.5 becomes 8.
  const double rounded = std::trunc(price + 0.5);
  // The limits are applied before the cast, because converting a double outside the int range is
  // undefined.
  const int result = rounded >= 2147483647.0    ? 2147483647
                     : rounded <= -2147483648.0 ? -2147483647 - 1
                                                : int(rounded);
  // A price of 0.3 rounds to 0 and is raised to 1, while a base price of 0 stays free.
  return basePrice != 0 && result < 1 ? 1 : result;
}

}  // namespace

int CGStore::InitItems(int slots) {
  // The upper limit is what the int16_t itemSlots can hold.
  if (slots < 0 || slots > 32767) return 0;
  items.clear();
  items.resize(size_t(slots));
  itemSlots = int16_t(slots);
  itemCount = 0;
  return 1;
}

CStoreItem* CGStore::AddItem() {
  if (itemCount >= itemSlots || size_t(itemCount) >= items.size()) return nullptr;
  std::unique_ptr<CStoreItem>& slot = items[size_t(itemCount)];
  slot.reset(new (std::nothrow) CStoreItem);
  if (!slot) return nullptr;
  // Counted only once the item exists, so slots 1..itemCount have no gaps. The list keeps
  // ownership, and the returned pointer lasts until InitItems clears it.
  ++itemCount;
  return slot.get();
}

CStoreItem* CGStore::GetItem(int slot) const {
  if (slot < 1 || slot > itemCount || size_t(slot) > items.size()) return nullptr;
  return items[size_t(slot - 1)].get();
}

int CGStore::GetPrice(int basePrice, float modifier, int mode) const {
  // Turning usePriceMod off drops only the modifier; priceFactor still applies.
  const double m = usePriceMod ? double(modifier) : 1.0;
  if (mode != 1) return RoundPrice(basePrice, m * basePrice * double(priceFactor));
  if (sellPercent == 0) return 0;
  // The modifier raises what the store asks but lowers what it pays. With base 100, factor 1,
  // modifier 1.25 and sellPercent 50 it asks 125 and pays 100 / (2 * 1.25) = 40.
  return RoundPrice(basePrice, basePrice / ((100.0 / sellPercent) * m * double(priceFactor)));
}

void CGRepairStore::InitPricing() {
  usePriceMod = 1;
  priceFactor = 1.0f;
}

int CGRepairStore::GetPrice(int baseCost, float modifier) const {
  const double m = usePriceMod ? double(modifier) : 1.0;
  return RoundPrice(baseCost, m * baseCost * double(priceFactor));
}

CStoreList::~CStoreList() {
  for (int id = 1; id <= GetSize(); ++id) Free(id);
}

CGStore* CStoreList::GetStore(int id) const {
  // The tag is checked before the cast, since the entry itself does not tell its type.
  return GetID(id) == kStoreTag ? static_cast<CGStore*>(Get(id)) : nullptr;
}

CGRepairStore* CStoreList::GetRepairStore(int id) const {
  return GetID(id) == kRepairStoreTag ? static_cast<CGRepairStore*>(Get(id)) : nullptr;
}

void CStoreList::Free(int id) {
  if (GetID(id) == kRepairStoreTag)
    delete static_cast<CGRepairStore*>(Get(id));
  else
    delete static_cast<CGStore*>(Get(id));
  // Clearing the entry keeps a later Free from deleting the record twice.
  Set(id, nullptr, kStoreTag);
}

int CStoreList::Replace(int id, std::unique_ptr<CGStore> store) {
  if (id < 1 || id > GetSize()) return 0;
  // The old record must go first, while its tag still tells which type to delete.
  Free(id);
  return Set(id, store.release(), kStoreTag);
}

int CStoreList::Replace(int id, std::unique_ptr<CGRepairStore> store) {
  if (id < 1 || id > GetSize()) return 0;
  Free(id);
  return Set(id, store.release(), kRepairStoreTag);
}
