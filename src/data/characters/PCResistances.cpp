/*
 * Keeps a character's resistances in one singly linked list, where an entry's kind says whether it
 * is an item's resistance, a point definition or a point pool. The Add functions link at the head,
 * so a search that stops at the first match finds the newest. A point definition may point at a
 * pool in the same list whose UC counts such users, so removing one means settling that count or
 * removing the pool as well. CheckAddItemPCRes has to run before an item's count rises from zero
 * and DropItemPCRes after it is back there, as both judge by entry->count.
 */
#include "data/characters/PCResistances.h"

#include <new>

#include "data/maps/MapObjects.h"
#include "framework/CheckCreate.h"
#include "framework/NodeChain.h"
#include "framework/Print.h"

namespace {

bool IsPointEntry(const CPCResEntry& e) {
  return e.kind == kPCResPointDef || e.kind == kPCResPointPool;
}

CPCResEntry* FirstPointDef(const CPCResList* list, uint16_t RI) {
  for (CPCResEntry* e = list->first; e; e = e->next)
    if (e->kind == kPCResPointDef && e->RI == RI) return e;
  return nullptr;
}

// The group's entries, after the checks whose messages name the item; null when refused.
const CResistanceGroup* GetItemGroup(const CResistanceList* table, int group, int item) {
  if (!table) {
    PrintLine("ERROR (CheckAddItemPCRes): Missing PC resistance table for item %d", item);
    return nullptr;
  }
  // Items number the groups from 1 while the table counts from 0: group 3 is read with GetAt(2),
  // and group 0 or one past GetSize() is reported as missing.
  const CResistanceGroup* found =
      group >= 1 && group <= table->GetSize() ? table->GetAt(group - 1) : nullptr;
  if (!found) {
    PrintLine("ERROR (CheckAddItemPCRes): Missing resistance table entry %d for item %d", group,
              item);
    return nullptr;
  }
  if (found->count <= 0) {
    PrintLine("ERROR (CheckAddItemPCRes): Invalid size %d in resistance table entry %d for item %d",
              found->count, group, item);
    return nullptr;
  }
  return found;
}

int AddFailed(int item) {
  PrintLine("ERROR (CheckAddItemPCRes): Could not add PC resistance entry for item %d", item);
  return 0;
}

}  // namespace

CPCResList::~CPCResList() { FreeNodeChain(first); }

CPCResEntry* CPCResList::InsertHead(CPCResList* list) { return InsertAfter(list, nullptr); }

CPCResEntry* CPCResList::InsertAfter(CPCResList* list, CPCResEntry* entry) {
  if (!list) return nullptr;
  auto* added = new (std::nothrow) CPCResEntry;
  if (!added) return nullptr;
  // A reference to the link itself, either the previous entry's next or the list's first, lets the
  // assignments below serve both cases. The old target goes into added->next before the link is
  // overwritten, or the rest of the list would be lost.
  CPCResEntry*& link = entry ? entry->next : list->first;
  added->next = link;
  link = added;
  return added;
}

CPCResEntry* CPCResList::AddItemRes(CPCResList* list, uint16_t RI, uint8_t CH, uint16_t itemId,
                                    int16_t CRG, uint16_t REP) {
  CPCResEntry* added = InsertHead(list);
  if (!added) return nullptr;
  added->kind = kPCResItem;
  added->RI = RI;
  added->CH = CH;
  added->I = itemId;
  added->CRG = CRG;
  added->REP = REP;
  return added;
}

CPCResEntry* CPCResList::AddPointDef(CPCResList* list, uint16_t RI, uint8_t CH, int16_t points,
                                     uint16_t TR, CPCResEntry* pool) {
  if (!list) return nullptr;
  if (CPCResEntry* old = FirstPointDef(list, RI)) {
    // An equal chance still replaces. With 40 held, a new 30 returns null and changes nothing,
    // while 40 or 60 goes on to remove the old definition.
    if (CH < old->CH) return nullptr;
    // RemoveDecRefUsage could bring UC to 0 here and free the very pool the new definition is
    // about to use, so the count is lowered by hand and only the definition goes.
    if (old->pool && old->pool == pool) {
      // The new definition draws from the same pool: it stays, one user fewer.
      if (pool->UC() > 0) --pool->UC();
      Remove(list, old);
    } else if (old->pool && TR != 0 && TR == old->TR()) {
      // Under a shared nonzero TR the old pool goes with all its definitions, those of other
      // resistance ids included. A TR of 0 means none and so never matches.
      RemovePPoolAndRefs(list, old->pool);
    } else {
      RemoveDecRefUsage(list, old);
    }
  }
  CPCResEntry* added = InsertHead(list);
  if (!added) return nullptr;
  added->kind = kPCResPointDef;
  added->RI = RI;
  added->CH = CH;
  added->TR() = TR;
  if (pool) {
    added->pool = pool;
    // UPT and PT are both CRG: with a pool, points is the cost of one resist and the balance stays
    // in the pool, otherwise points is the balance.
    added->UPT() = points;
    ++pool->UC();
  } else {
    added->PT() = points;
  }
  return added;
}

