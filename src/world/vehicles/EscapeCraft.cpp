// A second craft carried along, boarded from the inventory or the cargo of the vehicle aboard:
// the escape from a destroyed vehicle (mode 1) and the menu's secondary craft (mode 2).
#include <memory>

#include "data/items/IContainer.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "world/Game.h"

namespace {

constexpr int kEscape = 1;

// The entry chosen: an inventory stack, or a cargo stack at its position.
struct Chosen {
  CItemObj* entry = nullptr;
  int cargoPosition = -1;  // -1 for the inventory
};

}  // namespace

int CGame::BoardSecondaryCraft(int mode) {
  CPCRecord* pc = activeChar.get();
  CVehicleObj* current = pc ? pc->vehicle.get() : nullptr;
  CIContainer* cargo = current ? current->cargo.get() : nullptr;
  const int32_t capacity = current && current->def ? current->def->cargoCapacity : 0;
  if (mainText) mainText->SetAutoPause(0);
  PrintLine("0 (or <RETURN>): Select none");
  PrintLine("Vehicles in standard inventory:");
  const int inInventory = ListInvItems(0, kItemTypeVehicle);
  if (!inInventory) PrintLine("None");
  int inCargo = 0;
  if (cargo) {
    PrintLine("Vehicles in cargo:");
    inCargo = cargo->ListType(kItemTypeVehicle, inInventory);
    if (!inCargo) PrintLine("None");
  }
  RestoreAutoPause();
  if (!inInventory && !inCargo) return 3;
  PrintNoNewLine("Which? ");
  int n = 0;
  if (!GetInt(&n) || n == 0) return 3;
  if (n < 0 || n > inInventory + inCargo) {
    PrintLine("INVALID SELECTION");
    return 2;
  }
  Chosen chosen;
  if (n <= inInventory) {
    chosen.entry = GetListedInvItem(kItemTypeVehicle, n);
    if (!chosen.entry) {
      PrintLine("ERROR (BoardSecondaryCraft): Inventory selection mismatch");
      return 0;
    }
  } else {
    chosen.entry = cargo->GetListedItem(&chosen.cargoPosition, kItemTypeVehicle, n - inInventory);
    if (!chosen.entry) {
      PrintLine("ERROR (BoardSecondaryCraft): Cargo selection mismatch");
      return 0;
    }
  }
  CItemObj* entry = chosen.entry;
  if (!entry->vehicle) {
    PrintLine("ERROR (BoardSecondaryCraft): Item not applied to inventory");
    return 0;
  }
  const CVehicleDef* def = entry->vehicle->def;
  if (mode == kEscape && IsCellBlocked(def ? def->moveClass : 0, pcX, pcY)) {
    PrintLine("NOT HERE!");
    return 2;
  }
  // The craft left on the map needs its slot: asked while still aboard it.
  if (mode != kEscape && current && !CheckVehicleSlot()) {
    PrintLine("ERROR (BoardSecondaryCraft): Could not place vehicle on map");
    return 0;
  }
  // The craft leaves its entry before it is boarded, so that nothing holds it twice, and goes
  // back when the character does not take it.
  std::unique_ptr<CVehicleObj> craft = std::move(entry->vehicle);
  std::unique_ptr<CVehicleObj> previous;
  int result = 1;
  if (current && !ExitVehicle(&previous)) {
    PrintLine("ERROR (BoardSecondaryCraft): Exit failed");
    result = 0;
  } else if (!BoardVehicle(&craft)) {
    PrintLine("ERROR (BoardSecondaryCraft): Board failed");
    result = 0;
  }
  if (craft) {
    entry->vehicle = std::move(craft);
  } else if (chosen.cargoPosition >= 0) {
    redrawPending = 1;
    // The stack goes from the hold of the vehicle just left.
    std::unique_ptr<CItemObj> taken(cargo->Remove(chosen.cargoPosition, capacity));
    if (!taken) {
      PrintLine("ERROR (BoardSecondaryCraft): Cargo item remove failed");
      result = 0;
    }
  } else {
    redrawPending = 1;
    DecInvItem(entry);
  }
  // The destroyed vehicle goes with the escape; the one left by choice stays on the map.
  if (previous && mode != kEscape && !AddVehicleToMap(&previous, pcX, pcY)) {
    PrintLine("ERROR (BoardSecondaryCraft): Could not place vehicle on map");
    return 0;
  }
  return result;
}
