/*
 * Walks the vehicle list in slot order and numbers from 1 the vehicles that a mode admits.
 * Printing and lookup share this walk, so a typed number finds the vehicle printed beside it,
 * provided the mode is the same and the list has not changed in between. Selection runs them in
 * turn: print, ask, look up.
 */
#include "world/vehicles/VehicleLists.h"

#include <string>

#include "data/items/IContainer.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "world/vehicles/VehicleOffsets.h"

namespace {

bool Admitted(const CVehicleObj* vehicle, int mode) {
  if (!vehicle) return false;
  const CVehicleDef* def = vehicle->def;
  if (mode == 1) return def && def->maxHP > 0;
  if (mode == 2) return def && def->cargoCapacity > 0;
  return true;
}

template <class Visit>
void EachAdmitted(const CVehicleObjList* list, int mode, Visit visit) {
  int number = 0;
  for (int slot = 0; list && slot < list->GetSize(); ++slot) {
    CVehicleObj* vehicle = list->GetAt(slot);
    // A vehicle that is not admitted uses up no number: slots A, null, B in mode 0 give A 1 and B
    // 2. A visitor that returns true ends the walk.
    if (Admitted(vehicle, mode) && visit(*vehicle, ++number)) return;
  }
}

}  // namespace

int ListMapVehicles(const CVehicleObjList* list, int mode, int x, int y) {
  int count = 0;
  EachAdmitted(list, mode, [&](const CVehicleObj& vehicle, int number) {
    const std::string offset = VehicleOffsetText(vehicle.x, vehicle.y, x, y);
    if (mode == 1) {
      PrintLine("%d: %s %d/%d (%s)", number, vehicle.GetName(), vehicle.hp, vehicle.def->maxHP,
                offset.c_str());
    } else if (mode == 2) {
      const double weight = vehicle.cargo ? vehicle.cargo->weight : 0;
      PrintLine("%d: %s %g/%g (%s)", number, vehicle.GetName(), weight * 0.001,
                vehicle.def->cargoCapacity * 0.001, offset.c_str());
    } else {
      PrintLine("%d: %s (%s)", number, vehicle.GetName(), offset.c_str());
    }
    // The last number given is also the count, and 0 remains when none was admitted.
    count = number;
    return false;
  });
  return count;
}

CVehicleObj* GetListedMapVehicle(const CVehicleObjList* list, int mode, int n) {
  CVehicleObj* found = nullptr;
  EachAdmitted(list, mode, [&](CVehicleObj& vehicle, int number) {
    if (number == n) found = &vehicle;
    return found != nullptr;
  });
  return found;
}

CVehicleObj* SelectMapVehicle(const CVehicleObjList* list, int mode, int x, int y) {
  if (!ListMapVehicles(list, mode, x, y)) {
    PrintLine("You have no vehicles here!");
    return nullptr;
  }
  PrintNoNewLine("Which? ");
  int n = 0;
  if (!GetInt(&n)) return nullptr;
  return GetListedMapVehicle(list, mode, n);
}
