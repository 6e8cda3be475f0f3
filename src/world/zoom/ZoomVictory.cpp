// Victory in a zoom battle: once the enemies it counts are killed, the party is back on the
// parent map with what was left lying on the zoom map, the leader is gone and its group's
// treasure given, into the hold of the vehicle it leaves.
#include <memory>

#include "framework/Debug.h"
#include "framework/Print.h"
#include "script/RunScript.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/combat/TreasureRewards.h"
#include "world/items/Containers.h"
#include "world/zoom/ZoomMaps.h"

namespace {

// The vehicle the leader left, when its hold takes cargo; null otherwise.
CVehicleObj* CargoHold(CVehicleObj* vehicle) {
  if (!vehicle || !vehicle->def || vehicle->def->cargoCapacity < 1) return nullptr;
  return GetVehicleContainer(vehicle) ? vehicle : nullptr;
}

// The leader taken off the parent map and its group's treasure given, into the hold of the
// vehicle it leaves when there is one; 0 when it is not there or cannot be removed.
int RewardGroup(CGame& game) {
  CCreatureObj* leader = AtPosition(game.creatures.get(), game.zoomLeader);
  if (!leader) return 0;
  const bool rewards = !(leader->stateFlags & kStateNoGroupRewards);
  const uint16_t treasure = leader->def ? leader->def->egTreasure : 0;
  CVehicleObj* left = nullptr;
  if (!game.RemoveCreatureLeaveVehicle(leader, &left)) return 0;
  if (!rewards) return 1;
  CVehicleObj* hold = CargoHold(left);
  if (hold) PrintLine("Cargo:");
  if (!game.GiveTreasure(treasure, nullptr, kTreasurePlain, hold)) {
    if (game.VERBOSITY == 1) PrintNewLine();
    PrintLine("WARNING (ZoomAttackResult): Could not apply group treasure");
  }
  return 1;
}

}  // namespace

int ZoomAttackResult(CGame& game, int runTurn) {
  if (!game.zoomProvoked || game.killCount < game.zoomProvoked) return 2;
  PrintLine("Victory!");
  RestoreZoomFacing(game);
  // Not freed with the zoom map: what lies there goes to the parent map.
  std::unique_ptr<CItemObjList> left = std::move(game.items);
  game.mapFlags |= kMapFlagKeepTempChanges;
  if (!game.ExitZoomMap()) return 0;
  if (game.zoomLeader && !RewardGroup(game)) return 0;
  game.CGProcessTCRevList();
  TransferItemList(game, std::move(left));
  if (game.CheckWin()) return 1;
  game.DisplaySideBar();
  ArriveFromZoomMap(game);
  if (runTurn) {
    CheckRunTurnScript(game);
    game.ResumeTurn();
  }
  game.arrivalCheck = 0;
  return 1;
}

int TransferItemList(CGame& game, std::unique_ptr<CItemObjList> list) {
  if (!list) return 1;
  if (!game.items || !game.itemDefs) {
    DBGMessage("WARNING (TransferItemList): Target item list undefined");
    return 1;
  }
  if (game.IsDropBlocked(game.pcX, game.pcY)) return 1;
  for (int slot = 1; slot <= list->GetSize(); ++slot) {
    CItemObj* item = list->Get(slot);
    if (!item) continue;
    const int id = item->id;
    if (!list->Set(slot, nullptr)) {
      PrintLine("ERROR (TransferItemList): Could not remove item %d from old list", id);
      continue;
    }
    std::unique_ptr<CItemObj> held(item);
    int to = 0;
    if (!game.items->AddToFreeSlot(&to, item)) {
      PrintLine("ERROR (TransferItemList): Could not add item %d to current list", id);
      continue;
    }
    held.release();
    item->id = uint16_t(to);
    item->x = int16_t(game.pcX);
    item->y = int16_t(game.pcY);
    if (!game.PushItemToMap(item)) {
      PrintLine("ERROR (TransferItemList): Could not push item %d to map", id);
      game.items->Set(to, nullptr);
      delete item;
    }
  }
  return 1;
}
