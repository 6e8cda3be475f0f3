// CIContainer: the contents of a chest, a bag or a cargo hold.
#pragma once

#include <cstdint>
#include <memory>

#include "data/HeldRecords.h"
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

  // Owns its entries; null before Init.
  std::unique_ptr<CItemObjLinkedList> contents;
  // Thousandths of a weight unit, kept only for containers with a capacity.
  int32_t weight = 0;

 private:
  void FreeContents();
};
