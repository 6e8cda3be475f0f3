// Loading a game: the current save folder read back, a named save copied into its place first,
// and the checks and conversion of a save's version.
#include <string>

#include "data/items/InvOrder.h"
#include "data/maps/MapGameData.h"
#include "data/saves/SaveChecks.h"
#include "data/saves/SaveConv.h"
#include "data/saves/SaveFolders.h"
#include "data/saves/SavePrompts.h"
#include "data/saves/SaveScenario.h"
#include "data/saves/SaveVersion.h"
#include "framework/FileOps.h"
#include "framework/FolderTree.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/ScenarioPaths.h"
#include "script/RunScript.h"
#include "world/Game.h"
#include "world/maps/MapBuffer.h"
#include "world/party/Party.h"
#include "world/saves/GameDat.h"
#include "world/saves/ScenarioFlags.h"
#include "world/saves/VisitedMaps.h"

namespace {

constexpr uint8_t kArrivalLoadedGame = 1;
constexpr uint8_t kNoFacing = 255;

// The party of the save, or the single character when there is none or it cannot be loaded;
// *read tells whether a character came from the save.
int LoadCharacters(CGame& game, bool* read) {
  FreeGameParty(game);
  if (game.PARTY) game.party = LoadParty(game);
  *read = true;
  if (GetPartyMemberSlot(game.party, game.activeChar.get())) return 1;
  // A party file that names no member gives a list without an active character: no party.
  FreeGameParty(game);
  return game.CreatePC(read);
}

// What the running game holds of the game it is leaving: its counters, buffered maps and party
// state.
void ResetRunningGame(CGame& game) {
  game.SetStepSoundByMode();
  game.exitMap = game.exitMap2 = game.exitMap3 = 0;
  game.foodRate = game.FOOD;
  game.foodTimer = 0;
  game.lightPoints = 0;
  game.lightBaseRate = 0;
  game.lightAmount = 1;
  game.lightRate = 0;
  game.poisonBaseRate = 0;
  game.poisonDamageMult = 1;
  game.poisonPCRate = 0;
  game.terrainDelay = 0;
  game.terrainEffect = 0;
  game.terrainPoints = game.terrainRatePoints = game.terrainTurnRate = 0;
  game.terrainBaseRate = game.terrainRate = game.terrainPRate = 0;
  game.delayTurns = 0;
  game.won = 0;
  game.lockedDraw = 0;
  if (game.userInvOrder) {
    game.userInvOrder.reset();
    game.loadFlags &= uint8_t(~kLoadFlagInvOrder);
  }
  if (game.memBufferedMaps) ReleaseMapBuffers(*game.memBufferedMaps);
  if (game.bufferDirMade) {
    DeleteBufferDir(game.bufferGroup);
    game.bufferDirMade = 0;
  }
  // Its group's buffers are gone: a map of the same group must make the folder again.
  game.bufferGroup = 0;
  game.zoomProvoked = 0;
  game.zmVehicle.reset();  // with its cargo
  if (game.party) {
    FreeGameParty(game);
    game.activeChar.reset();
  }
  game.splitSlot = 0;
  game.partyFlags &= uint8_t(~kPartyFormerMembers);
  game.noGameLoaded = 1;
}

int MissingSaveFile(const std::string& path) {
  PrintLine("ERROR (LoadCurrentGame): Save file %s is missing", path.c_str());
  return 0;
}

// A save writes save.dat, with its BORDERDIR: line, and the file of the map its character stands
// on, together; a new game's folder holds neither yet. One without the other, or save.dat
// without the line, was cut short.
int GameDatWhole(const CGame& game, int opened, bool borderDirRead) {
  const std::string mapPath = MakeSaveDirMapPath(game.scenarioID, game.activeChar->mapID);
  const bool mapSaved = AFileExists(mapPath.c_str());
  const std::string path = GameDatPath(game.scenarioID);
  if (!opened) return mapSaved ? MissingSaveFile(path) : 1;
  if (!mapSaved) return MissingSaveFile(mapPath);
  if (borderDirRead) return 1;
  PrintLine("ERROR (LoadCurrentGame): Save file %s is cut short", path.c_str());
  return 0;
}

// A map made smaller since the save can leave the party's saved cell off it.
int PartyCellOnMap(const CGame& game) {
  int width = 0, height = 0, cellSize = 0;
  if (game.curMap && game.curMap->grid) game.curMap->grid->GetDims(&width, &height, &cellSize);
  if (game.pcX >= 0 && game.pcY >= 0 && game.pcX < width && game.pcY < height) return 1;
  PrintLine("ERROR (LoadCurrentGame): The party's cell %d %d lies off map %d (%d x %d)", game.pcX,
            game.pcY, game.curMap ? game.curMap->mapID : 0, width, height);
  return 0;
}

// A trigger save of the map the save stands on that is cut short refuses the load; one that
// does not fit the map's list (the scenario changed it since) leaves the scenario's trigger
// state to play on.
int TriggerSaveWhole(const CGame& game) {
  if (!game.triggerSaveCutShort) return 1;
  const uint16_t listNumber = game.curMapData ? game.curMapData->TRIGGERLIST : 0;
  PrintLine("ERROR (LoadCurrentGame): Save file %s is cut short",
            MakeSaveDirTrigSavePath(game.scenarioID, listNumber).c_str());
  return 0;
}

// The folder a combined file was unpacked into for one load, once it is of no more use.
void DeleteUnpacked(const CGame& game, const char* folder, const char* operation) {
  const std::string unpacked = MakeSaveDirPath(game.scenarioID) + kUnpackedSuffix;
  if (folder && unpacked == folder && !ADeleteDir(folder))
    PrintLine("ERROR (%s): Could not delete %s", operation, folder);
}

// Every file of the save folder (null: the current save) checked before any of it is read, and
// the save one of this scenario's.
int SaveFilesHold(const CGame& game, const char* folder) {
  const std::string current = MakeSaveDirPath(game.scenarioID);
  const char* checked = folder ? folder : current.c_str();
  if (VerifySaveChecks(checked, "LoadCurrentGame") &&
      CheckSaveScenario(checked, checked, game.scenarioID,
                        folder ? "LoadNamedGame" : "LoadCurrentGame"))
    return 1;
  DeleteUnpacked(game, folder, "LoadCurrentGame");
  return 0;
}

}  // namespace

