// The charges of the items in hand: what a use costs, and a stack split in two.
#include "world/Game.h"

namespace {

// The unit whose charges ran out is used up; the next one starts full.
void SpendUnit(CGame& game, CItemObj* entry) {
  game.DecInvItem(entry);
  entry->charges = entry->def->maxCharges;
}

}  // namespace

CItemObj* CGame::TransferItemCharges(CItemObj* source, CItemObj* split) {
  if (!source || !split) return source;
  split->charges = source->charges;
  split->treasure = std::move(source->treasure);
  split->vehicle = std::move(source->vehicle);
  split->contents = std::move(source->contents);
  source->charges = source->def ? source->def->maxCharges : 0;
  return source;
}

void CGame::UseCharge(CItemObj* entry) {
  if (!entry || !entry->def || !entry->def->useCharges) return;
  // An empty stack has no unit to spend.
  if (entry->count < 1) return;
  if (!entry->def->maxCharges) {
    DecInvItem(entry);
    return;
  }
  if (entry->charges > 0) --entry->charges;
  if (entry->charges <= 0) SpendUnit(*this, entry);
}

int CGame::UseCharges(CItemObj* entry, int n) {
  if (!entry || !entry->def || !entry->def->useCharges || n < 0) return 0;
  if (!entry->def->maxCharges) {
    if (entry->count < n) return 0;
    RemoveInvUnits(entry, n);
    return 1;
  }
  if (entry->charges < n) return 0;
  entry->charges = int16_t(entry->charges - n);
  if (entry->charges <= 0) SpendUnit(*this, entry);
  return 1;
}

int CGame::HasCharges(const CItemObj* entry, int n) const {
  if (!entry || !entry->def) return 0;
  return entry->def->maxCharges ? entry->charges >= n : entry->count >= n;
}
