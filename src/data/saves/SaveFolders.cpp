#include "data/saves/SaveFolders.h"

#include <vector>

#include "framework/CombinedFile.h"
#include "framework/DirIterator.h"
#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/FolderTree.h"
#include "framework/Print.h"
#include "framework/SaveFileNames.h"
#include "framework/ScenarioPaths.h"
#include "platform/Platform.h"

int VerifyCreateBaseDirs() {
  const char* root = GetSaveRootDir();
  if (!AFileExists(root)) AMakeDir(root);
  if (AFileExists(root)) return 1;
  PrintLine("ERROR (VerifyCreateBaseDirs): Could not create %s", root);
  return 0;
}

std::string MakeBufferDirPath(int group) {
  return std::string(GetSaveRootDir()) + "\\Buffer" + std::to_string(group);
}

int CreateBufferDir(int group) { return AMakeDir(MakeBufferDirPath(group).c_str()); }

int DeleteBufferDir(int group) {
  const std::string folder = MakeBufferDirPath(group);
  if (ARemoveEntry(folder.c_str())) return 1;
  PrintLine("ERROR (DeleteBufferDir): Could not delete %s", folder.c_str());
  return 0;
}

namespace {

int NotRenamed(const char* operation, const char* from, const char* to) {
  PrintLine("ERROR (%s): Could not rename %s to %s", operation, from, to);
  return 0;
}

// Also a file, a FIFO or a link standing at a working name: such a thing holds no save, and
// left there it would stop every save that needs the name.
int DeleteIfThere(const std::string& folder, const char* operation) {
  if (ARemoveEntry(folder.c_str())) return 1;
  PrintLine("ERROR (%s): Could not delete %s", operation, folder.c_str());
  return 0;
}

// Whether a working name holds a save that start-up may put in place: a real folder with a file
// of a save in it. Anything else there was never a save folder, and goes.
bool HoldsSave(const std::string& path) {
  CDirIterator dir;
  if (!AIsRealFolder(path.c_str()) || !dir.Open(path.c_str())) return false;
  SaveFile file;
  while (dir.Next())
    if (ClassifySaveFileName(dir.Name(), &file)) return true;
  return false;
}

// Puts replacement in the place of target, the old target at aside.
int SwapFolders(const char* target, const char* replacement, const char* aside,
                const char* operation, bool* hadTarget) {
  if (!DeleteIfThere(aside, operation)) return 0;
  // A link that leads nowhere stands in the way of the rename as well.
  *hadTarget = AEntryExists(target);
  if (*hadTarget && !ARenameFile(target, aside)) return NotRenamed(operation, target, aside);
  if (!ARenameFile(replacement, target)) {
    NotRenamed(operation, replacement, target);
    if (*hadTarget && !ARenameFile(aside, target)) NotRenamed(operation, aside, target);
    return 0;
  }
  ASyncPath(GetSaveRootDir());
  return 1;
}

// Renamed before it is deleted, so that a kill meanwhile leaves a folder start-up deletes,
// never one it would put back.
int DeleteOld(const std::string& current, const std::string& old, const char* operation) {
  const std::string gone = current + kOldSuffix;
  if (old != gone) {
    if (!DeleteIfThere(gone, operation)) return 0;
    if (AFileExists(old.c_str()) && !ARenameFile(old.c_str(), gone.c_str()))
      return NotRenamed(operation, old.c_str(), gone.c_str());
  }
  return DeleteIfThere(gone, operation);
}

// A named save's combined file written no further than beside its name, and whatever else
// stands at such a name but a real folder, which is a save of its own.
void DeleteUnfinishedCombinedSaves() {
  const std::string suffix = std::string(".cf") + kCombiningSuffix;
  std::vector<std::string> unfinished;
  CDirIterator dir;
  if (!dir.Open(GetSaveRootDir())) return;
  while (dir.Next()) {
    const std::string file = dir.Name();
    if (!dir.IsFolder() && file.size() > suffix.size() && file.ends_with(suffix))
      unfinished.push_back(file);
  }
  dir.Close();
  for (const std::string& file : unfinished)
    DeleteIfThere(JoinPath(GetSaveRootDir(), file), "SettleInterruptedSaves");
}

std::string NamedSaveStaging(int scenario, const std::string& name, const char* suffix) {
  return MakeSaveDirPath(scenario) + suffix + name;
}

// A swap of target stopped between its two renames is finished: the new folder at made was
// whole and flushed before the first, the old one is whole at aside. Then what is left at either
// name goes; both wait for the next start-up only when the save at aside cannot be put in place.
void SettleSwap(const std::string& target, const std::string& made, const std::string& aside) {
  if (!AFileExists(target.c_str()) && HoldsSave(aside)) {
    const std::string& whole = HoldsSave(made) ? made : aside;
    if (!ARenameFile(whole.c_str(), target.c_str())) {
      NotRenamed("SettleInterruptedSaves", whole.c_str(), target.c_str());
      return;
    }
  }
  for (const std::string* gone : {&made, &aside}) DeleteIfThere(*gone, "SettleInterruptedSaves");
}

void SettleNamedSave(int scenario, const std::string& name) {
  SettleSwap(JoinPath(GetSaveRootDir(), name),
             NamedSaveStaging(scenario, name, kNamedStagingSuffix),
             NamedSaveStaging(scenario, name, kNamedAsideSuffix));
}

// Every named folder save whose swap was interrupted, told by the names beside the current
// save. A staging folder whose name holds no save was never put in place: it goes too.
void SettleNamedFolderSaves(int scenario) {
  std::vector<std::string> names;
  CDirIterator dir;
  if (!dir.Open(GetSaveRootDir())) return;
  while (dir.Next()) {
    const std::string path = JoinPath(GetSaveRootDir(), dir.Name());
    for (const char* suffix : {kNamedStagingSuffix, kNamedAsideSuffix}) {
      const std::string start = NamedSaveStaging(scenario, "", suffix);
      if (path.size() > start.size() && path.starts_with(start))
        names.push_back(path.substr(start.size()));
    }
  }
  dir.Close();
  for (const std::string& name : names) SettleNamedSave(scenario, name);
}

}  // namespace

