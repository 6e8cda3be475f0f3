/*
 * Owns and frees a container's stacks, keeps their summed weight, and ties stacks loaded from a
 * file to their definitions. The list does not free its entries, so CIContainer deletes them
 * before it lets the list go. Weights come from the bound definitions, so loaded stacks have to be
 * bound, as InitLLInv does it, before RecalcWeight can count them.
 */
#include "data/IContainer.h"

#include <new>

#include "data/MapObjects.h"
#include "framework/Print.h"

namespace {

// An entry without a definition weighs nothing. The product is taken in 64 bits: 3 of weight 1500
// give 4500.
int64_t EntryWeight(const CItemObj& entry) {
  return entry.def ? int64_t(entry.def->weight) * entry.count : 0;
}

// Ids count from 1 and the list from 0, so id 1 is found at index 0.
template <class Def>
Def* DefinitionOf(OwnedVPList<Def>* list, uint16_t id) {
  return list->GetAt(int(id) - 1);
}

}  // namespace

CIContainer::~CIContainer() { FreeContents(); }

void CIContainer::FreeContents() {
  if (!contents) return;
  for (CVPLinkedListNode* node = contents->GetHead(); node; node = node->next)
    delete static_cast<CItemObj*>(node->data);
  contents.reset();
}

int CIContainer::Init() {
  FreeContents();
  contents.reset(new (std::nothrow) CItemObjLinkedList);
  return contents != nullptr;
}

CItemObj* CIContainer::Remove(int position, int32_t capacity) {
  // The list takes a position below 0 for its head.
  if (!contents || position < 0) return nullptr;
  CItemObj* entry = contents->RemoveAt(position);
  if (!entry || !capacity) return entry;
  // With weight 500 and an entry of 2 at 300 each this gives -100. The entry is already off the
  // list by then, so the recount leaves it out.
  const int64_t remaining = weight - EntryWeight(*entry);
  weight = int32_t(remaining);
  if (remaining < 0) {
    PrintLine(
        "ERROR (CIContainer::Remove): Container weight has attempted to drop to %d; "
        "recalculating",
        int(remaining));
    RecalcWeight();
  }
  return entry;
}

void CIContainer::RecalcWeight() {
  int64_t total = 0;
  if (contents)
    for (const CVPLinkedListNode* node = contents->GetHead(); node; node = node->next)
      total += EntryWeight(*static_cast<const CItemObj*>(node->data));
  weight = int32_t(total);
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
    if (def->kind != kItemTypeVehicle) continue;
    if (!entry.vehicle) {
      PrintLine("ERROR (InitLLInv, item %d): Vehicle missing object reference", position);
      continue;
    }
    // Vehicle definitions are needed only once a VEHICLE entry turns up; without them the entry
    // stays bound as an item.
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
