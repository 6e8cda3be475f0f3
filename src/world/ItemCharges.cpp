// Uses of an inventory stack: the charges of its top unit where the item has CHARGES, else its
// units.
#include "world/Game.h"

int CGame::HasCharges(const CItemObj* entry, int n) const {
  if (!entry || !entry->def) return 0;
  return entry->def->maxCharges ? entry->charges >= n : entry->count >= n;
}

int CGame::UseCharges(CItemObj* entry, int n) {
  if (!entry || !entry->def || !entry->def->useCharges) return 0;
  const int16_t full = entry->def->maxCharges;
  if (!full) {
    if (entry->count < n) return 0;
    RemoveInvUnits(entry, n);
    return 1;
  }
  if (entry->charges < n) return 0;
  entry->charges = int16_t(entry->charges - n);
  if (entry->charges <= 0) {
    // The spent unit goes and the next one starts full.
    DecInvItem(entry);
    entry->charges = full;
  }
  return 1;
}
