// CIContainer: the contents of a chest, a bag or a cargo hold.
#pragma once

#include <cstdint>
#include <memory>

#include "data/HeldRecords.h"
#include "data/ObjectDefs.h"
#include "framework/VPLinkedList.h"

class CItemObj;

// A container's stacks, in list order; new stacks go to the head.
using CItemObjLinkedList = CVPLinkedListOf<CItemObj>;

class CIContainer {
 public:
  CIContainer() = default;
  ~CIContainer();
  CIContainer(const CIContainer&) = delete;
  CIContainer& operator=(const CIContainer&) = delete;

  // An empty contents list in place of what the container held; 0 when out of memory.
  int Init();
  // Takes the entry at the 0-based position out of the list and hands it to the caller; null
  // when there is none. With a capacity the weight drops by the entry's, recomputed when it
  // would go below 0.
  CItemObj* Remove(int position, int32_t capacity);
  // The weight of the contents by their definitions; 0 without a list.
  void RecalcWeight();

  // Owns its entries; null before Init.
  std::unique_ptr<CItemObjLinkedList> contents;
  // Thousandths of a weight unit, kept only for containers with a capacity.
  int32_t weight = 0;

 private:
  void FreeContents();
};

// Binds every entry of a container loaded from a file to its definition (and a VEHICLE entry's
// vehicle to its own); an entry that cannot be bound is reported and left as it is. 0 only
// without contents or item definitions.
int InitLLInv(CItemObjLinkedList* contents, CItemDefList* itemDefs, CVehicleDefList* vehicleDefs);
