/*
 * Keeps a character's item stacks in a list indexed by definition id, so a search by id is a
 * direct lookup and a search by type is a scan in slot order. The list is read with 0-based
 * indexes but written with 1-based positions, so GetAt(id - 1) and Set(id, ...) mean the same
 * slot. InitList stores the definition list that GetCreateItemObj later draws on; until then no
 * new stack can be made. The free functions judge or change a single stack or definition and need
 * no inventory.
 */
#include "data/items/Inventory.h"

#include <new>

#include "data/characters/PCRecord.h"
#include "framework/Print.h"

void CGInventory::DeleteEntries() {
  if (!entries) return;
  for (int position = 1; position <= entries->GetSize(); ++position) {
    delete entries->GetAt(position - 1);
    // Emptying the slot right after the delete keeps later lookups, or a second call, from
    // reaching a freed stack.
    entries->Set(position, nullptr);
  }
}

int CGInventory::InitList(CItemDefList* itemDefs, CVehicleDefList* vehicleDefs) {
  if (!entries || !itemDefs) return 0;
  definitions = itemDefs;
  for (int slot = 1; slot <= entries->GetSize(); ++slot) {
    CItemObj* entry = entries->GetAt(slot - 1);
    if (!entry) continue;
    CItemDef* def = itemDefs->GetAt(entry->defId - 1);
    if (!def) {
      PrintLine(
          "ERROR (CGInventory::InitList, item %d): Could not apply item - no definition for %d",
          slot, entry->defId);
      continue;
    }
    // The stack's own id is passed back in, so binding changes only the definition and fills in
    // charges that are 0.
    if (!entry->Bind(entry->id, def)) {
      PrintLine("ERROR (CGInventory::InitList, item %d): Item init failed", slot);
      continue;
    }
    // Only a vehicle stack that holds units needs its vehicle object; an empty one may lack it
    // without a report.
    if (def->kind != kItemTypeVehicle || entry->count <= 0) continue;
    CVehicleObj* vehicle = entry->vehicle.get();
    if (!vehicle) {
      PrintLine("ERROR (CGInventory::InitList, item %d): Vehicle missing object reference", slot);
      continue;
    }
    if (!vehicleDefs) {
      PrintLine("ERROR (CGInventory::InitList): Could not apply vehicle - no definitions");
      continue;
    }
    // Only the pointer is set here, not CVehicleObj::Bind, so the vehicle's hit points stay as
    // they are.
    vehicle->def = vehicleDefs->GetAt(vehicle->defId - 1);
    if (!vehicle->def)
      PrintLine(
          "ERROR (CGInventory::InitList, item %d): Could not apply vehicle item - no definition "
          "for %d",
          slot, vehicle->defId);
  }
  // Stacks that were reported and passed over do not change the result.
  return 1;
}

CItemObj* CGInventory::GetItemObj(uint16_t id) const {
  return entries ? entries->GetAt(id - 1) : nullptr;
}

CItemObj* CGInventory::GetCreateItemObj(uint16_t id) {
  if (CItemObj* entry = GetItemObj(id)) return entry;
  CItemDef* def = definitions ? definitions->GetAt(id - 1) : nullptr;
  if (!def || !entries) return nullptr;
  std::unique_ptr<CItemObj> entry(new (std::nothrow) CItemObj);
  // The smart pointer still owns the new stack here, so a failed Bind or Set frees it; ownership
  // passes to the list only by the release below.
  if (!entry || !entry->Bind(id, def) || !entries->Set(id, entry.get())) return nullptr;
  return entry.release();
}

CItemObj* CGInventory::FindType(uint16_t type) const {
  if (!entries) return nullptr;
  for (int slot = 0; slot < entries->GetSize(); ++slot) {
    CItemObj* entry = entries->GetAt(slot);
    if (entry && entry->def && entry->def->kind == type) return entry;
  }
  return nullptr;
}

CItemObj* CGInventory::FindHeldType(uint16_t type) const {
  if (!entries) return nullptr;
  for (int slot = 0; slot < entries->GetSize(); ++slot) {
    CItemObj* entry = entries->GetAt(slot);
    if (entry && entry->count != 0 && entry->def && entry->def->kind == type) return entry;
  }
  return nullptr;
}

