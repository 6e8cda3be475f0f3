/*
 * Prints the held stacks of an inventory in several layouts and finds a stack again by the number
 * it was listed under. The printing and the finding functions share one walk, WalkHeld, which
 * fixes the sequence and skips empty stacks, and pass it a callback that counts. A number is
 * therefore valid only with the same inventory, order and category as the listing it came from,
 * and only while the stacks and the order stay unchanged.
 */
#include "data/items/InventoryListing.h"

#include <cstdio>
#include <string>

#include "framework/Print.h"

namespace {

// Calls visit(stack, position) for every stack holding units, in the order (position: its
// 0-based place there) or in id order (position -1), until visit gives true.
template <class Visit>
void WalkHeld(const CGInventory* inventory, const CWList* order, Visit visit) {
  // Without an inventory nothing is visited, so callers report a count of 0 or a null stack.
  if (!inventory || !inventory->entries) return;
  // An order whose data pointer is null is treated like no order at all.
  const uint16_t* ids = order ? order->GetData() : nullptr;
  if (ids) {
    for (int position = 0; position < order->GetCount(); ++position) {
      // Free positions are skipped but still advance position, so a place in the order can be
      // larger than the number of stacks visited.
      CItemObj* entry = ids[position] ? inventory->GetItemObj(ids[position]) : nullptr;
      if (entry && entry->count != 0 && visit(entry, position)) return;
    }
    // A given order is final: held stacks whose ids it lacks are not visited, and an id it holds
    // twice is visited twice.
    return;
  }
  for (int slot = 0; slot < inventory->entries->GetSize(); ++slot) {
    CItemObj* entry = inventory->entries->GetAt(slot);
    if (entry && entry->count != 0 && visit(entry, -1)) return;
  }
}

const char* ItemName(const CItemObj& entry) {
  const char* name = entry.def ? entry.def->name.Get() : nullptr;
  // An empty text stands in for a missing name, because building a std::string from null is
  // undefined.
  return name ? name : "";
}

// A vehicle carried as an item may have been given a name of its own.
const char* OwnVehicleName(const CItemObj& entry) {
  if (!entry.def || entry.def->kind != kItemTypeVehicle || !entry.vehicle) return nullptr;
  return entry.vehicle->name.Get();
}

std::string ListedName(const CItemObj& entry) {
  std::string name = ItemName(entry);
  if (const char* own = OwnVehicleName(entry)) name += std::string(" (") + own + ")";
  return name;
}

bool Listed(const CItemObj& entry, int category) {
  // A stack without a definition fails for every category, even kCategoryAll, so category listings
  // leave it out while DisplayInventory still prints it.
  return ItemInCategory(entry.def, category, true);
}

}  // namespace

int DisplayInventory(const CGInventory* inventory, int showWeights, const CWList* order) {
  PrintLine("INVENTORY:");
  PrintLine("C=Charges");
  if (showWeights) PrintLine("W=Weight");
  if (!inventory || !inventory->entries) {
    PrintLine("None!");
    PrintNewLine();
    return 1;
  }
  WalkHeld(inventory, order, [&](const CItemObj* entry, int) {
    std::string line = ListedName(*entry) + ": " + std::to_string(entry->count);
    char value[64];
    if (showWeights && entry->def) {
      // Weights are in thousandths: 3 units of weight 1500 print as (W:4.5).
      std::snprintf(value, sizeof value, " (W:%g)",
                    double(entry->def->weight) * entry->count * 0.001);
      line += value;
    }
    if (entry->charges != 0) {
      std::snprintf(value, sizeof value, " (C:%d/%d)", entry->charges,
                    entry->def ? entry->def->maxCharges : 0);
      line += value;
    }
    PrintLine("%s", line.c_str());
    // Giving false keeps the walk going to the last stack.
    return false;
  });
  PrintNewLine();
  return 1;
}

int ListInvEntries(const CGInventory* inventory, int style, int category, const CWList* order) {
  int number = 0;
  WalkHeld(inventory, order, [&](const CItemObj* entry, int) {
    if (!Listed(*entry, category)) return false;
    // Counted after the category test, so the numbers shown have no gaps.
    ++number;
    const std::string name = ListedName(*entry);
    switch (style) {
      case 1:
        PrintLine("%d: %s", number, name.c_str());
        break;
      case 2:
        // This style uses the definition's name alone, without a vehicle's own name.
        PrintNoNewLine("%s-%d ", ItemName(*entry), entry->count);
        break;
      case 3:
        PrintLine("%d: %s (%d)", number, name.c_str(), entry->count);
        break;
      case 4: {
        PrintNoNewLine("%d: %s", number, name.c_str());
        if (entry->count > 1) PrintNoNewLine(" (%d)", entry->count);
        if (entry->charges != 0)
          PrintNoNewLine(" (C:%d/%d)", entry->charges, entry->def ? entry->def->maxCharges : 0);
        PrintNewLine();
        break;
      }
      default:
        PrintLine("%d: %d %s", number, entry->count, name.c_str());
        break;
    }
    return false;
  });
  // Style 2 leaves the line open after each stack, so it is ended here, even when nothing was
  // listed.
  if (style == 2) PrintNewLine();
  return number;
}

CItemObj* GetListedInvEntry(const CGInventory* inventory, int category, int n,
                            const CWList* order) {
  if (n < 1) return nullptr;
  CItemObj* found = nullptr;
  int number = 0;
  WalkHeld(inventory, order, [&](CItemObj* entry, int) {
    // The category test comes first and short-circuits, so number grows only for listed stacks,
    // just as in ListInvEntries.
    if (!Listed(*entry, category) || ++number < n) return false;
    found = entry;
    return true;
  });
  return found;
}

int ListInvOrderEntries(const CGInventory* inventory, const CWList* order) {
  int number = 0;
  WalkHeld(inventory, order, [&](const CItemObj* entry, int) {
    // No category filter applies here, so these numbers can differ from those of ListInvEntries.
    PrintLine("%d: %s", ++number, ListedName(*entry).c_str());
    return false;
  });
  return number;
}

void GetListedInvOrderPos(const CGInventory* inventory, int n, CItemObj** entry,
                          const CWList* order, int* position) {
  CItemObj* found = nullptr;
  int at = -1, number = 0;
  if (n >= 1)
    WalkHeld(inventory, order, [&](CItemObj* held, int place) {
      if (++number < n) return false;
      found = held;
      // With an order of 5, 0, 7 and both items held, n = 2 finds item 7 at position 2. Without an
      // order the place is -1 even though a stack is found.
      at = place;
      return true;
    });
  if (entry) *entry = found;
  // Either out pointer may be null when the caller needs only the other result.
  if (position) *position = at;
}