int LoadCurrentGame(CGame& game) {
  if (!SaveFilesHold(game, nullptr)) return 0;
  // What the game played so far owed its trigger lists, its own saves hold; a refused load
  // keeps it, as it keeps the rest of the running game.
  game.pendingTriggers.clear();
  ++game.gameLoads;
  game.noGameLoaded = 1;
  bool borderDirRead = false;
  // A missing save.dat leaves the fields as they were.
  const int opened = LoadGameDat(game, &borderDirRead);
  bool pcRead = false;
  if (!LoadCharacters(game, &pcRead)) return 0;
  // The character file of a save that was not read said why; the blank character put in its
  // place stands on no saved map.
  if (opened && !pcRead) return 0;
  if (!GameDatWhole(game, opened, borderDirRead)) return 0;
  if (const std::string lost = FindLostMapFile(game.scenarioID); !lost.empty())
    return MissingSaveFile(lost);
  GrowSavedFlags(game);
  game.securityCheckPending = 0;
  if (!game.LoadMap(game.activeChar->mapID) || !TriggerSaveWhole(game)) return 0;
  game.arrivalKind = kArrivalLoadedGame;
  if (!LoadGameDefaultsLastFile(game, nullptr))
    PrintLine("ERROR (LoadCurrentGame): Failed to load game defaults");
  if (game.userInvOrder && !CheckInvOrderList(game.userInvOrder.get(), game.itemDefs.get()))
    PrintLine("ERROR (LoadCurrentGame): CheckInvOrderList failed");
  if (const CCreatureObj* figure = game.activeChar->creature) {
    if (figure->x >= 0) game.pcX = figure->x;
    if (figure->y >= 0) game.pcY = figure->y;
    if (figure->facing != kNoFacing) game.facing = figure->facing;
  }
  if (!PartyCellOnMap(game) || !game.MoveDisplay(game.pcX, game.pcY)) return 0;
  game.noGameLoaded = 0;
  return 1;
}

