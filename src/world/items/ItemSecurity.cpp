// Item security: what the party leaves lying on a map, or stores in a container there, may be
// gone when it comes back, by the security of the map and of the container.
#include "data/items/IContainer.h"
#include "data/maps/MapGameData.h"
#include "framework/Debug.h"
#include "framework/Print.h"
#include "framework/Random.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

constexpr int kKeep = 1, kRemove = 2;
constexpr int kUnsetMapThreshold = 25;
// Added to the threshold when the container gives no security value of its own, or has no
// definition.
constexpr int kUnsetContainerModifier = 20;
constexpr int kMaxTarget = 100;

// A kept item takes no further roll.
int Keep(CItemObj* item) {
  item->itemFlags &= uint8_t(~kItemObjSecCheck);
  return kKeep;
}

const char* ItemName(const CItemObj& item) {
  const char* name = item.def ? item.def->name.Get() : nullptr;
  return name ? name : "";
}

}  // namespace

void CGame::SetSecurityCheckPending() {
  // Without map data the check is pending, as the whole && expression is the condition of the ?:
  // operator.
  securityCheckPending = curMapData && (curMapData->flags & kMapNoExitMapISC) ? 0 : 1;
}

// Runs once per pending request: the request is cleared at the end, even if a removal failed. Only
// items still carrying kItemObjSecCheck are judged, and a kept item loses that flag.
int CGame::ItemListCheckSecurity() {
  if (!securityCheckPending) return 1;
  for (int slot = 1; items && slot <= items->GetSize(); ++slot) {
    CItemObj* item = AtPosition(items.get(), slot);
    if (!item || !(item->itemFlags & kItemObjSecCheck) || CheckObjectSecurity(item) != kRemove)
      continue;
    DBGMessage("Security check indicated removing item %d (%s)", slot, ItemName(*item));
    const int emptied = items->Set(slot, nullptr);
    if (!emptied || !RemoveCellObject(item->x, item->y, kObjectItem, uint16_t(slot)))
      PrintLine("ERROR (ItemListCheckSecurity): Could not remove item %d", slot);
    // Deleted only once its slot is empty; otherwise the list would still point at freed memory.
    if (emptied) delete item;
  }
  securityCheckPending = 0;
  return 1;
}

// The map's safe and unsafe settings decide first, whatever the container says; then the
// container's do. Only when neither settles it is a roll made against a threshold.
int CGame::CheckItemSecurity(CItemObj* item, const CItemObj* container) {
  const int map = curMapData ? curMapData->SECURITY : 0;
  if (map == kSecuritySafe) return Keep(item);
  if (map == kSecurityUnsafe) return kRemove;
  const int modifier = container && container->def ? container->def->security : 0;
  if (container && modifier == kSecuritySafe) return Keep(item);
  if (container && modifier == kSecurityUnsafe) return kRemove;
  const int roll = RandomInt(1, 100);
  // The extremes ignore the threshold: 1 keeps and 100 removes, so no rolled item is certain to
  // stay or to go.
  if (roll == 1) return Keep(item);
  if (roll == 100) return kRemove;
  int threshold = map ? map : kUnsetMapThreshold;
  if (map > kMaxTarget) {
    PrintLine("WARNING (CheckItemSecurity): Invalid map target value %d, using 100", map);
    threshold = kMaxTarget;
  }
  if (container) {
    // Map and container values add up. With both unset the threshold is 25 + 20 = 45, so rolls 1
    // to 44 keep and 45 to 100 remove. A sum above 100, such as 60 + 50, leaves only a roll of 100
    // to remove the item.
    if (!modifier) {
      threshold += kUnsetContainerModifier;
    } else if (modifier <= kMaxTarget) {
      threshold += modifier;
    } else {
      PrintLine("WARNING (CheckItemSecurity): Invalid container modifier %d, using 100", modifier);
      threshold += kMaxTarget;
    }
  }
  return roll >= threshold ? kRemove : Keep(item);
}

// Judges the entries one by one and never removes the container itself. A container held as an
// entry is rolled for like any other entry, without looking into it. Returns 0, with the flag left
// set, when the held object has no list.
int CGame::CheckContainerSecurity(CItemObj* container) {
  if (CIContainer* held = container->contents.get()) {
    if (!held->contents) return 0;
    const int32_t capacity = container->def ? container->def->capacity : 0;
    // The walk ends at the first position that holds nothing.
    for (int position = 0; CItemObj* entry = held->contents->GetAt(position); ++position) {
      if (!(entry->itemFlags & kItemObjSecCheck) || CheckItemSecurity(entry, container) != kRemove)
        continue;
      DBGMessage("Security check indicated removing container item %d (%s)", position,
                 ItemName(*entry));
      CItemObj* removed = held->Remove(position, capacity);
      if (!removed) {
        PrintLine("ERROR (CheckContainerSecurity): Could not remove item %d", position);
        continue;
      }
      delete removed;
      --position;  // the next entry has moved into its place
    }
  }
  container->itemFlags &= uint8_t(~kItemObjSecCheck);
  return 1;
}

// A container on the map stays even when its contents cannot be checked, as that result is not
// used.
int CGame::CheckObjectSecurity(CItemObj* item) {
  if (item->def && item->def->kind == kItemTypeIContainer) {
    CheckContainerSecurity(item);
    return kKeep;
  }
  return CheckItemSecurity(item, nullptr);
}
