// The ammunition of the vehicle aboard: each kind in its cargo listed once, one readied.
#include <memory>
#include <new>

#include "data/items/IContainer.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

int CountAmmoDefs(const CItemDefList* defs) {
  int count = 0;
  for (int slot = 0; defs && slot < defs->GetSize(); ++slot) {
    const CItemDef* def = defs->GetAt(slot);
    if (def && def->kind == kItemTypeAmmo) ++count;
  }
  return count;
}

const char* NameOf(const CItemDef& def) { return def.name.Get() ? def.name.Get() : ""; }

}  // namespace

// Returns 0 only when the chosen kind has no definition. No cargo, an empty answer and a number
// outside the list all return 1 and leave the readied ammunition as it was.
int CGame::ReadyVehicleAmmo() {
  CVehicleObj* vehicle = activeChar ? activeChar->vehicle.get() : nullptr;
  const CItemObjLinkedList* contents =
      vehicle && vehicle->cargo ? vehicle->cargo->contents.get() : nullptr;
  if (!contents || !contents->GetHead()) {
    PrintLine("You have no cargo");
    return 1;
  }
  // The number of ammunition definitions is the most different kinds the cargo can show, so it
  // sizes the array and bounds the loop below.
  const int size = CountAmmoDefs(itemDefs.get());
  std::unique_ptr<uint16_t[]> kinds(new (std::nothrow) uint16_t[size_t(size)]);
  if (!kinds) {
    PrintLine("ERROR (ReadyVehicleAmmo): Could not allocate definition matches array of size %d",
              size);
    return 1;
  }
  if (mainText) mainText->SetAutoPause(0);
  PrintLine("0: Unready");
  int listed = 0;
  for (const CVPLinkedListNode* node = contents->GetHead(); node && listed < size;
       node = node->next) {
    const auto* entry = static_cast<const CItemObj*>(node->data);
    const CItemDef* def = entry ? entry->def : nullptr;
    if (!def || def->kind != kItemTypeAmmo) continue;
    bool seen = false;
    // Stacks of one kind share a defId. Cargo with ids 7, 9, 7 is listed as 1 for 7 and 2 for 9.
    for (int i = 0; i < listed && !seen; ++i) seen = kinds[size_t(i)] == entry->defId;
    if (seen) continue;
    // Stored at the old count and printed with the new one, so menu number n is kinds[n - 1].
    kinds[size_t(listed++)] = entry->defId;
    PrintLine("%d: %s", listed, NameOf(*def));
  }
  RestoreAutoPause();
  PrintNoNewLine("? ");
  int choice = 0;
  if (!GetInt(&choice)) return 1;
  if (choice == 0) {
    // An ammo of 0 means that nothing is readied, which is why the menu numbers start at 1.
    vehicle->ammo = 0;
    PrintLine("%s ready.", "No ammo");
  } else if (choice >= 1 && choice <= listed) {
    vehicle->ammo = kinds[size_t(choice - 1)];
    const CItemDef* def = AtPosition(itemDefs.get(), vehicle->ammo);
    if (!def) {
      PrintLine("ERROR (ReadyVehicleAmmo): Could not get def %d", vehicle->ammo);
      return 0;
    }
    PrintLine("%s ready.", NameOf(*def));
  }
  return 1;
}
