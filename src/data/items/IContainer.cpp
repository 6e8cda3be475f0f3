/*
 * Keeps a container's item stacks in a linked list and, where a capacity is given, a running
 * weight beside them. Lookups and listings go through Walk, whose order gives both the listed
 * numbers and the positions that removal takes. Taking units out lowers the weight through
 * LowerWeight, which recounts the contents when the sum goes negative. Item weights and types come
 * from the definitions, so a list loaded from a file needs InitLLInv before they count.
 */
#include "data/items/IContainer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <string>

#include "data/maps/MapObjects.h"
#include "framework/Print.h"

namespace {

// Multiplied in 64 bits, since a weight of 40000 times a count of 100000 is 4000000000, more than
// a signed 32-bit value holds. An entry without a definition weighs nothing.
int64_t EntryWeight(const CItemObj& entry) {
  return entry.def ? int64_t(entry.def->weight) * entry.count : 0;
}

const char* ItemName(const CItemObj& entry) {
  const char* name = entry.def ? entry.def->name.Get() : nullptr;
  return name ? name : "";
}

bool OfType(const CItemObj& entry, uint16_t type) {
  return !type || (entry.def && entry.def->kind == type);
}

template <class Def>
Def* DefinitionOf(OwnedVPList<Def>* list, uint16_t id) {
  return list->GetAt(int(id) - 1);
}

}  // namespace

CIContainer::~CIContainer() { FreeContents(); }

void CIContainer::FreeContents() {
  if (!contents) return;
  // The list holds plain pointers, so the entries are freed here, before the nodes that lead to
  // them go.
  for (CVPLinkedListNode* node = contents->GetHead(); node; node = node->next)
    delete static_cast<CItemObj*>(node->data);
  contents.reset();
}

int CIContainer::Init() {
  FreeContents();
  contents.reset(new (std::nothrow) CItemObjLinkedList);
  return contents != nullptr;
}

template <class Visit>
CItemObj* CIContainer::Walk(Visit visit) const {
  if (!contents) return nullptr;
  int position = 0;
  // The next node is read after the visit, so a visitor must not take the entry out of the list.
  for (CVPLinkedListNode* node = contents->GetHead(); node; node = node->next, ++position) {
    CItemObj* entry = static_cast<CItemObj*>(node->data);
    if (visit(entry, position)) return entry;
  }
  return nullptr;
}

int CIContainer::Add(CItemObj* entry, int32_t capacity) {
  if (!contents || !entry) return 0;
  const int64_t total = weight + EntryWeight(*entry);
  // A capacity of 0 means no limit, and then the weight is left alone. Otherwise the limit itself
  // may be reached: at weight 900 of 1000, an entry of 100 goes in and one of 101 does not.
  if (capacity && total > capacity) return 0;
  if (!contents->AddHead(entry)) return 0;
  if (capacity) weight = int32_t(total);
  return 1;
}

CItemObj* CIContainer::Remove(int position, int32_t capacity) {
  // The list takes a position below 0 for its head.
  if (!contents || position < 0) return nullptr;
  CItemObj* entry = contents->RemoveAt(position);
  if (entry && capacity) LowerWeight(EntryWeight(*entry), "CIContainer::Remove");
  return entry;
}

int CIContainer::DecItem(CItemObj* entry, int32_t n, int32_t capacity) {
  if (!entry || n < 0 || entry->count < n) return 0;
  // The count drops first, because LowerWeight may recount the contents and must see the new
  // number.
  entry->count -= n;
  if (capacity && entry->def) LowerWeight(int64_t(entry->def->weight) * n, "CIContainer::DecItem");
  return 1;
}

int CIContainer::DecDelItemNC(CItemObj* entry, int position, int32_t capacity) {
  if (!entry) return 0;
  if (entry->count < 1) {
    PrintLine("ERROR (CIContainer::DecDelItemNC): Cannot decrement item with quantity %d",
              entry->count);
    return 0;
  }
  // Taken now, because the entry may be freed before the weight is lowered.
  const int64_t unit = entry->def ? entry->def->weight : 0;
  if (entry->count > 1) {
    --entry->count;
  } else {
    // The position matters only for the last unit, and has to lead to this very entry so that no
    // other is freed. After that the caller's pointer is no longer valid.
    if (!contents || position < 0 || contents->GetAt(position) != entry) {
      PrintLine("ERROR (CIContainer::DecDelItemNC): Content remove of item object failed");
      return 0;
    }
    delete contents->RemoveAt(position);
  }
  if (capacity) LowerWeight(unit, "CIContainer::DecDelItemNC");
  return 1;
}

