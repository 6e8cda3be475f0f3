// Opening a container item after its lock, trap or script, and a vehicle's cargo hold, into the
// container menu.
#include <new>
#include <utility>

#include "data/items/IContainer.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/items/Containers.h"

int CGame::UseItemContainer(CItemObj* item, const CUseContainerOpts* options) {
  if (!item) {
    PrintLine("ERROR (UseItemContainer): Missing parameter");
    return 0;
  }
  const MapItemWatch watch(*this, item);
  const int opened = PreprocessGetContainer(item);
  if (opened == 0) return 0;
  // Kept shut by its lock or trap, or by a script that failed (ERROR, ABORT), as GET keeps a
  // chest; a script that asked again (RESTART) or ended the turn (END) lets it open.
  if (opened == 1 || opened == 5 || watch.Gone()) return 1;
  if (!item->contents) {
    IContainerPtr contents(new (std::nothrow) CIContainer);
    if (!contents) {
      PrintLine("ERROR (UseItemContainer): Could not create container object");
      return 0;
    }
    if (!contents->Init()) {
      PrintLine("ERROR (UseItemContainer): Could not init container object");
      return 0;
    }
    item->contents = std::move(contents);
  }
  const CItemDef* def = item->def;
  // What is left in a container on a map that is not safe may be gone on the party's return.
  int mark = 0;
  if ((!def || def->security != kSecuritySafe) &&
      !(curMapData && curMapData->SECURITY == kSecuritySafe)) {
    mark = 1;
    item->itemFlags |= kItemObjSecCheck;
  }
  return UseContainer(item->contents.get(), def ? def->capacity : 0, mark, options);
}

int CGame::UseVehicleContainer(CVehicleObj* vehicle) {
  if (!vehicle) {
    PrintLine("ERROR (UseVehicleContainer): Missing parameter");
    return 0;
  }
  const int32_t capacity = vehicle->def ? vehicle->def->cargoCapacity : 0;
  if (capacity < 1) {
    PrintLine("You may not store items here.");
    return 1;
  }
  CIContainer* cargo = GetVehicleContainer(vehicle);
  if (!cargo) return 0;
  CUseContainerOpts options;
  options.destroyAllowed = 1;
  return UseContainer(cargo, capacity, 0, &options);
}
