/*
 * Splits one batch of units between a vehicle's cargo and the party's cell, telling the player
 * what went where. The vehicle is the one the active character is aboard, else one found at the
 * party's cell, and it counts only with a cargoCapacity above 0. What the cargo refuses stays in n
 * and goes on to the cell.
 */
#include "world/items/ItemOverflow.h"

#include <algorithm>

#include "data/characters/PCRecord.h"
#include "data/items/IContainer.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/items/Containers.h"

int PlaceOverflowItem(CGame& game, const CItemDef* def, int32_t n) {
  if (!def) {
    PrintLine("ERROR (PlaceOverflowItem): Missing param(s)");
    return 0;
  }
  const CPCRecord* pc = game.activeChar.get();
  const char* name = def->name.Get() ? def->name.Get() : "";
  CVehicleObj* vehicle =
      pc && pc->vehicle ? pc->vehicle.get() : game.GetVehicleAt(game.pcX, game.pcY, false);
  if (vehicle && vehicle->def && vehicle->def->cargoCapacity > 0) {
    const int32_t capacity = vehicle->def->cargoCapacity;
    CIContainer* cargo = GetVehicleContainer(vehicle);
    if (!cargo) {
      PrintLine("ERROR (PlaceOverflowItem): Could not create container object");
      return 0;
    }
    // Of 10 units with 4 over, 6 are stowed and n becomes 4 for the ground. When all are over,
    // nothing is stowed and no cargo line is printed.
    const int32_t over = std::max(cargo->OverMaxItem(def, n, capacity), 0);
    if (over < n) {
      if (!CreateContainerItem(game, cargo, capacity, def->id, n - over)) {
        PrintLine("ERROR (PlaceOverflowItem): Could not create container item");
        return 0;
      }
      PrintLine("%d %s placed in cargo", n - over, name);
      if (!over) return 1;
      n = over;
    }
  }
  // On foot, whatever the character is aboard.
  if (game.IsCellBlocked(pc ? pc->baseMoveClass : 0, game.pcX, game.pcY)) {
    // Losing the units is a normal outcome, so it returns 1.
    PrintLine("%d %s have been lost", n, name);
    return 1;
  }
  if (!game.CreateGroundItem(def->id, n)) {
    PrintLine("ERROR (PlaceOverflowItem): Could not create ground item %s", name);
    return 0;
  }
  PrintLine("%d %s placed on the ground", n, name);
  return 1;
}