int ReplaceFolder(const char* target, const char* replacement, const char* aside,
                  const char* operation) {
  bool hadTarget = false;
  if (!SwapFolders(target, replacement, aside, operation, &hadTarget)) return 0;
  // The new folder is in place: an old one that stays behind is in the way of nothing.
  if (hadTarget) DeleteIfThere(aside, operation);
  return 1;
}

namespace {

// In one step where the system can: the old folder then stands at the staging name, to be
// deleted. Elsewhere the two renames of ReplaceFolder, which start-up can finish.
int PutStagedInPlace(const std::string& target, const std::string& staging,
                     const std::string& aside, const char* operation) {
  if (!AFileExists(target.c_str()) || !AExchangeFolders(staging.c_str(), target.c_str()))
    return ReplaceFolder(target.c_str(), staging.c_str(), aside.c_str(), operation);
  ASyncPath(GetSaveRootDir());
  DeleteIfThere(staging, operation);
  return 1;
}

}  // namespace

int ReplaceFolderStaged(const std::string& target, const std::string& staging,
                        const std::string& aside, const char* operation,
                        const std::function<int(const char* staging)>& fill) {
  if (!DeleteIfThere(staging, operation)) return 0;
  if (fill(staging.c_str()) && ASyncDir(staging.c_str()) &&
      PutStagedInPlace(target, staging, aside, operation))
    return 1;
  ADeleteDir(staging.c_str());
  return 0;
}

std::string NamedSaveStagingPath(int scenario, const std::string& name) {
  return NamedSaveStaging(scenario, name, kNamedStagingSuffix);
}

int ReplaceNamedSaveFolder(int scenario, const std::string& name, const char* operation,
                           const std::function<int(const char* staging)>& fill) {
  SettleNamedSave(scenario, name);
  return ReplaceFolderStaged(JoinPath(GetSaveRootDir(), name),
                             NamedSaveStaging(scenario, name, kNamedStagingSuffix),
                             NamedSaveStaging(scenario, name, kNamedAsideSuffix), operation, fill);
}

int SwapInCurrentSave(int scenario, const char* operation,
                      const std::function<int(const char* staging)>& fill, bool keepOld) {
  const std::string current = MakeSaveDirPath(scenario);
  const std::string staging = current + kMadeSuffix;
  const std::string aside = current + (keepOld ? kKeptSuffix : kOldSuffix);
  if (!DeleteIfThere(staging, operation)) return 0;
  bool hadTarget = false;
  if (!fill(staging.c_str()) || !ASyncDir(staging.c_str()) ||
      !SwapFolders(current.c_str(), staging.c_str(), aside.c_str(), operation, &hadTarget)) {
    ADeleteDir(staging.c_str());
    return 0;
  }
  if (!keepOld && hadTarget) DeleteOld(current, aside, operation);
  return 1;
}

int SettleLoadedSave(int scenario, int loaded) {
  const std::string current = MakeSaveDirPath(scenario);
  const std::string kept = current + kKeptSuffix;
  if (!AEntryExists(kept.c_str())) return 1;
  // Put back, it would take the place of the current save.
  if (!HoldsSave(kept)) return DeleteIfThere(kept, "SettleLoadedSave");
  if (loaded) return DeleteOld(current, kept, "SettleLoadedSave");
  if (!DeleteIfThere(current, "SettleLoadedSave")) return 0;
  if (!ARenameFile(kept.c_str(), current.c_str()))
    return NotRenamed("SettleLoadedSave", kept.c_str(), current.c_str());
  ASyncPath(GetSaveRootDir());
  return 1;
}

void SettleInterruptedSaves(int scenario) {
  const std::string current = MakeSaveDirPath(scenario);
  SettleLoadedSave(scenario, 0);
  // A folder being made for a save that never had a current one to swap with goes too.
  SettleSwap(current, current + kMadeSuffix, current + kOldSuffix);
  DeleteIfThere(current + kUnpackedSuffix, "SettleInterruptedSaves");
  DeleteIfThere(current + kConvertedSuffix, "SettleInterruptedSaves");
  DeleteUnfinishedCombinedSaves();
  SettleNamedFolderSaves(scenario);
}

int RemoveNamedSave(int scenario, const std::string& name, const char* operation) {
  const std::string path = JoinPath(GetSaveRootDir(), name);
  if (plat::GetEntryKind(path) == plat::EntryKind::kFile) {
    if (ARemoveFile(path.c_str())) return 1;
  } else if (AIsRealFolder(path.c_str())) {
    const std::string gone = NamedSaveStaging(scenario, name, kNamedStagingSuffix);
    if (DeleteIfThere(gone, operation) && ARenameFile(path.c_str(), gone.c_str())) {
      ASyncPath(GetSaveRootDir());
      DeleteIfThere(gone, operation);
      return 1;
    }
  } else {
    return 1;
  }
  PrintLine("ERROR (%s): Could not delete %s", operation, path.c_str());
  return 0;
}