void CIContainer::LowerWeight(int64_t amount, const char* operation) {
  // The contents must already be changed when this is called. At weight 30 a drop of 50 gives -20,
  // so the total is rebuilt from what is left.
  const int64_t remaining = weight - amount;
  weight = int32_t(remaining);
  if (remaining >= 0) return;
  PrintLine("ERROR (%s): Container weight has attempted to drop to %d; recalculating", operation,
            int(remaining));
  RecalcWeight();
}

void CIContainer::RecalcWeight() {
  int64_t total = 0;
  Walk([&](const CItemObj* entry, int) {
    total += EntryWeight(*entry);
    return false;
  });
  weight = int32_t(total);
}

int32_t CIContainer::OverMaxItem(const CItemDef* def, int32_t n, int32_t capacity) const {
  if (!capacity || !def || !def->weight) return 0;
  // With capacity 1000, weight 400 and 150 for each unit, 600 / 150 gives 4 that fit, so 2 of 6
  // are over.
  const int64_t fit = (int64_t(capacity) - weight) / def->weight;
  return fit < n ? int32_t(n - fit) : 0;
}

int CIContainer::List() const { return ListType(0, 0); }

int CIContainer::ListType(uint16_t type, int offset) const {
  int number = 0;
  Walk([&](const CItemObj* entry, int) {
    if (!OfType(*entry, type)) return false;
    std::string line = std::to_string(offset + ++number) + ": " + std::to_string(entry->count) +
                       " " + ItemName(*entry);
    if (entry->def && entry->def->kind == kItemTypeVehicle && entry->vehicle &&
        entry->vehicle->name.Get())
      line += std::string(" (") + entry->vehicle->name.Get() + ")";
    PrintLine("%s", line.c_str());
    return false;
  });
  return number;
}

CItemObj* CIContainer::GetListedItem(int* position, uint16_t type, int n) const {
  int number = 0;
  CItemObj* found = Walk([&](const CItemObj* entry, int at) {
    // Counts with the same filter and order as ListType, so n is the number listed there at offset
    // 0. An n below 1 finds nothing.
    if (!OfType(*entry, type) || ++number != n) return false;
    if (position) *position = at;
    return true;
  });
  return found;
}

CItemObj* CIContainer::FindItem(int* position, uint16_t defId) const {
  return Walk([&](const CItemObj* entry, int at) {
    if (entry->defId != defId) return false;
    if (position) *position = at;
    return true;
  });
}

int32_t CIContainer::CountItem(uint16_t defId) const {
  int64_t total = 0;
  Walk([&](const CItemObj* entry, int) {
    if (entry->defId == defId) total += entry->count;
    return false;
  });
  return int32_t(std::min<int64_t>(total, INT32_MAX));
}

int InitLLInv(CItemObjLinkedList* contents, CItemDefList* itemDefs, CVehicleDefList* vehicleDefs) {
  if (!contents) {
    PrintLine("ERROR (InitLLInv): Missing parameter (item list)");
    return 0;
  }
  if (!itemDefs) {
    PrintLine("ERROR (InitLLInv): Missing parameter (item definition list)");
    return 0;
  }
  int position = 0;
  for (CVPLinkedListNode* node = contents->GetHead(); node; node = node->next, ++position) {
    CItemObj& entry = *static_cast<CItemObj*>(node->data);
    CItemDef* def = DefinitionOf(itemDefs, entry.defId);
    if (!def) {
      PrintLine("ERROR (InitLLInv, item %d): Could not apply item - no definition for %d", position,
                entry.defId);
      continue;
    }
    if (!entry.Bind(entry.id, def)) {
      PrintLine("ERROR (InitLLInv, item %d): Item init failed", position);
      continue;
    }
    // The kind is known only from the definition, so the vehicle is bound after the item.
    if (def->kind != kItemTypeVehicle) continue;
    if (!entry.vehicle) {
      PrintLine("ERROR (InitLLInv, item %d): Vehicle missing object reference", position);
      continue;
    }
    if (!vehicleDefs) {
      PrintLine("ERROR (InitLLInv): Could not apply vehicle - no definitions");
      continue;
    }
    entry.vehicle->def = DefinitionOf(vehicleDefs, entry.vehicle->defId);
    if (!entry.vehicle->def)
      PrintLine("ERROR (InitLLInv, item %d): Could not apply vehicle item - no definition for %d",
                position, entry.vehicle->defId);
  }
  return 1;
}

void DeleteIContainer(CIContainer* container) { delete container; }