CPCResEntry* CPCResList::AddPointPool(CPCResList* list, int16_t points) {
  CPCResEntry* added = InsertHead(list);
  if (!added) return nullptr;
  added->kind = kPCResPointPool;
  added->PT() = points;
  return added;
}

CPCResEntry* CPCResList::Find(const CPCResList* list, uint16_t RI) {
  for (CPCResEntry* e = list ? list->first : nullptr; e; e = e->next)
    if (e->RI == RI) return e;
  return nullptr;
}

int CPCResList::Remove(CPCResList* list, CPCResEntry* entry) {
  if (!list || !entry) return 0;
  // The match is by address, so an entry of another list is not found and gives 0. A pool's UC is
  // left alone; RemoveDecRefUsage takes care of that.
  return FreeMatchingNodes(
      list->first, [entry](const CPCResEntry& e) { return &e == entry; }, true);
}

void CPCResList::RemoveIfEmpty(CPCResList* list, CPCResEntry* pool) {
  if (pool && pool->PT() <= 0) RemovePPoolAndRefs(list, pool);
}

int CPCResList::RemoveItemRes(CPCResList* list, uint16_t itemId) {
  if (!list) return 0;
  const auto ofItem = [itemId](const CPCResEntry& e) {
    return e.kind == kPCResItem && e.I == itemId;
  };
  return FreeMatchingNodes(list->first, ofItem) ? 1 : 0;
}

int CPCResList::RemovePointEntries(CPCResList* list) {
  if (!list) return 0;
  // Definitions and pools go together, so no UC needs lowering and no definition is left pointing
  // at a freed pool.
  return FreeMatchingNodes(list->first, IsPointEntry) ? 1 : 0;
}

int CPCResList::SumPoints(const CPCResList* list, uint16_t excludedTR) {
  int sum = 0;
  for (const CPCResEntry* e = list ? list->first : nullptr; e; e = e->next) {
    // A definition with a pool is left out because its CRG is a cost, and the points are counted
    // with the pool. Kind is tested before TR, as an item entry keeps its replacement item in that
    // field. A pool of 10 and a poolless definition of 4 give 5 * 14 = 70.
    const bool own = e->kind == kPCResPointPool || (e->kind == kPCResPointDef && !e->pool);
    if (own && (excludedTR == 0 || e->TR() != excludedTR)) sum += e->PT();
  }
  return 5 * sum;
}

void CPCResList::SetTRID(CPCResEntry* entry, uint16_t TR) {
  // Writing TR to an item entry would overwrite its replacement item, which shares the field.
  if (entry && IsPointEntry(*entry)) entry->TR() = TR;
}

uint16_t CPCResList::GetTRID(const CPCResEntry* entry) {
  return entry && IsPointEntry(*entry) ? entry->TR() : 0;
}

int CPCResList::GetPos(const CPCResList* list, const CPCResEntry* entry) {
  int position = 1;
  for (const CPCResEntry* e = list ? list->first : nullptr; e; e = e->next, ++position)
    if (e == entry) return position;
  return 0;
}

CPCResEntry* CPCResList::GetAtPos(const CPCResList* list, int position) {
  CPCResEntry* e = list && position >= 1 ? list->first : nullptr;
  for (; e && position > 1; --position) e = e->next;
  return e;
}

void CPCResList::FreeAll(CPCResList* list) {
  if (list) FreeNodeChain(list->first);
}

void CPCResList::Display(const CPCResList* list) {
  bool headed = false;
  for (const CPCResEntry* e = list ? list->first : nullptr; e; e = e->next) {
    if (e->kind != kPCResPointDef) continue;
    if (!headed) PrintLine("Charge-based resistances:");
    headed = true;
    if (e->pool)
      PrintLine(" Type: %d  Chance: %d  Points: %d %d (pool)", e->RI, e->CH, e->UPT(),
                e->pool->PT());
    else
      PrintLine(" Type: %d  Chance: %d  Points: 1 %d", e->RI, e->CH, e->PT());
  }
}

