// CVPList: a 1-based array of untyped pointers (definition lists, placed
// objects, table entries). It never owns its elements.
#pragma once

#include <memory>

// Deletes an element through its real type; the deleter for DeleteAll.
template <class T>
void DeleteAs(void* item) {
  delete static_cast<T*>(item);
}

class CVPList {
 public:
  using ItemDeleter = void (*)(void* item);

  CVPList() = default;
  CVPList(const CVPList&) = delete;
  CVPList& operator=(const CVPList&) = delete;

  // size null slots; 0 when out of memory (the list stays empty).
  int Init(int size);
  int Set(int position, void* item);
  // Prints an error for a position outside 1..size.
  void* Get(int position) const;
  void* GetAt(int index) const;
  // Takes the first null slot; its position goes to outPosition when given.
  int AddToFreeSlot(int* outPosition, void* item);
  // As AddToFreeSlot; a full list first grows by n slots (n >= 1).
  int AddGrow(int* outPosition, void* item, int n);
  // n slots, keeping the first items; unchanged on failure.
  int Resize(int n);
  int CountUsed() const;
  int GetSize() const { return size_; }
  // Deletes every element with the owner's deleter and frees the array,
  // leaving an empty list.
  void DeleteAll(ItemDeleter deleteItem);

 private:
  std::unique_ptr<void*[]> items_;
  int size_ = 0;
};

// The same list for elements of one type.
template <class T>
class CVPListOf : public CVPList {
 public:
  int Set(int position, T* item) { return CVPList::Set(position, item); }
  T* Get(int position) const { return static_cast<T*>(CVPList::Get(position)); }
  T* GetAt(int index) const { return static_cast<T*>(CVPList::GetAt(index)); }
  int AddToFreeSlot(int* outPosition, T* item) { return CVPList::AddToFreeSlot(outPosition, item); }
  int AddGrow(int* outPosition, T* item, int n) { return CVPList::AddGrow(outPosition, item, n); }
  void DeleteAll() { CVPList::DeleteAll(DeleteAs<T>); }
};
