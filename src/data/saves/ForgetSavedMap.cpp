/*
 * Removes one map's files from a copy of the current save and has SwapInCurrentSave put that copy
 * in place. Within the copy the order is fixed: redirect the save paths, note whether the map was
 * held, delete, reload, then stamp the checks over what reload wrote.
 */
#include "data/saves/ForgetSavedMap.h"

#include <string>
#include <vector>

#include "data/saves/SaveChecks.h"
#include "data/saves/SaveFolders.h"
#include "framework/FileOps.h"
#include "framework/FolderTree.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

constexpr const char* kOperation = "ForgetSavedMap";

// The map's files in the current save folder, its data file last.
std::vector<std::string> SavedMapFiles(int scenario, uint16_t mapID, uint16_t triggerList) {
  const std::string grid = GetSaveMapPath(scenario, mapID);
  std::vector<std::string> files = {grid, GridCheckPath(grid)};
  if (triggerList) files.push_back(MakeSaveDirTrigSavePath(scenario, triggerList));
  files.push_back(MakeSaveDirQMStackPath(scenario, mapID));
  files.push_back(MakeSaveDirMapPath(scenario, mapID));
  return files;
}

}  // namespace

int ForgetSavedMap(int scenario, uint16_t mapID, uint16_t triggerList,
                   const std::function<int(bool held)>& reload) {
  const std::string current = MakeSaveDirPath(scenario);
  if (!AFileExists(current.c_str())) return reload(false);
  const auto forget = [&](const char* staging) {
    if (!ACopyDir(current.c_str(), staging)) {
      PrintLine("ERROR (%s): Could not copy %s to %s", kOperation, current.c_str(), staging);
      return 0;
    }
    // Must come before any save path is built below; without it the deletions would hit the
    // current save itself.
    CSaveDirRedirect redirect(scenario, staging);
    // Asked before the loop, which deletes this very file.
    const bool held = AFileExists(MakeSaveDirMapPath(scenario, mapID).c_str());
    for (const std::string& file : SavedMapFiles(scenario, mapID, triggerList)) {
      // A file that is not there counts as forgotten; only a failed deletion gives up the change.
      if (!AFileExists(file.c_str()) || ARemoveFile(file.c_str())) continue;
      PrintLine("ERROR (%s): Could not delete %s", kOperation, file.c_str());
      return 0;
    }
    // What the save's checks tell of its files stays true of what it holds now.
    return reload(held) && StampSaveChecks(staging, false, kOperation) ? 1 : 0;
  };
  return SwapInCurrentSave(scenario, kOperation, forget, false);
}
