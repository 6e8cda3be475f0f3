// Lists that own their elements and free each through its real type when they go.
#pragma once

#include <cstdint>

#include "framework/VPIList.h"
#include "framework/VPList.h"

template <class T>
class OwnedVPList : public CVPListOf<T> {
 public:
  OwnedVPList() = default;
  ~OwnedVPList() { this->DeleteAll(); }
  OwnedVPList(const OwnedVPList&) = delete;
  OwnedVPList& operator=(const OwnedVPList&) = delete;
};

template <class T>
class OwnedVPIList : public CVPIListOf<T> {
 public:
  OwnedVPIList() = default;
  ~OwnedVPIList() {
    for (int slot = 0; slot < this->GetCapacity(); ++slot) delete this->GetAt(slot);
  }
  OwnedVPIList(const OwnedVPIList&) = delete;
  OwnedVPIList& operator=(const OwnedVPIList&) = delete;

  // Takes the element with the ID out and destroys it; 0 for ID 0 or an ID that is not there.
  int DeleteByID(uint16_t id) {
    int slot;
    if (!id || !this->GetPos(id, &slot)) return 0;
    T* item = this->GetAt(slot);
    this->ClearAt(slot);
    delete item;
    return 1;
  }
};
