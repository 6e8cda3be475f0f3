// Saving asked for by the player: on quitting, into the current save folder, and under a name,
// as a copy of that folder or one combined file; and the names the save and load prompts offer.
#include <algorithm>
#include <cstring>
#include <string>

#include "data/maps/MapGameData.h"
#include "data/saves/SaveFolders.h"
#include "data/saves/SavePrompts.h"
#include "framework/CombinedFile.h"
#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/FolderTree.h"
#include "framework/HeapString.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/ScenarioPaths.h"
#include "world/Game.h"

namespace {

// Ends the save command at the prompt with its result.
int Prompted(CGame& game, int result) {
  game.PromptCommand();
  return result;
}

int Refused(CGame& game, const char* text) {
  PrintLine("%s", text);
  return Prompted(game, 2);
}

// The prompt gives a name directly under the save folder.
std::string NameOf(const std::string& path) {
  return path.substr(std::strlen(GetSaveRootDir()) + 1);
}

// The current save copied beside the named one, which it replaces only once the copy is whole.
int CopyToNamedSave(const CGame& game, const std::string& current, const std::string& path) {
  const auto copy = [&](const char* staging) {
    if (ACopyDir(current.c_str(), staging)) return 1;
    PrintLine("ERROR (SaveNamedGame): Could not copy directory %s to %s", current.c_str(),
              path.c_str());
    return 0;
  };
  return ReplaceNamedSaveFolder(game.scenarioID, NameOf(path), "SaveNamedGame", copy);
}

int NotSaved() {
  PrintLine("ERROR (SaveNamedGame): Could not save game");
  return 0;
}

int Combined(const std::string& folder, const std::string& path) {
  if (CFCombineDirFiles(folder.c_str(), path.c_str())) return 1;
  PrintLine("ERROR (SaveNamedGame): Failed to combine %s to %s", folder.c_str(), path.c_str());
  return 0;
}

// The game saved into the current save, which is then copied or packed under the name.
int SaveThroughCurrent(CGame& game, const std::string& path) {
  if (!game.SaveGame()) return NotSaved();
  const std::string current = MakeSaveDirPath(game.scenarioID);
  return game.CFSAVE ? Combined(current, path) : CopyToNamedSave(game, current, path);
}

// The save made at the named save's staging path and put in its place, or packed from there: the
// current save is not touched.
int SaveBesideCurrent(CGame& game, const std::string& path) {
  const auto write = [&](const char* staging) {
    return game.WriteSaveInto(staging) ? 1 : NotSaved();
  };
  const std::string name = NameOf(path);
  if (!game.CFSAVE) return ReplaceNamedSaveFolder(game.scenarioID, name, "SaveNamedGame", write);
  const std::string staging = NamedSaveStagingPath(game.scenarioID, name);
  if (AFileExists(staging.c_str()) && !ADeleteDir(staging.c_str())) {
    PrintLine("ERROR (SaveNamedGame): Could not delete %s", staging.c_str());
    return 0;
  }
  const int saved = write(staging.c_str()) && Combined(staging, path);
  ADeleteDir(staging.c_str());
  return saved;
}

}  // namespace

int SaveNamedGame(CGame& game, bool keepCurrent) {
  if (game.noGameLoaded) return Refused(game, "NO GAME LOADED!");
  if (game.curMapData && !game.curMapData->SAVE) return Refused(game, "NOT HERE!");
  if (game.splitSlot) return Refused(game, "NOT WHEN PARTY SPLIT!");
  if (game.attackClosest && game.IsDangerNearby(0) == 1)
    return Refused(game, "NOT WHEN DANGER NEARBY!");
  std::string path;
  if (!PromptSaveName(&path, false, &game.saveName)) return Prompted(game, 2);
  const size_t root = std::strlen(GetSaveRootDir()) + 1, typed = path.size() - root;
  // The two saves a load finds by the name, the folder save\<name> and the combined file
  // save\<name>.cf: one is written, the other goes once that one is whole.
  std::string folder = path, combined = path + ".cf";
  if (game.CFSAVE) {
    const char* extension = GetFileExtension(path.c_str());
    if (extension && std::strcmp(extension, "cf") == 0) {
      combined = path;
      folder = path.substr(0, path.size() - std::strlen(".cf"));
    }
    path = combined;
  }
  // A combined file is written beside its name first; a folder save needs the longer names of
  // its staging folders.
  size_t longest =
      game.CFSAVE ? kMaxFileNameBytes - std::strlen(kCombiningSuffix) - (path.size() - root - typed)
                  : kMaxSaveNameLength;
  // A save beside the current one is packed from a staging folder of its name.
  if (keepCurrent) longest = std::min(longest, kMaxSaveNameLength);
  if (typed > longest) {
    SaveNameTooLong(longest);
    return Prompted(game, 2);
  }
  // The other kind only where a save can be: ".cf" typed alone would name save itself.
  const std::string& other = game.CFSAVE ? folder : combined;
  const bool otherKind = IsValidSaveName(other.substr(root).c_str());
  if (AFileExists(path.c_str()) || (otherKind && AFileExists(other.c_str()))) {
    PrintNoNewLine("Save exists, overwrite? ");
    if (!GetYesNo()) return Prompted(game, 2);
  }
  if (!(keepCurrent ? SaveBesideCurrent(game, path) : SaveThroughCurrent(game, path)))
    return Prompted(game, 0);
  // The save of the other kind would be loaded in place of the new one.
  if (otherKind) RemoveNamedSave(game.scenarioID, other.substr(root), "SaveNamedGame");
  if (!game.loadName) game.loadName.reset(AllocString(game.saveName.get()));
  return Prompted(game, 1);
}

int CGame::PromptSaveGame() {
  if (noGameLoaded) {
    PrintLine("SAVE: NO GAME LOADED!");
    return 1;
  }
  if (curMapData && !curMapData->SAVE) {
    if (VERBOSITY == 1)
      PrintLine("SAVE: ONLY OUTDOORS!");
    else if (VERBOSITY >= 2)
      PrintLine("SAVE: NOT HERE!");
    return 1;
  }
  if (splitSlot) {
    PrintLine("SAVE: NOT WHEN PARTY SPLIT!");
    return 1;
  }
  if (attackClosest && IsDangerNearby(0) == 1) {
    PrintLine("SAVE: NOT WHEN DANGER NEARBY!");
    return 1;
  }
  PrintNoNewLine("Do you wish to save the game? ");
  if (!GetYesNo()) return 1;
  return SaveGame() ? 1 : 0;
}

void CGame::SetMapSaveAllowed(uint8_t allowed) {
  if (curMapData) curMapData->SAVE = allowed;
}

int CGame::SetLoadName(const char* name) { return UpdateHeapString(&loadName, name); }

int CGame::SetSaveName(const char* name) { return UpdateHeapString(&saveName, name); }

int CGame::GetSaveName(HeapStringPtr* slot) const {
  return slot ? UpdateHeapString(slot, saveName.get()) : 0;
}
