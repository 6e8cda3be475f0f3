/*
 * Builds stacks inside containers, makes a vehicle's cargo hold when it is first needed, and tells
 * whether a map item still lies in its slot. GiveCargo takes the hold from GetVehicleContainer,
 * checks the room and lets CreateContainerItem build the stack, which belongs to the container
 * once Add accepts it.
 */
#include "world/items/Containers.h"

#include <memory>
#include <new>
#include <utility>

#include "data/items/IContainer.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

MapItemWatch::MapItemWatch(const CGame& game, const CItemObj* item) : game_(game), item_(item) {
  // The slot is kept only if it holds this very object; an id that leads elsewhere leaves slot_ at
  // 0, and Gone then answers false.
  if (item && AtPosition(game.items.get(), item->id) == item) slot_ = item->id;
}

bool MapItemWatch::Gone() const {
  // Only the address is compared: the item may have been freed.
  return slot_ && AtPosition(game_.items.get(), slot_) != item_;
}

CItemObj* CreateContainerItem(CGame& game, CIContainer* container, int32_t capacity, uint16_t defId,
                              int32_t count) {
  if (!container) {
    PrintLine("ERROR (CreateContainerItem): Missing container object");
    return nullptr;
  }
  // A negative stack would weigh less than nothing and pass any capacity.
  std::unique_ptr<CItemObj> item = count >= 0 ? game.CreateItem(defId) : nullptr;
  if (item) {
    item->count = count;
    // Ownership passes on only after Add succeeds; otherwise the unique_ptr frees the item.
    if (container->Add(item.get(), capacity)) return item.release();
  }
  PrintLine("ERROR (CreateContainerItem): Failed to create %d %s", count,
            game.GetItemDefName(defId));
  return nullptr;
}

CIContainer* GetVehicleContainer(CVehicleObj* vehicle) {
  if (!vehicle) return nullptr;
  if (vehicle->cargo) return vehicle->cargo.get();
  IContainerPtr cargo(new (std::nothrow) CIContainer);
  if (!cargo) {
    PrintLine("ERROR (GetVehicleContainer): Could not create container object");
    return nullptr;
  }
  if (!cargo->Init()) {
    PrintLine("ERROR (GetVehicleContainer): Could not init container object");
    return nullptr;
  }
  // Attached only after Init succeeds, so a failed attempt leaves the vehicle without a hold and a
  // later call tries again.
  vehicle->cargo = std::move(cargo);
  return vehicle->cargo.get();
}

int32_t GetCargoItemCount(const CVehicleObj* vehicle, uint16_t defId) {
  return vehicle && vehicle->cargo ? vehicle->cargo->CountItem(defId) : 0;
}

int GiveCargo(CGame& game, CVehicleObj* vehicle, uint16_t defId, int32_t n) {
  const CItemDef* def = AtPosition(game.itemDefs.get(), defId);
  CIContainer* cargo = vehicle && def && n >= 0 ? GetVehicleContainer(vehicle) : nullptr;
  if (!cargo) {
    PrintLine("ERROR (GiveCargo): Failed");
    return 0;
  }
  const int32_t capacity = vehicle->def ? vehicle->def->cargoCapacity : 0;
  // All or nothing: if 2 of 5 units do not fit, none are given.
  if (cargo->OverMaxItem(def, n, capacity) > 0) {
    PrintLine("There is not enough room");
    return 2;
  }
  if (!CreateContainerItem(game, cargo, capacity, defId, n)) {
    PrintLine("ERROR (GiveCargo): Failed");
    return 0;
  }
  return 1;
}
