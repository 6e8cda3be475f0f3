/*
 * Looks up, adds up, prints and removes the creature counts kept for saved encounters. Apart from
 * the destructor, the functions take a null list as an empty one.
 */
#include "data/zoom/ZMEncList.h"

#include <algorithm>

#include "framework/Print.h"

CZMEncList::~CZMEncList() {
  // Only the infos are freed, so node->next can still be read afterwards. The cast gives delete
  // the real type, which lets the info's spec list go with it.
  for (CVPILinkedListNode* node = GetHead(); node; node = node->next)
    delete static_cast<ZMEncInfo*>(node->data);
}

ZMEncSpec* FindZMEncSpec(const ZMSpecList* list, uint16_t id) {
  for (int slot = 0; list && slot < list->GetSize(); ++slot) {
    ZMEncSpec* spec = list->GetAt(slot);
    // The first match wins when an id occurs twice; the spec stays owned by the list.
    if (spec && spec->id == id) return spec;
  }
  return nullptr;
}

int CountZMEncSpecs(const ZMSpecList* list) { return list ? list->CountUsed() : 0; }

int16_t SumZMEncSpecs(const ZMSpecList* list) {
  int sum = 0;
  for (int slot = 0; list && slot < list->GetSize(); ++slot) {
    if (const ZMEncSpec* spec = list->GetAt(slot)) sum = std::min(sum + spec->count, 32767);
  }
  return int16_t(sum);
}

void DisplayZMEncSpecs(const ZMSpecList* list) {
  for (int slot = 0; list && slot < list->GetSize(); ++slot) {
    if (const ZMEncSpec* spec = list->GetAt(slot)) PrintLine("Spec %d: %d", spec->id, spec->count);
  }
}

int RemoveZMEncInfo(CZMEncList* list, uint16_t id) {
  // A list read from a file may hold an id twice; a creature that is gone leaves none behind.
  int removed = 0;
  // RemoveByID hands the info over without freeing it, so it is deleted here. A null list ends the
  // loop at once.
  while (ZMEncInfo* info = list ? list->RemoveByID(id) : nullptr) {
    delete info;
    removed = 1;
  }
  return removed;
}

void DisplayZMEncList(const CZMEncList* list) {
  PrintLine("List:");
  if (!list) {
    PrintLine("Empty");
    return;
  }
  for (const CVPILinkedListNode* node = list->GetHead(); node; node = node->next) {
    const auto* info = static_cast<const ZMEncInfo*>(node->data);
    if (!info) continue;
    PrintLine("%d:", node->id);
    PrintLine("Orig Total: %d", info->origTotal);
    DisplayZMEncSpecs(info->specs.get());
  }
}
