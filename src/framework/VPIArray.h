// CVPIArray: a 1-based array of untyped pointers with a 16-bit ID each.
// It never owns its elements.
#pragma once

#include <cstdint>
#include <memory>

class CVPIArray {
 public:
  CVPIArray() = default;
  CVPIArray(const CVPIArray&) = delete;
  CVPIArray& operator=(const CVPIArray&) = delete;

  // 0 when out of memory (the array stays empty).
  int Init(int size);
  int Set(int position, void* item, uint16_t id);
  // Takes the first null item; its position goes to outPosition when given.
  int AddToFreeSlot(int* outPosition, void* item, uint16_t id);
  uint16_t GetID(int position) const;
  void* Get(int position) const;
  int GetSize() const { return size_; }

 private:
  bool IsPosition(int position) const { return position >= 1 && position <= size_; }

  std::unique_ptr<void*[]> items_;
  std::unique_ptr<uint16_t[]> ids_;
  int size_ = 0;
};

// The same array for elements of one type.
template <class T>
class CVPIArrayOf : public CVPIArray {
 public:
  int Set(int position, T* item, uint16_t id) { return CVPIArray::Set(position, item, id); }
  int AddToFreeSlot(int* outPosition, T* item, uint16_t id) {
    return CVPIArray::AddToFreeSlot(outPosition, item, id);
  }
  T* Get(int position) const { return static_cast<T*>(CVPIArray::Get(position)); }
};
