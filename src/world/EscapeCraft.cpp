// A second craft carried along, boarded from the inventory or the cargo of the vehicle aboard:
// the escape from a destroyed vehicle (mode 1) and the menu's secondary craft (mode 2).
#include <memory>

#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "world/Game.h"

namespace {

constexpr int kEscape = 1;

}  // namespace

int CGame::BoardSecondaryCraft(int mode) {
  CPCRecord* pc = activeChar.get();
  const bool aboard = pc && pc->vehicle;
  if (mainText) mainText->SetAutoPause(0);
  PrintLine("0 (or <RETURN>): Select none");
  PrintLine("Vehicles in standard inventory:");
  const int inInventory = ListInvItems(0, kItemTypeVehicle);
  if (!inInventory) PrintLine("None");
  RestoreAutoPause();
  if (!inInventory) return 3;
  PrintNoNewLine("Which? ");
  int n = 0;
  if (!GetInt(&n) || n == 0) return 3;
  if (n < 0 || n > inInventory) {
    PrintLine("INVALID SELECTION");
    return 2;
  }
  CItemObj* entry = GetListedInvItem(kItemTypeVehicle, n);
  if (!entry) {
    PrintLine("ERROR (BoardSecondaryCraft): Inventory selection mismatch");
    return 0;
  }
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
  if (mode != kEscape && aboard && !CheckVehicleSlot()) {
    PrintLine("ERROR (BoardSecondaryCraft): Could not place vehicle on map");
    return 0;
  }
  // The craft leaves its entry before it is boarded, so that nothing holds it twice, and goes
  // back when the character does not take it.
  std::unique_ptr<CVehicleObj> craft = std::move(entry->vehicle);
  std::unique_ptr<CVehicleObj> previous;
  int result = 1;
  if (aboard && !ExitVehicle(&previous)) {
    PrintLine("ERROR (BoardSecondaryCraft): Exit failed");
    result = 0;
  } else if (!BoardVehicle(&craft)) {
    PrintLine("ERROR (BoardSecondaryCraft): Board failed");
    result = 0;
  }
  if (craft) {
    entry->vehicle = std::move(craft);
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
