// Loading a game: the current save folder read back, a named save copied into its place first,
// and the checks and conversion of a save's version.
#include <string>

#include "data/InvOrder.h"
#include "data/SaveConv.h"
#include "data/SaveFolders.h"
#include "data/SaveVersion.h"
#include "framework/FileOps.h"
#include "framework/FolderTree.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/ScenarioPaths.h"
#include "world/Game.h"
#include "world/GameDat.h"

namespace {

constexpr uint8_t kArrivalLoadedGame = 1;
constexpr uint8_t kNoFacing = 255;

// The party of the save, or the single character when there is none or it cannot be loaded.
int LoadCharacters(CGame& game) {
  if (game.PARTY) game.party = LoadParty(game);
  if (game.party && game.activeChar) return 1;
  // A party file that names no member gives a list without an active character: no party.
  delete game.party;
  game.party = nullptr;
  return game.CreatePC();
}

}  // namespace

int LoadCurrentGame(CGame& game) {
  LoadGameDat(game);  // a missing save.dat leaves the fields as they were
  if (!LoadCharacters(game)) return 0;
  game.securityCheckPending = 0;
  if (!game.LoadMap(game.activeChar->mapID)) return 0;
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
  return game.MoveDisplay(game.pcX, game.pcY) ? 1 : 0;
}

int LoadNamedGame(CGame& game, const char* path) {
  // The copy is made beside the current save, which it replaces only once it is whole.
  const std::string current = MakeSaveDirPath(game.scenarioID);
  const std::string staging = current + ".load";
  if (AFileExists(staging.c_str()) && !ADeleteDir(staging.c_str())) {
    PrintLine("ERROR (LoadNamedGame): Could not delete %s", staging.c_str());
    return 0;
  }
  if (!AFileExists(path) || !ACopyDir(path, staging.c_str())) {
    PrintLine("ERROR (LoadNamedGame): Could not copy directory %s to %s", path ? path : "",
              current.c_str());
    ADeleteDir(staging.c_str());
    return 0;
  }
  const std::string aside = current + ".tmp";
  if (!ReplaceFolder(current.c_str(), staging.c_str(), aside.c_str(), "LoadNamedGame")) {
    ADeleteDir(staging.c_str());
    return 0;
  }
  return LoadCurrentGame(game);
}

int CGame::LoadGame(const char* path) {
  return path ? LoadNamedGame(*this, path) : LoadCurrentGame(*this);
}

int CGame::CheckSaveVersion(const char* folder) {
  const std::string current = MakeSaveDirPath(scenarioID);
  return ::CheckSaveVersion(folder ? folder : current.c_str(), saveVersion.get());
}

int CGame::ConvertOldSave(const char* folder) {
  const std::string current = MakeSaveDirPath(scenarioID);
  switch (CheckConvertSave(folder ? folder : current.c_str(), saveVersion.get(), scenarioID)) {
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
