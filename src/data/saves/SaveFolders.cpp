#include "data/saves/SaveFolders.h"

#include "framework/FileOps.h"
#include "framework/FolderTree.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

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
  if (!AFileExists(folder.c_str()) || ADeleteDir(folder.c_str())) return 1;
  PrintLine("ERROR (DeleteBufferDir): Could not delete %s", folder.c_str());
  return 0;
}

namespace {

int NotRenamed(const char* operation, const char* from, const char* to) {
  PrintLine("ERROR (%s): Could not rename %s to %s", operation, from, to);
  return 0;
}

}  // namespace

int ReplaceFolder(const char* target, const char* replacement, const char* aside,
                  const char* operation) {
  if (AFileExists(aside) && !ADeleteDir(aside)) {
    PrintLine("ERROR (%s): Could not delete %s", operation, aside);
    return 0;
  }
  const bool hadTarget = AFileExists(target);
  if (hadTarget && !ARenameFile(target, aside)) return NotRenamed(operation, target, aside);
  if (!ARenameFile(replacement, target)) {
    NotRenamed(operation, replacement, target);
    if (hadTarget && !ARenameFile(aside, target)) NotRenamed(operation, aside, target);
    return 0;
  }
  // The new folder is in place: an old one that stays behind is in the way of nothing.
  if (hadTarget && !ADeleteDir(aside))
    PrintLine("ERROR (%s): Could not delete %s", operation, aside);
  return 1;
}

int ReplaceFolderStaged(const std::string& target, const std::string& staging,
                        const std::string& aside, const char* operation,
                        const std::function<int(const char* staging)>& fill) {
  if (AFileExists(staging.c_str()) && !ADeleteDir(staging.c_str())) {
    PrintLine("ERROR (%s): Could not delete %s", operation, staging.c_str());
    return 0;
  }
  if (fill(staging.c_str()) &&
      ReplaceFolder(target.c_str(), staging.c_str(), aside.c_str(), operation))
    return 1;
  ADeleteDir(staging.c_str());
  return 0;
}
