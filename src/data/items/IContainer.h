// CIContainer: the contents of a chest, a bag or a cargo hold.
#pragma once

#include <cstdint>
#include <memory>

#include "data/HeldRecords.h"
#include "data/defs/ObjectDefs.h"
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
  // Puts the entry at the head, taking it over; 0, the entry left with the caller, without a
  // list or when its weight would pass a capacity other than 0.
  int Add(CItemObj* entry, int32_t capacity);
  // Takes the entry at the 0-based position out of the list and hands it to the caller; null
  // when there is none. With a capacity the weight drops by the entry's, recomputed when it
  // would go below 0.
  CItemObj* Remove(int position, int32_t capacity);
  // n units less; an entry at 0 stays in the list. 0 for a null entry, a negative n or one
  // holding fewer than n.
  int DecItem(CItemObj* entry, int32_t n, int32_t capacity);
  // One unit less; the last unit takes the entry at its position out of the list and frees it.
  // 0 for an entry without units or one not at that position.
  int DecDelItemNC(CItemObj* entry, int position, int32_t capacity);
  // The weight of the contents by their definitions; 0 without a list.
  void RecalcWeight();
  // How many of n units of the definition do not fit within the capacity; 0 for no capacity
  // or an item that weighs nothing.
  int32_t OverMaxItem(const CItemDef* def, int32_t n, int32_t capacity) const;
  // Every entry, numbered from 1; the number of lines.
  int List() const;
  // The entries of the item type (0: all) as "number: count name", numbered after the offset.
  int ListType(uint16_t type, int offset) const;
  // The n-th (1-based) entry of the item type (0: all) and its 0-based position; null when
  // there is none.
  CItemObj* GetListedItem(int* position, uint16_t type, int n) const;
  // The first entry of the definition and its position; null when there is none.
  CItemObj* FindItem(int* position, uint16_t defId) const;
  // The units of the definition over every entry, at most the largest count.
  int32_t CountItem(uint16_t defId) const;

  // Owns its entries; null before Init.
  std::unique_ptr<CItemObjLinkedList> contents;
  // Thousandths of a weight unit, kept only for containers with a capacity.
  int32_t weight = 0;

 private:
  void FreeContents();
  // The weight after a drop by the given amount, recomputed (and said so) below 0.
  void LowerWeight(int64_t amount, const char* operation);
  // Calls visit(entry, position) for every entry in list order until it gives true; the entry
  // it stopped at, or null.
  template <class Visit>
  CItemObj* Walk(Visit visit) const;
};

// Binds every entry of a container loaded from a file to its definition (and a VEHICLE entry's
// vehicle to its own); an entry that cannot be bound is reported and left as it is. 0 only
// without contents or item definitions.
int InitLLInv(CItemObjLinkedList* contents, CItemDefList* itemDefs, CVehicleDefList* vehicleDefs);
