#include "world/ItemOverflow.h"

#include "data/PCRecord.h"
#include "framework/Print.h"
#include "world/Game.h"

int PlaceOverflowItem(CGame& game, const CItemDef* def, int32_t n) {
  if (!def) {
    PrintLine("ERROR (PlaceOverflowItem): Missing param(s)");
    return 0;
  }
  const CPCRecord* pc = game.activeChar.get();
  const CVehicleObj* vehicle =
      pc && pc->vehicle ? pc->vehicle.get() : game.GetVehicleAt(game.pcX, game.pcY, true);
  // Cargo holds come with the containers.
  if (vehicle && vehicle->def && vehicle->def->cargoCapacity > 0) {
    PrintLine("ERROR (PlaceOverflowItem): not built yet");
    return 0;
  }
  const char* name = def->name.Get() ? def->name.Get() : "";
  const CCreatureDef* figure = pc && pc->creature ? pc->creature->def : nullptr;
  if (game.IsCellBlocked(figure ? figure->moveClass : 0, game.pcX, game.pcY)) {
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
