/*
 * Keeps items and IDs in two parallel arrays under one size, with position p at index p - 1;
 * outside 1..size a read gives null or 0 and a write returns 0.
 */
#include "framework/VPIArray.h"

#include "framework/ZeroedArray.h"

int CVPIArray::Init(int size) {
  std::unique_ptr<void*[]> items = NewZeroedArray<void*>(size);
  std::unique_ptr<uint16_t[]> ids = NewZeroedArray<uint16_t>(size);
  // Neither member changes until both allocations have succeeded.
  if (!items || !ids) return 0;
  items_ = std::move(items);
  ids_ = std::move(ids);
  size_ = size;
  return 1;
}

int CVPIArray::Set(int position, void* item, uint16_t id) {
  if (!IsPosition(position)) return 0;
  items_[position - 1] = item;
  ids_[position - 1] = id;
  return 1;
}

int CVPIArray::AddToFreeSlot(int* outPosition, void* item, uint16_t id) {
  for (int position = 1; position <= size_; ++position) {
    // The item alone marks a slot as taken, whatever its ID.
    if (items_[position - 1]) continue;
    Set(position, item, id);
    if (outPosition) *outPosition = position;
    return 1;
  }
  return 0;
}

uint16_t CVPIArray::GetID(int position) const {
  return IsPosition(position) ? ids_[position - 1] : 0;
}

void* CVPIArray::Get(int position) const {
  return IsPosition(position) ? items_[position - 1] : nullptr;
}
