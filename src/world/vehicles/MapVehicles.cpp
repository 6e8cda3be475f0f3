// The current map's vehicles: bound to their definitions and shown, found by cell; vehicles made
// for no list or made and shown while playing, and vehicles left on the map.
#include <new>

#include "data/maps/QMap.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

int CGame::LoadVehicleList() {
  // Script references into the old list go first; after the reset they would point at freed
  // vehicles.
  DropScriptReferencesIn(vehicles.get());
  vehicles.reset();
  return LoadMapObjectList(&vehicles);
}

// One bad entry doesn't stop the load: a vehicle without a definition or with unbindable cargo is
// passed over, stays in its slot, and the result is still 1.
int CGame::ApplyVehicleList() {
  if (!vehicles) return 1;
  for (int slot = 1; slot <= vehicles->GetSize(); ++slot) {
    CVehicleObj* vehicle = AtPosition(vehicles.get(), slot);
    if (!vehicle) continue;
    CVehicleDef* def = AtPosition(vehicleDefs.get(), vehicle->defId);
    if (!def) {
      PrintLine("ERROR (ApplyVehicleList): Could not get definition %d", vehicle->defId);
      continue;
    }
    vehicle->Bind(uint16_t(slot), def);
    if (vehicle->cargo && def->cargoCapacity > 0 &&
        !BindHeldContents(*this, "ApplyVehicleList", slot, *vehicle->cargo))
      continue;
    // A vehicle switched off is bound like the others but gets no place on the map.
    if (vehicle->stateOff) continue;
    ShowListedObject(*this, "ApplyVehicleList", *vehicle, uint16_t(slot), kObjectVehicle,
                     SelectDisplayTile(def->tile, def->vtile));
  }
  return 1;
}

std::unique_ptr<CVehicleObj> CGame::CreateVehicle(uint16_t defId) {
  std::unique_ptr<CVehicleObj> vehicle(new (std::nothrow) CVehicleObj);
  if (!vehicle) {
    PrintLine("ERROR (CreateVehicle): Could not create vehicle object");
    return nullptr;
  }
  if (!SetUpVehicle(vehicle.get(), defId)) return nullptr;
  return vehicle;
}

int CGame::SetUpVehicle(CVehicleObj* vehicle, uint16_t defId) {
  if (!vehicleDefs) {
    PrintLine("ERROR (SetUpVehicle): Undefined vehicle definition list");
    return 0;
  }
  CVehicleDef* def = AtPosition(vehicleDefs.get(), defId);
  if (!def) {
    PrintLine("ERROR (SetUpVehicle): Could not get definition %d", defId);
    return 0;
  }
  // Slots count from 1, so 0 goes in for a vehicle that is in no list yet.
  if (!vehicle->Bind(0, def)) {
    PrintLine("ERROR (SetUpVehicle): Init failed");
    return 0;
  }
  return 1;
}

// Until the release at the end the new vehicle is owned here while the list already points to it,
// so a failure before then frees it.
CVehicleObj* CGame::CreateApplyVehicle(uint16_t defId, int x, int y) {
  std::unique_ptr<CVehicleObj> vehicle = CreateVehicle(defId);
  if (!vehicle) {
    PrintLine("ERROR (CreateApplyVehicle): Could not create vehicle object");
    return nullptr;
  }
  vehicle->x = int16_t(x);
  vehicle->y = int16_t(y);
  if (!vehicles) {
    PrintLine("ERROR (CreateApplyVehicle): Undefined vehicle list");
    return nullptr;
  }
  int slot = 0;
  if (!vehicles->AddToFreeSlot(&slot, vehicle.get())) {
    PrintLine("ERROR (CreateApplyVehicle): Could not add vehicle to list");
    return nullptr;
  }
  // The id must be set before the push, which writes it into the cell; GetNodeVehicle later finds
  // the vehicle by that number.
  vehicle->id = uint16_t(slot);
  if (!PushVehicleToMap(vehicle.get())) {
    PrintLine("ERROR (CreateApplyVehicle): Could not push vehicle to map");
    // Emptied before the return frees the vehicle, or the slot would keep a dangling pointer.
    vehicles->Set(slot, nullptr);
    return nullptr;
  }
  return vehicle.release();
}

int CGame::PushVehicleToMap(CVehicleObj* vehicle) {
  if (!vehicle || !vehicle->def) return 0;
  return AddCellObject(vehicle->x, vehicle->y, vehicle->def->tile, vehicle->def->vtile,
                       kObjectVehicle, vehicle->id);
}

CVehicleObj* CGame::GetVehicleAt(int x, int y, bool wrap) {
  return GetNodeVehicle(GetTopNodeAt(x, y, kObjectVehicle, wrap));
}

CVehicleObj* CGame::GetNodeVehicle(const CQNode* node) const {
  return node ? AtPosition(vehicles.get(), node->objectId) : nullptr;
}

// On success the list takes the vehicle and the caller's pointer is emptied; on failure the caller
// still owns it. CheckVehicleSlot also refuses when there is no list, so the list can be used
// below without another test.
int CGame::AddVehicleToMap(std::unique_ptr<CVehicleObj>* vehicle, int x, int y) {
  if (!vehicle || !*vehicle || !CheckVehicleSlot()) return 0;
  CVehicleObj* placed = vehicle->get();
  int slot = 0;
  if (!vehicles->AddToFreeSlot(&slot, placed)) return 0;
  placed->id = uint16_t(slot);
  placed->x = int16_t(x);
  placed->y = int16_t(y);
  // Left set, this would keep ApplyVehicleList from showing the vehicle.
  placed->stateOff = 0;
  if (!PushVehicleToMap(placed)) {
    vehicles->Set(slot, nullptr);
    return 0;
  }
  vehicle->release();
  return 1;
}

int CGame::CheckVehicleSlot() {
  // GetAt counts from 0 while slots count from 1: slot 1 is read at index 0. Without a list the
  // loop doesn't run and the answer is the same as for a full one.
  for (int slot = 1; vehicles && slot <= vehicles->GetSize(); ++slot)
    if (!vehicles->GetAt(slot - 1)) return 1;
  PrintLine("ERROR (AddVehicleToMap): Could not add vehicle to list");
  return 0;
}
