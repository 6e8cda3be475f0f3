// ONCE triggers whose script ended with the party on another map: the map they fired on was
// freed meanwhile, or waits in a memory buffer, yet they are done. They get DONE and their
// REMOVE's cell when their list is current again, and the trigger saves of the saves made
// before that hold it, so that neither a return nor a load makes them fire again.
#include <algorithm>
#include <memory>
#include <vector>

#include "data/maps/MapGameData.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "data/saves/TriggerSave.h"
#include "data/zoom/EncTable.h"
#include "framework/FileOps.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "world/Game.h"

namespace {

// DONE, and the cell cleared when the trigger has REMOVE; whether it had.
bool Settle(const PendingTrigger& owed, CTriggerList& list, CQMap& grid) {
  CTrigger* trigger = list.GetByID(owed.id);
  if (!trigger) return false;
  trigger->flags |= kTriggerDone;
  if (!(trigger->flags & kTriggerRemove)) return false;
  grid.SetTriggerID(0, owed.x, owed.y, -1, -1);
  return true;
}

}  // namespace

void CGame::OwePendingTrigger(const PendingTrigger& owed) {
  if (!owed.listNumber) return;
  pendingTriggers.push_back(owed);
  ApplyPendingTriggers();
}

void CGame::ApplyPendingTriggers() {
  const uint16_t listNumber = curMapData ? curMapData->TRIGGERLIST : 0;
  if (!listNumber || !triggers || !qmap) return;
  std::erase_if(pendingTriggers, [&](const PendingTrigger& owed) {
    if (owed.listNumber != listNumber) return false;
    // What a settled one owed, its record has had.
    if (!owed.settled && Settle(owed, *triggers, *qmap) && encTable) encTable->DecEncCount();
    return true;
  });
}

int CGame::SavePendingTriggers() const {
  std::vector<uint16_t> written;
  for (const PendingTrigger& first : pendingTriggers) {
    const uint16_t listNumber = first.listNumber;
    if (std::find(written.begin(), written.end(), listNumber) != written.end()) continue;
    written.push_back(listNumber);
    if (!AFileExists(MakeSaveDirTrigSavePath(scenarioID, listNumber).c_str())) continue;
    // The list as a load of its map would make it, on a grid of that map's size.
    CQMap grid;
    if (!grid.Init(first.width, first.height, qmapCapacity)) {
      PrintLine("ERROR: Could not create quality map");
      return 0;
    }
    std::unique_ptr<CTriggerZoneList> zones;
    std::unique_ptr<CTriggerList> list = LoadTriggerListByID(scenarioID, listNumber, &grid, &zones);
    // A trigger save that does not fit the list is left for the load to judge.
    if (!list || !LoadSavedTriggerList(scenarioID, listNumber, list.get(), &grid)) continue;
    for (const PendingTrigger& owed : pendingTriggers)
      if (owed.listNumber == listNumber) Settle(owed, *list, grid);
    if (!SaveTriggerList(scenarioID, listNumber, list.get(), &grid)) return 0;
  }
  return 1;
}
