// Triggers in play: the current map's trigger list, loaded with its saved state.
#include "data/MapGameData.h"
#include "data/TriggerList.h"
#include "data/TriggerSave.h"
#include "world/Game.h"

int CGame::LoadMapTriggers() {
  triggers.reset();
  zoneTriggers.reset();
  const uint16_t listNumber = curMapData ? curMapData->TRIGGERLIST : 0;
  if (!listNumber) return 1;
  triggers = LoadTriggerListByID(scenarioID, listNumber, qmap.get(), &zoneTriggers);
  if (!triggers) return 0;
  return LoadSavedTriggerList(scenarioID, listNumber, triggers.get(), qmap.get());
}
