/*
 * Changes to a single slot go through Store, which keeps the slots, the ID index and the one-entry
 * cache in agreement. GetPos asks the index for a nonzero ID, and GetByID caches what it finds; ID
 * 0 and the directional searches scan the ID array. Add, AppendIDSlot and AddToFreeSlot share one
 * cursor, so a call to one moves where the others continue. Before Init the capacity is 0 and no
 * slot is valid.
 */
#include "framework/VPIList.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "framework/Print.h"
#include "framework/System.h"
#include "framework/ZeroedArray.h"

namespace {

// InitSlotsFor compares the last-error text with this to learn which allocation failed.
constexpr const char* kIDListFailure = "CVPIList::Init: Failed to create ID list";

}  // namespace

int CVPIList::Init(int capacity, int wrapStart) {
  std::unique_ptr<void*[]> items = NewZeroedArray<void*>(capacity);
  if (!items) {
    SetLastErrorText("CVPIList::Init: Failed to create container list");
    return 0;
  }
  std::unique_ptr<uint16_t[]> ids = NewZeroedArray<uint16_t>(capacity);
  if (!ids) {
    SetLastErrorText("%s", kIDListFailure);
    return 0;
  }
  items_ = std::move(items);
  ids_ = std::move(ids);
  capacity_ = capacity;
  wrapStart_ = wrapStart;
  cursor_ = wrapStart;
  // Entries left in the index would name slots of the replaced arrays.
  index_.Clear();
  cachedItem_ = nullptr;
  cachedID_ = 0;
  return 1;
}

int InitSlotsFor(CVPIList* list, int capacity, int wrapStart, const char* owner) {
  if (list->Init(capacity, wrapStart)) return 1;
  // Read before the next call overwrites the last-error text.
  const bool ids = std::strcmp(GetLastErrorText(), kIDListFailure) == 0;
  SetLastErrorText("ERROR (%s::Init): Failed to create %s array", owner, ids ? "IDs" : "container");
  return 0;
}

// A store that replaces the cached ID, or puts it in another slot, drops
// the cache, so a lookup never returns an element that left the list.
void CVPIList::Store(int slot, uint16_t id, void* item) {
  // With ID 5 cached from slot 2, storing 5 in slot 0 drops the cache, so the next lookup finds
  // slot 0.
  if (cachedID_ && (ids_[slot] == cachedID_ || id == cachedID_)) {
    cachedItem_ = nullptr;
    cachedID_ = 0;
  }
  const uint16_t old = ids_[slot];
  items_[slot] = item;
  ids_[slot] = id;
  // With the ID unchanged, its index entry still names this slot.
  if (old == id) return;
  if (old) index_.Remove(old, slot, ids_.get(), capacity_);
  if (id) index_.Insert(id, slot);
}

void CVPIList::AdvanceCursor() {
  // With capacity 8 and wrap start 2, the cursor goes from 7 back to 2.
  if (++cursor_ >= capacity_) cursor_ = wrapStart_;
}

int CVPIList::SetAt(int slot, uint16_t id, void* item) {
  if (!IsSlot(slot)) return 0;
  Store(slot, id, item);
  return 1;
}

int CVPIList::Add(uint16_t id, void* item) {
  if (!IsSlot(cursor_)) return 0;
  Store(cursor_, id, item);
  AdvanceCursor();
  return 1;
}

// The cursor does not wrap here. Once it equals the capacity, Add and AddToFreeSlot return 0 too,
// until Grow adds slots or Init resets it.
int CVPIList::AppendIDSlot(uint16_t id, void* item) {
  if (!IsSlot(cursor_)) return 0;
  Store(cursor_, id, item);
  ++cursor_;
  return 1;
}

int CVPIList::AddToFreeSlot(uint16_t id, void* item) {
  // One look for each ring slot: capacity 8 and wrap start 2 give 6.
  for (int looks = capacity_ - wrapStart_; looks > 0 && IsSlot(cursor_); --looks) {
    const int slot = cursor_;
    // Moving on before the test leaves the cursor past a filled slot, or back where it began when
    // the ring is full.
    AdvanceCursor();
    if (!items_[slot]) {
      Store(slot, id, item);
      return 1;
    }
  }
  return 0;
}

// A step of 1 ends at the capacity, a step of -1 below slot 0.
int CVPIList::Find(uint16_t id, int* outSlot, int start, int step) const {
  for (int slot = start; IsSlot(slot); slot += step) {
    if (ids_[slot] != id) continue;
    if (outSlot) *outSlot = slot;
    return 1;
  }
  return 0;
}

int CVPIList::GetPos(uint16_t id, int* outSlot) const {
  if (!outSlot) return 0;
  // Empty slots are not indexed.
  if (!id) return Find(id, outSlot, 0, 1);
  const int slot = index_.Lowest(id);
  if (slot < 0) return 0;
  *outSlot = slot;
  return 1;
}

void* CVPIList::GetByID(uint16_t id) {
  if (!id) return nullptr;
  if (id == cachedID_) return cachedItem_;
  int slot;
  if (!GetPos(id, &slot)) return nullptr;
  cachedID_ = id;
  cachedItem_ = items_[slot];
  return cachedItem_;
}

void* CVPIList::GetAt(int slot) const { return IsSlot(slot) ? items_[slot] : nullptr; }

uint16_t CVPIList::GetIDAt(int slot) const { return IsSlot(slot) ? ids_[slot] : 0; }

int CVPIList::ClearAt(int slot) {
  if (!IsSlot(slot)) return 0;
  Store(slot, 0, nullptr);
  return 1;
}

// Both directions report with the forward search's name.
int CVPIList::Search(uint16_t id, int* outSlot, int start, int step) const {
  if (!IsSlot(start)) {
    PrintLine("DBG (CVPIList::GetPosLSForward): Invalid start position %d", start);
    return 0;
  }
  return Find(id, outSlot, start, step);
}

int CVPIList::GetPosLSForward(uint16_t id, int* outSlot, int start) const {
  return Search(id, outSlot, start, 1);
}

int CVPIList::GetPosLSBackward(uint16_t id, int* outSlot, int start) const {
  return Search(id, outSlot, start, -1);
}

int CVPIList::Grow(int n) {
  // Subtracting from INT_MAX tests the sum without overflowing it.
  if (n < 0 || n > INT_MAX - capacity_) return 0;
  std::unique_ptr<void*[]> items = NewZeroedArray<void*>(capacity_ + n);
  std::unique_ptr<uint16_t[]> ids = NewZeroedArray<uint16_t>(capacity_ + n);
  if (!items || !ids) return 0;
  std::copy_n(items_.get(), capacity_, items.get());
  std::copy_n(ids_.get(), capacity_, ids.get());
  // Elements keep their slot numbers, so the index needs no update.
  items_ = std::move(items);
  ids_ = std::move(ids);
  capacity_ += n;
  return 1;
}
