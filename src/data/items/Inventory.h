// CGInventory: a character's items, one stack per item definition in the slot of its id; the
// rules on one stack that need no game: charges merged, categories, items in use.
#pragma once

#include <cstdint>
#include <memory>

#include "data/defs/ObjectDefs.h"
#include "data/maps/MapObjects.h"

class CPCRecord;

class CGInventory {
 public:
  CGInventory() = default;
  CGInventory(const CGInventory&) = delete;
  CGInventory& operator=(const CGInventory&) = delete;

  // Frees every stack with what it holds; the slots stay, empty.
  void DeleteEntries();
  // Keeps the definitions and binds every stack (and the vehicle a VEHICLE stack holds) to its
  // definition; a stack that cannot be bound is reported and passed over. 0 without entries or
  // item definitions.
  int InitList(CItemDefList* itemDefs, CVehicleDefList* vehicleDefs);

  // The stack of definition id, or null; never creates.
  CItemObj* GetItemObj(uint16_t id) const;
  // The stack, made empty (no units, full charges) when the slot has none; null when the
  // definition does not exist.
  CItemObj* GetCreateItemObj(uint16_t id);
  // The first stack in id order of the item type, held or not.
  CItemObj* FindType(uint16_t type) const;
  // The first of the type that holds units.
  CItemObj* FindHeldType(uint16_t type) const;
  // Of the stacks of the type that hold units: none gives null, one gives it, more give the
  // second with ambiguous set to 1. 0 when an out pointer is missing.
  int Find(int* ambiguous, CItemObj** entry, uint16_t type) const;
  int32_t GetItemCount(uint16_t id) const;
  int32_t GetTypeCount(uint16_t type) const;
  // Thousandths of a weight unit.
  int64_t GetWeight() const;

  // Slot k: the stack of item definition k, or null. Owns its stacks.
  std::unique_ptr<CItemObjList> entries;
  CItemDefList* definitions = nullptr;  // not owned
};

// Merges the charges of an incoming top unit (0: the units come full) into the stack, which
// then has at most one partly used unit; two partly used units that make a whole one's use add
// one unit less to n. 0 when that would make n negative.
int CombineItemCharges(int32_t* n, CItemObj* entry, int charges);

// Categories that select item definitions and inventory stacks; a category that is none of
// these selects its item type.
constexpr int kCategoryAll = 0, kCategoryWeapons = 6, kCategoryArmor = 7, kCategoryOther = 18,
              kCategoryVehicles = 19, kCategoryAttack = 20;
// Inventory lists give categories 18 (no core, weapon or armour item, no shield or spell) and
// 19 (vehicles and scripts) their own meaning; elsewhere they name item types, which no item has.
bool ItemInCategory(const CItemDef* def, int category, bool inventoryList);

// The item type, with a type-0 item of the WEAPON or the ARMOR flag alone as 6 or 7.
int GetItemCategory(const CItemObj* entry);
int IsTwoHandedItemDef(const CItemDefList* itemDefs, uint16_t id);
// Whether the stack is the character's weapon, armour, shield or ammunition.
int IsInvItemInUse(const CItemObj* entry, const CPCRecord* pc);
