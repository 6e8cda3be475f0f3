// Map set-up: everything a map loaded from its files needs before the party can stand on it,
// the common end of every set-up with the map's rule settings, and the map's state written
// into the save folder.
#include <memory>
#include <new>
#include <string>

#include "data/maps/MapGameData.h"
#include "data/maps/MapGameDataFile.h"
#include "data/maps/ObjectListSave.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "script/RunScript.h"
#include "world/Game.h"
#include "world/maps/StackOrder.h"

namespace {

constexpr uint8_t kPartySplitAlways = 3;

int Failed(const char* message) {
  PrintLine("%s", message);
  return 0;
}

}  // namespace

int CGame::SetUpMap() {
  if (!CreateQMap()) return Failed("ERROR: Could not create quality map");
  if (!CreateDisplayOverlay()) return Failed("ERROR: Could not create overlay map");
  if (!LoadMapGameData()) return Failed("ERROR: Could not create map game data");
  UpdateGroupBuffer();
  CheckProcessTCRevList();
  if (!LoadCreatureList()) return Failed("ERROR: Could not create creature list");
  if (!LoadLocationList()) return Failed("ERROR: Could not create location list");
  if (!LoadVehicleList()) return Failed("ERROR: Could not create vehicle list");
  if (!LoadItemList()) return Failed("ERROR: Could not create item list");
  // The order decides which object ends on top of a shared cell before the stack order.
  if (!ApplyLocationList()) return Failed("ERROR: Could not apply location list");
  if (!ApplyItemList()) return Failed("ERROR: Could not apply item list");
  if (!ApplyVehicleList()) return Failed("ERROR: Could not apply vehicle list");
  if (!ApplyCreatureList()) return Failed("ERROR: Could not apply creature list");
  if (!LoadQMapStackOrder(*this)) PrintLine("WARNING: Could not load stack order");
  if (!ItemListCheckSecurity()) PrintLine("ERROR: Could not apply item list");
  if (!LoadMapEncTable()) PrintLine("WARNING: Could not create random encounter table");
  if (LoadMapTriggers())
    CheckTriggerSaveKept();
  else if (triggers)  // the list loaded; its trigger save did not fit it
    PrintLine("WARNING: Could not apply trigger save %s",
              MakeSaveDirTrigSavePath(scenarioID, curMapData->TRIGGERLIST).c_str());
  else
    PrintLine("WARNING: Could not create trigger list");
  LoadMapZMEncList();
  saveMapGrid = 0;
  return FinishMapSetUp();
}

int CGame::FinishMapSetUp() {
  CMapGameData& data = *curMapData;
  // Loaded anew or taken back from its buffer, the list gets what triggers fired away owe it.
  ApplyPendingTriggers();
  if (!SetTurnScript(*this, data.TURNSCRIPT)) PrintLine("WARNING: Could not set turn script");
  if (!(scriptFlags & kScriptKeepContext)) {
    scriptCreature = nullptr;
    scriptX = scriptY = 0;
    scriptNumber = scriptAmount = 0;
  }
  scriptFlags &= uint8_t(~kScriptKeepContext);
  // Attaching the map has cleared the darkness.
  if (data.DARK && (lightPoints < 1 || (data.DARK > 1 && lightPower < data.DARK))) SetDarkness(1);
  SetFoodRate();
  SetLightRate();
  SetPoisonRate();
  SetTerrainRate();
  if (WIND) {
    if (!data.WIND)
      windDir = 0;
    else if (!windDir)
      windDir = data.WIND;
  }
  if (data.exitMap) {
    exitMap = data.exitMap;
    exitX = int16_t(data.exitX);
    exitY = int16_t(data.exitY);
  }
  aiMoveType = data.AIMOVETYPE ? data.AIMOVETYPE : AIMOVETYPE;
  UpdateAIAttackType();
  findEnemyDist = FINDENEMYDIST;
  killCount = 0;
  const bool encounterRoom = curMap->flags & kMapEncounterRoom;
  if (encounterRoom && !(data.flags & kMapNoGroupRetreat))
    SetGroupRetreatThreshold();
  else
    groupRetreatThreshold = 0;
  mapFlags &= uint8_t(~(kMapFlagCreaturesFirstTurn | kMapFlagDoTriggers));
  if (data.flags & kMapDoTriggers) mapFlags |= kMapFlagDoTriggers;
  creatureResume = data.CRTURN;
  rangedTargetX = rangedTargetY = -1;
  arrivalKind = 0;
  arrivalCheck = 1;
  ApplyTerrainDelay();
  UnlockScreen();
  if (splitSlot) RestoreActiveChar();
  if (encounterRoom && !data.PARTYSPLIT) data.PARTYSPLIT = kPartySplitAlways;
  partyExit = 0;
  partyFlags &= uint8_t(~kPartyCheckPending);
  // First-visit set-up, such as a table's initial encounters, runs once per map.
  data.flags |= kMapInitDone;
  return 1;
}

int CGame::LoadMapGameData() {
  const uint16_t mapID = curMap ? curMap->mapID : 0;
  std::unique_ptr<CMapGameData> data = LoadMapGameDatFromSaveDir(scenarioID, mapID);
  if (!data)
    data = curMap && !curMap->dataFileName.empty()
               ? LoadMapGameDatFromNamedFile(scenarioID, curMap->dataFileName.c_str())
               : LoadMapGameDatFromDataDir(scenarioID, mapID);
  if (!data) data.reset(new (std::nothrow) CMapGameData);
  if (!data) return 0;
  curMapData = std::move(data);
  return 1;
}

int CGame::SaveMapData() {
  if (!curMap || !curMapData) return 1;  // nothing of a map to write
  CMapGameData& data = *curMapData;
  if (encTable) data.ENCCOUNT = encTable->GetEncCount();
  data.CRTURN = creatureResume;
  if (windDir) data.WIND = windDir;
  const uint16_t mapID = curMap->mapID;
  return SaveMapGameDatToSaveDir(data, scenarioID, mapID) &&
         SaveObjectListToSaveDir(creatures.get(), scenarioID, mapID) &&
         SaveObjectListToSaveDir(vehicles.get(), scenarioID, mapID) &&
         SaveObjectListToSaveDir(items.get(), scenarioID, mapID) && SaveCreaturePCData();
}
