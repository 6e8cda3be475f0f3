#include "framework/IDSlotIndex.h"

void CIDSlotIndex::Clear() {
  for (std::unique_ptr<Page>& page : pages_) page.reset();
}

void CIDSlotIndex::Insert(uint16_t id, int slot) {
  std::unique_ptr<Page>& page = pages_[id >> 8];
  if (!page) page = std::make_unique<Page>();
  Entry& entry = (*page)[id & 0xFF];
  if (!entry.count || slot < entry.lowest) entry.lowest = slot;
  ++entry.count;
}

void CIDSlotIndex::Remove(uint16_t id, int slot, const uint16_t* ids, int capacity) {
  Entry& entry = (*pages_[id >> 8])[id & 0xFF];
  if (--entry.count == 0 || slot != entry.lowest) return;
  // Another slot still holds the ID: IDs held twice are rare, so a search is cheap overall.
  int next = slot + 1;
  while (next < capacity && ids[next] != id) ++next;
  entry.lowest = next;
}
