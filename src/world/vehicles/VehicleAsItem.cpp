// A portable vehicle on the party's cell picked up as the item that stands for it.
#include <memory>

#include "data/maps/QMap.h"
#include "framework/Print.h"
#include "world/Game.h"

int CGame::GetVehicleAsItem(CVehicleObj* vehicle) {
  const CVehicleDef* def = vehicle ? vehicle->def : nullptr;
  if (!def || !def->portableItem) {
    PrintLine("WHAT?");
    return PromptCommand();
  }
  PrintLine("%s", vehicle->GetName());
  CItemObj* entry = GetInvItemObj(def->portableItem);
  if (!entry) {
    PrintLine("Could not get %s", vehicle->GetName());
    return PromptCommand();
  }
  const uint16_t slot = vehicle->id;
  if (!vehicles || vehicles->GetAt(slot - 1) != vehicle) return 0;
  // The list lets the vehicle go to the stack, and takes it back when the stack refuses it.
  vehicles->Set(slot, nullptr);
  std::unique_ptr<CVehicleObj> held(vehicle);
  if (!ApplyIncInvItem(entry, 1, 0, &held)) {
    vehicles->Set(slot, held.release());
    return PromptCommand();
  }
  // Its own node: a vehicle chosen from the cell's list need not be on top.
  if (!RemoveCellObject(pcX, pcY, kObjectVehicle, slot)) return 0;
  redrawPending = 1;
  return EndPlayerTurn();
}
