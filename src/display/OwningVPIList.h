// A CVPIList that owns its elements: the vector frame and vector tile sets.
#pragma once

#include <cstdint>

#include "framework/VPIList.h"

template <class T>
class COwningVPIList : public CVPIListOf<T> {
 public:
  COwningVPIList() = default;
  ~COwningVPIList() {
    for (int slot = 0; slot < this->GetCapacity(); ++slot) delete this->GetAt(slot);
  }

  // Takes the element with the ID out and destroys it; 0 for ID 0 or an ID
  // that is not there.
  int DeleteByID(uint16_t id) {
    int slot;
    if (!id || !this->GetPos(id, &slot)) return 0;
    T* item = this->GetAt(slot);
    this->ClearAt(slot);
    delete item;
    return 1;
  }
};