int CGInventory::Find(int* ambiguous, CItemObj** entry, uint16_t type) const {
  if (!ambiguous || !entry) {
    PrintLine("ERROR (Inventory find): Missing parameter");
    return 0;
  }
  *ambiguous = 0;
  *entry = nullptr;
  int found = 0;
  // The scan stops at the second match, which is enough to know the type is ambiguous. A missing
  // list counts as nothing found, not as an error.
  for (int slot = 0; entries && slot < entries->GetSize() && found < 2; ++slot) {
    CItemObj* held = entries->GetAt(slot);
    if (!held || held->count == 0 || !held->def || held->def->kind != type) continue;
    *entry = held;
    ++found;
  }
  *ambiguous = found > 1;
  return 1;
}

int32_t CGInventory::GetItemCount(uint16_t id) const {
  const CItemObj* entry = GetItemObj(id);
  return entry ? entry->count : 0;
}

int32_t CGInventory::GetTypeCount(uint16_t type) const {
  // This is the count of the first stack of the type, even an empty one, not a sum over the type.
  const CItemObj* entry = FindType(type);
  return entry ? entry->count : 0;
}

int64_t CGInventory::GetWeight() const {
  int64_t total = 0;
  for (int slot = 0; entries && slot < entries->GetSize(); ++slot) {
    const CItemObj* entry = entries->GetAt(slot);
    // The weight is widened before multiplying, since 2500 * 1000000 already exceeds 32 bits.
    if (entry && entry->def) total += int64_t(entry->def->weight) * entry->count;
  }
  return total;
}

int CombineItemCharges(int32_t* n, CItemObj* entry, int charges) {
  if (!n || !entry) {
    PrintLine("ERROR (CombineItemCharges): Missing parameter(s)");
    return 0;
  }
  const int full = entry->def ? entry->def->maxCharges : 0;
  if (charges == 0 || full == 0) return 1;
  // Counts charges used up rather than left. With full 10, a stack at 4 and an incoming unit at 7
  // give 6 + 3 = 9 used, so the stack ends at 1 and n is unchanged.
  int used = entry->charges <= 0 ? 0 : full - entry->charges;
  if (charges > 0) used += full - charges;
  // A whole unit's worth is used up, so one unit disappears: full 10 with 4 and 3 left gives 6 + 7
  // = 13 used, n drops by one and 10 - 3 = 7 charges remain. The refusal comes before anything is
  // changed.
  if (used >= full) {
    if (*n < 1) return 0;
    --*n;
    used -= full;
  }
  entry->charges = int16_t(full - used);
  return 1;
}

bool ItemInCategory(const CItemDef* def, int category, bool inventoryList) {
  if (!def) return false;
  const uint8_t flags = def->itemFlags;
  const uint16_t type = def->kind;
  switch (category) {
    case kCategoryAll:
      return true;
    case kCategoryWeapons:
      return flags & kItemWeapon;
    case kCategoryArmor:
      return flags & kItemArmor;
    case kCategoryAttack:
      return (flags & kItemWeapon) || type == kItemTypeShield || type == kItemTypeAmmo;
    case kCategoryOther:
      // Outside inventory lists the number falls through to the plain type comparison at the end.
      if (!inventoryList) break;
      return !(flags & (kItemCore | kItemWeapon | kItemArmor)) && type != kItemTypeShield &&
             type != kItemTypeSpell;
    case kCategoryVehicles:
      if (!inventoryList) break;
      return type == kItemTypeVehicle || type == kItemTypeScript;
    default:
      break;
  }
  return type == category;
}

int GetItemCategory(const CItemObj* entry) {
  if (!entry || !entry->def) return 0;
  const CItemDef& def = *entry->def;
  if (def.kind != 0) return def.kind;
  // Both bits are kept so that an item with both flags equals neither constant and gets 0.
  const uint8_t arms = def.itemFlags & (kItemWeapon | kItemArmor);
  if (arms == kItemWeapon) return kCategoryWeapons;
  if (arms == kItemArmor) return kCategoryArmor;
  return 0;
}

int IsTwoHandedItemDef(const CItemDefList* itemDefs, uint16_t id) {
  // Id 0 is turned away first, as it would otherwise become index -1.
  const CItemDef* def = itemDefs && id ? itemDefs->GetAt(id - 1) : nullptr;
  return def && (def->itemFlags & kItemTwoHanded);
}

int IsInvItemInUse(const CItemObj* entry, const CPCRecord* pc) {
  if (!entry || !pc) return 0;
  const uint16_t id = entry->defId;
  return id == pc->weapon || id == pc->armour || id == pc->shield || id == pc->ammo;
}
