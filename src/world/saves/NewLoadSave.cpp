// Saving the running game into the current save folder save\Default<n>: the version file,
// save.dat, the character, the map's grid, data file, trigger state, stack order and the
// encounters the map keeps.
#include <string>

#include "data/characters/PCFile.h"
#include "data/maps/MapGameData.h"
#include "data/saves/SaveChecks.h"
#include "data/saves/SaveFolders.h"
#include "data/saves/SaveVersion.h"
#include "data/saves/TriggerSave.h"
#include "data/zoom/ZMEncListFile.h"
#include "framework/Debug.h"
#include "framework/FileOps.h"
#include "framework/FolderTree.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "world/Game.h"
#include "world/maps/StackOrder.h"
#include "world/party/Party.h"
#include "world/saves/GameDat.h"

namespace {

// The steps of a save, each 1 or 0; the first failure ends the save.
int WriteSave(CGame& game) {
  const uint16_t mapID = game.curMap ? game.curMap->mapID : 0;
  if (game.saveVersion && !SaveSaveDirVersionFile(game.scenarioID, game.saveVersion.get()))
    return 0;
  if (game.activeChar) {
    // The character file tells the map and the cell the character stands on.
    game.activeChar->mapID = mapID;
    if (CCreatureObj* figure = game.activeChar->creature) {
      figure->x = int16_t(game.pcX);
      figure->y = int16_t(game.pcY);
      figure->facing = game.facing;
    }
  }
  if (!SaveGameDat(game)) return 0;
  if (!game.activeChar) {
    PrintLine("ERROR (SaveGame): No active character to save");
    return 0;
  }
  if (game.party) {
    if (!SaveParty(game, game.party)) return 0;
  } else {
    if (!SavePCToSaveDir(*game.activeChar, game.scenarioID)) return 0;
    if (game.PARTY) game.CleanUpPartyFiles();
  }
  // After the current map's trigger save: what is owed to other lists goes into theirs.
  return game.SaveMapFiles() && game.SavePendingTriggers();
}

}  // namespace

int CGame::SaveMapFiles() {
  const uint16_t mapID = curMap ? curMap->mapID : 0;
  if (saveMapGrid && !SaveMapChecked(curMap.get(), scenarioID)) return 0;
  if (!SaveMapData()) return 0;
  const uint16_t listNumber = curMapData ? curMapData->TRIGGERLIST : 0;
  if (!SaveTriggerList(scenarioID, listNumber, triggers.get(), qmap.get())) return 0;
  if (!SaveQMapStackOrder(*this)) return 0;
  return SaveZMEncList(scenarioID, mapID, zmEncList.get());
}

int CGame::WriteSaveInto(const char* folder) {
  const std::string current = MakeSaveDirPath(scenarioID);
  if (!AFileExists(current.c_str()) || !ACopyDir(current.c_str(), folder)) {
    PrintLine("ERROR (SaveGame): Could not copy %s to %s", current.c_str(), folder);
    return 0;
  }
  CSaveDirRedirect redirect(scenarioID, folder);
  return WriteSave(*this) && StampSaveChecks(folder, false, "SaveGame") ? 1 : 0;
}

int CGame::SaveGame() {
  DBGMessage("Saving map %d", curMap ? curMap->mapID : 0);
  const std::string current = MakeSaveDirPath(scenarioID);
  if (noGameLoaded) {
    PrintLine("ERROR (SaveGame): No game loaded to save; %s is as it was", current.c_str());
    return 0;
  }
  // The save is made whole in a copy of the current folder, which it replaces only then: a
  // failure or a kill half-way leaves the old save.
  const auto write = [this](const char* staging) { return WriteSaveInto(staging); };
  if (SwapInCurrentSave(scenarioID, "SaveGame", write, false)) return 1;
  PrintLine("ERROR (SaveGame): Save failed; %s is as it was", current.c_str());
  return 0;
}
