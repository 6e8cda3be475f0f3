// The item definitions as the commands name and number them.
#include "data/items/Inventory.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

const char* DefName(const CItemDef* def) {
  const char* name = def ? def->name.Get() : nullptr;
  return name ? name : "";
}

}  // namespace

// Walks the ids upward from 1 and counts n down on matches only, since the decrement runs after
// the category test succeeds. With n 2 and matches at ids 3 and 7, it returns the definition at 7.
// Null when n is below 1 or there are fewer matches.
CItemDef* CGame::GetNthItemDef(int category, int n) const {
  if (!itemDefs || n < 1) return nullptr;
  for (int id = 1; id <= itemDefs->GetSize(); ++id) {
    CItemDef* def = AtPosition(itemDefs.get(), id);
    if (ItemInCategory(def, category, false) && --n == 0) return def;
  }
  return nullptr;
}

const char* CGame::GetEquippedItemName(int slot) const {
  const CPCRecord* pc = activeChar.get();
  uint16_t id = 0;
  const char* none = "None";
  switch (slot) {
    case kCategoryWeapons:
      id = pc ? pc->weapon : 0;
      none = "Hands";
      break;
    case kCategoryArmor:
      id = pc ? pc->armour : 0;
      none = "Skin";
      break;
    case kItemTypeShield:
      id = pc ? pc->shield : 0;
      break;
    case kItemTypeAmmo:
      id = pc ? pc->ammo : 0;
      break;
    case kItemTypeSpell:
      id = pc ? pc->readySpell : 0;
      break;
  }
  // Id 0 is an empty slot and gives the slot's own word, as does an id without a definition. A
  // definition that has no name gives an empty string instead.
  const CItemDef* def = id ? AtPosition(itemDefs.get(), id) : nullptr;
  return def ? DefName(def) : none;
}

const char* CGame::GetItemDefName(uint16_t id) const {
  const CItemDef* def = id ? AtPosition(itemDefs.get(), id) : nullptr;
  return def ? DefName(def) : "None";
}