void CPCResList::DebugDisplay(const CPCResList* list) {
  for (const CPCResEntry* e = list ? list->first : nullptr; e; e = e->next) {
    switch (e->kind) {
      case kPCResItem:
        PrintNoNewLine("ITEM: ResID: %d  Chance: %d  ID: %d", e->RI, e->CH, e->I);
        if (e->CRG) PrintNoNewLine("  Charges: %d  RepItem: %d", e->CRG, e->REP);
        break;
      case kPCResPointDef:
        if (e->pool)
          PrintNoNewLine("POINTDEF: ResID: %d  Chance: %d  UsePoints: %d  Points: %d (pool)", e->RI,
                         e->CH, e->UPT(), e->pool->PT());
        else
          PrintNoNewLine("POINTDEF: ResID: %d  Chance: %d  UsePoints: 1  Points: %d", e->RI, e->CH,
                         e->PT());
        break;
      case kPCResPointPool:
        PrintNoNewLine("POINTPOOL: Points: %d", e->PT());
        break;
      default:
        PrintNoNewLine("UNKNOWN");
    }
    if (IsPointEntry(*e) && e->TR()) PrintNoNewLine("  TRID: %d", e->TR());
    PrintNewLine();
  }
}

void RemoveDecRefUsage(CPCResList* list, CPCResEntry* entry) {
  if (entry && entry->kind == kPCResPointDef && entry->pool) {
    // The pool is settled while entry is still alive, since entry->pool cannot be read after the
    // removal below. A UC of 1 drops to 0 and the pool goes; a UC of 3 drops to 2 and it stays.
    CPCResEntry* pool = entry->pool;
    if (pool->UC() > 0) --pool->UC();
    if (pool->UC() == 0 && !CPCResList::Remove(list, pool))
      PrintLine("ERROR (RemoveDecRefUsage): Remove of referenced pool failed");
  }
  if (!CPCResList::Remove(list, entry)) PrintLine("ERROR (RemoveDecRefUsage): Remove failed");
}

void RemovePPoolAndRefs(CPCResList* list, CPCResEntry* pool) {
  if (list) {
    // Definitions go before the pool they point at. UC is not lowered for them, as the pool is
    // removed next.
    FreeMatchingNodes(list->first, [pool](const CPCResEntry& e) {
      return e.kind == kPCResPointDef && e.pool == pool;
    });
  }
  if (!CPCResList::Remove(list, pool)) PrintLine("ERROR (RemovePPoolAndRefs): Remove failed");
}

int CapPCResPoints(int current, int wanted, int maximum) {
  if (current >= maximum) return 0;
  const int room = maximum - current;
  // With current 85, maximum 100 and wanted 4, the room is 15, less than the 20 needed, so 15 / 5
  // = 3 is returned. A room of 4 gives 0.
  return room >= 5 * wanted ? wanted : room / 5;
}

int CheckCreatePCResList(std::unique_ptr<CPCResList>* list) {
  return CheckCreateOwned(list, "CheckCreatePCResList");
}

int CheckAddItemPCRes(std::unique_ptr<CPCResList>* list, const CItemObj* entry,
                      const CResistanceList* table) {
  const CItemDef* def = entry ? entry->def : nullptr;
  // The resistances arrive with the first units.
  if (!def || !(def->itemFlags & kItemHasRes) || entry->count > 0) return 1;
  const int item = entry->id;
  const CItemRes* res = def->res.get();
  if (!res) {
    PrintLine("ERROR (CheckAddItemPCRes): Could not get resistance object for item %d", item);
    return 0;
  }
  if (!CheckCreatePCResList(list)) {
    PrintLine("ERROR (CheckAddItemPCRes): Could not create PC resistance list for item %d", item);
    return 0;
  }
  CPCResList* resists = list->get();
  const auto add = [&](uint16_t RI, uint8_t CH) {
    return CPCResList::AddItemRes(resists, RI, CH, entry->defId, res->useCharges,
                                  uint16_t(res->replacementItem)) != nullptr;
  };
  // The group flag decides what res->id means: a resistance id without it, a group number for the
  // table with it.
  if (!(res->flags & kItemResGroup))
    return add(uint16_t(res->id), uint8_t(res->chance)) ? 1 : AddFailed(item);
  const CResistanceGroup* group = GetItemGroup(table, res->id, item);
  if (!group) return 0;
  for (int i = 0; i < group->count; ++i)
    if (!add(group->entries[i].type, group->entries[i].chance)) return AddFailed(item);
  return 1;
}

void DropItemPCRes(CPCResList* list, const CItemObj* entry) {
  const CItemDef* def = entry ? entry->def : nullptr;
  if (def && (def->itemFlags & kItemHasRes) && entry->count <= 0)
    CPCResList::RemoveItemRes(list, entry->defId);
}
