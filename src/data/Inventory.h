// CGInventory: a character's items, one stack per item definition in the slot of its id.
#pragma once

#include <memory>

#include "data/MapObjects.h"
#include "data/ObjectDefs.h"

class CGInventory {
 public:
  CGInventory() = default;
  CGInventory(const CGInventory&) = delete;
  CGInventory& operator=(const CGInventory&) = delete;

  // Frees every stack with what it holds; the slots stay, empty.
  void DeleteEntries();

  // Slot k: the stack of item definition k, or null. Owns its stacks.
  std::unique_ptr<CItemObjList> entries;
  CItemDefList* definitions = nullptr;  // not owned
};
