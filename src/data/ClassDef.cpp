/*
 * Answers questions about class records: which item types and spells a class admits, and how the
 * names, ids and slots of a class list lead to each other.
 */
#include "data/ClassDef.h"

#include <algorithm>
#include <cstring>

bool CClassDef::IsItemTypeAllowed(uint8_t useClass) const {
  // Without an item type array every type is allowed, while a missing spell array below allows no
  // spell.
  if (!itemTypes) return true;
  const uint8_t* begin = itemTypes.get();
  return std::find(begin, begin + itemTypeCount, useClass) != begin + itemTypeCount;
}

bool CClassDef::IsSpellAllowed(uint16_t spellId) const {
  if (!spells) return false;
  const uint16_t* begin = spells.get();
  return std::find(begin, begin + spellCount, spellId) != begin + spellCount;
}

void DeleteClassList(CClassList* list) {
  if (!list) return;
  for (int slot = 0; slot < list->GetCapacity(); ++slot) delete list->GetAt(slot);
  delete list;
}

const char* GetClassListName(CClassList* list, uint16_t id) {
  const CClassDef* record = list ? list->GetByID(id) : nullptr;
  return record && record->name.Get() ? record->name.Get() : "None";
}

uint16_t FindClassListID(const CClassList* list, const char* text, int n) {
  if (!list || !text) return 0;
  // Compares at most n characters as a prefix, so "Fig" finds "Fighter"; a length of 0 matches the
  // first named record.
  const size_t length = strnlen(text, size_t(std::max(n, 0)));
  for (int slot = 0; slot < list->GetCapacity(); ++slot) {
    const CClassDef* record = list->GetAt(slot);
    if (record && record->name.Get() && std::strncmp(record->name.Get(), text, length) == 0)
      return list->GetIDAt(slot);
  }
  return 0;
}
