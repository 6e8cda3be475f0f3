/*
 * Uses null as the mark of a free slot: adding takes the first null, and resizing copies into a
 * fresh zeroed array. Set and Get count from 1, GetAt from 0.
 */
#include "framework/VPList.h"

#include <algorithm>
#include <climits>

#include "framework/Print.h"
#include "framework/ZeroedArray.h"

int CVPList::Init(int size) {
  std::unique_ptr<void*[]> items = NewZeroedArray<void*>(size);
  if (!items) return 0;
  items_ = std::move(items);
  size_ = size;
  return 1;
}

int CVPList::Set(int position, void* item) {
  if (position < 1 || position > size_) return 0;
  items_[position - 1] = item;
  return 1;
}

void* CVPList::Get(int position) const {
  if (position < 1 || position > size_) {
    // Prints the 0-based index, so position 0 shows as -1; the unsigned subtraction cannot
    // overflow for the lowest int.
    PrintLine("ERROR (CVPList::Get): Position out of range: %d", int(unsigned(position) - 1u));
    return nullptr;
  }
  return items_[position - 1];
}

void* CVPList::GetAt(int index) const {
  return (index >= 0 && index < size_) ? items_[index] : nullptr;
}

int CVPList::AddToFreeSlot(int* outPosition, void* item) {
  for (int i = 0; i < size_; ++i) {
    if (items_[i]) continue;
    items_[i] = item;
    if (outPosition) *outPosition = i + 1;
    return 1;
  }
  return 0;
}

int CVPList::AddGrow(int* outPosition, void* item, int n) {
  if (AddToFreeSlot(outPosition, item)) return 1;
  if (n < 1 || n > INT_MAX - size_) return 0;
  // The first new slot: a full list of 4 grown by 2 stores at index 4 and reports position 5.
  const int oldSize = size_;
  if (!Resize(size_ + n)) return 0;
  items_[oldSize] = item;
  if (outPosition) *outPosition = oldSize + 1;
  return 1;
}

int CVPList::Resize(int n) {
  std::unique_ptr<void*[]> items = NewZeroedArray<void*>(n);
  if (!items) return 0;
  // When shrinking, pointers past n are dropped without their elements being deleted.
  std::copy_n(items_.get(), std::min(size_, n), items.get());
  items_ = std::move(items);
  size_ = n;
  return 1;
}

int CVPList::CountUsed() const {
  return int(
      std::count_if(items_.get(), items_.get() + size_, [](void* p) { return p != nullptr; }));
}

void CVPList::DeleteAll(ItemDeleter deleteItem) {
  for (int i = 0; i < size_; ++i) {
    // With a null deleter only the array is freed.
    if (items_[i] && deleteItem) deleteItem(items_[i]);
  }
  items_.reset();
  size_ = 0;
}
