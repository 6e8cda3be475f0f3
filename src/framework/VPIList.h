// CVPIList: pointer slots with 16-bit IDs, counted from 0, and a one-entry
// cache of the last lookup by ID. It never owns its elements.
//
// An index from ID to slot, kept beside the slots, answers GetPos and
// GetByID without a scan.
//
// Slots from the wrap start on form a ring for the add operations; slots
// below it are filled only by SetAt. An empty slot has a null item and ID 0,
// so ID 0 never names an element.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/IDSlotIndex.h"

class CVPIList {
 public:
  CVPIList() = default;
  CVPIList(const CVPIList&) = delete;
  CVPIList& operator=(const CVPIList&) = delete;

  // On failure the last-error text says why and the list stays empty.
  int Init(int capacity, int wrapStart);
  int SetAt(int slot, uint16_t id, void* item);
  // Overwrites the slot at the add cursor, going round the ring.
  int Add(uint16_t id, void* item);
  // The slot the next Add writes: an owner frees what it holds first.
  int GetAddSlot() const { return cursor_; }
  // Fills the ring once: 0 when the cursor has reached the capacity.
  int AppendIDSlot(uint16_t id, void* item);
  // Looks once round the ring from the cursor for an empty slot.
  int AddToFreeSlot(uint16_t id, void* item);
  // The first slot holding the ID.
  int GetPos(uint16_t id, int* outSlot) const;
  void* GetByID(uint16_t id);
  void* GetAt(int slot) const;
  uint16_t GetIDAt(int slot) const;
  int ClearAt(int slot);
  // Search from start up or down; a start outside the slots is reported.
  int GetPosLSForward(uint16_t id, int* outSlot, int start) const;
  int GetPosLSBackward(uint16_t id, int* outSlot, int start) const;
  // n more empty slots; the ring, cursor and cache stay as they were.
  int Grow(int n);
  int GetCapacity() const { return capacity_; }

 private:
  bool IsSlot(int slot) const { return slot >= 0 && slot < capacity_; }
  void Store(int slot, uint16_t id, void* item);
  void AdvanceCursor();
  int Find(uint16_t id, int* outSlot, int start, int step) const;
  int Search(uint16_t id, int* outSlot, int start, int step) const;

  std::unique_ptr<void*[]> items_;
  std::unique_ptr<uint16_t[]> ids_;
  CIDSlotIndex index_;
  int capacity_ = 0;
  int wrapStart_ = 0;
  int cursor_ = 0;
  void* cachedItem_ = nullptr;
  uint16_t cachedID_ = 0;
};

// CVPIList::Init for a set built on the list: on failure the last-error text
// speaks for the set, "ERROR (<owner>::Init): Failed to create container
// array" or "... Failed to create IDs array".
int InitSlotsFor(CVPIList* list, int capacity, int wrapStart, const char* owner);

// The same list for elements of one type.
template <class T>
class CVPIListOf : public CVPIList {
 public:
  int SetAt(int slot, uint16_t id, T* item) { return CVPIList::SetAt(slot, id, item); }
  int Add(uint16_t id, T* item) { return CVPIList::Add(id, item); }
  int AppendIDSlot(uint16_t id, T* item) { return CVPIList::AppendIDSlot(id, item); }
  int AddToFreeSlot(uint16_t id, T* item) { return CVPIList::AddToFreeSlot(id, item); }
  T* GetByID(uint16_t id) { return static_cast<T*>(CVPIList::GetByID(id)); }
  T* GetAt(int slot) const { return static_cast<T*>(CVPIList::GetAt(slot)); }
};
