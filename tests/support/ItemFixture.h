// Item definitions and inventories made by hand, for the tests of the layers from data up.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "data/items/Inventory.h"

namespace testsupport {

// An item type that only the tests name.
constexpr uint16_t kItemTypeTool = 5;

struct ItemSpec {
  uint16_t id;
  const char* name;
  uint16_t type;
  uint8_t flags = kItemGettable;
  int32_t weight = 0;
  int32_t max = 0;
  int16_t charges = 0;
};

// A definition list of size slots holding the specs.
inline std::unique_ptr<CItemDefList> MakeItemDefs(int size, std::initializer_list<ItemSpec> specs) {
  auto defs = std::make_unique<CItemDefList>();
  EXPECT_EQ(defs->Init(size), 1);
  for (const ItemSpec& spec : specs) {
    auto* def = new CItemDef;
    def->id = spec.id;
    def->name.Replace(spec.name);
    def->kind = spec.type;
    def->itemFlags = spec.flags;
    def->weight = spec.weight;
    def->maxCount = spec.max;
    def->maxCharges = spec.charges;
    EXPECT_EQ(defs->Set(spec.id, def), 1);
  }
  return defs;
}

// An empty inventory with a slot for every definition.
inline std::unique_ptr<CGInventory> MakeInventory(CItemDefList* defs) {
  auto inventory = std::make_unique<CGInventory>();
  inventory->entries = std::make_unique<CItemObjList>();
  EXPECT_EQ(inventory->entries->Init(defs->GetSize()), 1);
  inventory->definitions = defs;
  return inventory;
}

// The stack of the item with count units, its top unit with those charges (0: full).
inline CItemObj* Hold(CGInventory& inventory, uint16_t id, int32_t count, int16_t charges = 0) {
  CItemObj* entry = inventory.GetCreateItemObj(id);
  EXPECT_NE(entry, nullptr) << id;
  if (!entry) return nullptr;
  entry->count = count;
  if (charges) entry->charges = charges;
  return entry;
}

}  // namespace testsupport