int LoadNamedGame(CGame& game, const char* path) {
  // The copy is made beside the current save, which is deleted only once the copy has loaded.
  // A combined file's save, unpacked for this load alone, is moved instead.
  const std::string unpacked = MakeSaveDirPath(game.scenarioID) + kUnpackedSuffix;
  // Refused by the names of the save chosen, before anything is copied.
  if (!SaveFilesHold(game, path)) return 0;
  const auto copy = [&](const char* staging) {
    if (path && unpacked == path ? ARenameFile(path, staging)
                                 : AFileExists(path) && ACopyDir(path, staging))
      return 1;
    PrintLine("ERROR (LoadNamedGame): Could not copy directory %s to %s", path ? path : "",
              MakeSaveDirPath(game.scenarioID).c_str());
    return 0;
  };
  if (!SwapInCurrentSave(game.scenarioID, "LoadNamedGame", copy, true)) return 0;
  const int loaded = LoadCurrentGame(game);
  return SettleLoadedSave(game.scenarioID, loaded) && loaded;
}

int CGame::LoadGame(const char* path) {
  return path ? LoadNamedGame(*this, path) : LoadCurrentGame(*this);
}

int CGame::LoadGameAndPlay(const char* path) {
  if (!SaveFilesHold(*this, path)) return 0;
  ResetRunningGame(*this);
  if (!LoadGame(path)) {
    // What the reset left is no game to play on or to save over the current one.
    EndGame(0);
    return 0;
  }
  CCreatureObj* figure = activeChar->creature;
  if (figure) {
    figure->x = int16_t(pcX);
    figure->y = int16_t(pcY);
    figure->facing = facing;
  }
  if (WIND) windDir = curMapData->WIND;
  SetPlayUIMode();
  showParty = 1;
  inPlay = 1;
  cheatMode = 0;
  DisplaySideBar();
  if (!activeChar->spMax) ClearSBField(sbfield::SP);
  if (curMapData->STARTSCRIPT) RunScriptByID(*this, curMapData->STARTSCRIPT, stype::START);
  CheckRunTurnScript(*this);
  if (!RedrawAll()) return 0;
  if (figure) CheckTriggersUnder(figure);
  arrivalCheck = 0;
  if (dark) PrintLine("IT'S DARK!");
  if (!CheckPartyDeath()) ResumeTurn();
  return 1;
}

int CGame::PromptLoadGame() {
  std::string path;
  // A save refused for its files is as good as none: play goes on.
  if (PromptSetupLoad(&path, &loadName, scenarioID) != 1 || CheckSaveVersion(path.c_str()) != 1) {
    PromptCommand();
    return 1;
  }
  if (!LoadGameAndPlay(path.c_str())) return 0;
  if (!saveName) saveName.reset(AllocString(loadName.get()));
  return 1;
}

int CGame::ReloadCurrentGame() {
  if (CheckSaveVersion(nullptr) != 1) {
    PromptCommand();
    return 1;
  }
  return LoadGameAndPlay(nullptr);
}

int CGame::CheckSaveVersion(const char* folder) {
  // A damaged save is never offered for conversion.
  if (!SaveFilesHold(*this, folder)) return 0;
  const std::string current = MakeSaveDirPath(scenarioID);
  return ::CheckSaveVersion(folder ? folder : current.c_str(), saveVersion.get());
}

int CGame::ConvertOldSave(const char* folder, const char* shown) {
  const std::string current = MakeSaveDirPath(scenarioID);
  const int converted =
      CheckConvertSave(folder ? folder : current.c_str(), saveVersion.get(), scenarioID, shown);
  // Of no use once the save is converted or not.
  DeleteUnpacked(*this, folder, "ConvertOldSave");
  switch (converted) {
    case 1:
      PrintNoNewLine("Do you wish to load the game? ");
      if (!GetYesNo()) return 2;
      return LoadCurrentGame(*this) ? 1 : 0;
    case 0:
      return 0;
    default:  // nothing converted
      return 2;
  }
}
