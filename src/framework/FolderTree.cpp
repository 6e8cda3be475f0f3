#include "framework/FolderTree.h"

#include <string>

#include "framework/DirIterator.h"
#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/System.h"
#include "platform/Platform.h"

namespace {

// A link in the target is replaced, not written through; false when it stays.
bool DropLink(const std::string& path) {
  return plat::GetEntryKind(path) != plat::EntryKind::kLink || plat::RemoveFile(path);
}

// Removes a file, or a link without touching what it points to.
int RemoveEntry(const std::string& path) {
  if (ARemoveFile(path.c_str())) return 1;
  SetLastErrorText("ERROR (ADeleteDir): \"remove\" system function failed");
  return 0;
}

// A regular file, or a link to one within the folder listed: a save without checks is read
// through such a link, so its copy holds the file.
bool CopiedAsFile(const CDirIterator& dir) {
  bool inside = false;
  return dir.IsFile() ||
         (dir.LinkTargetKind(&inside, nullptr) == plat::EntryKind::kFile && inside);
}

}  // namespace

int ACopyDir(const char* source, const char* target) {
  if (IsEmptyPath(source) || IsEmptyPath(target)) return 0;
  AMakeDir(target);
  CDirIterator dir;
  if (!dir.Open(source)) return 1;
  int result = 1;
  while (dir.Next()) {
    const bool file = CopiedAsFile(dir);
    if (!dir.IsFolder() && !file) continue;  // other links and special files stay behind
    std::string from = JoinPath(source, dir.Name());
    std::string to = JoinPath(target, dir.Name());
    if (!DropLink(to) || (file && !ACopyFile(from.c_str(), to.c_str()))) {
      char error[256];
      GetSystemErrorText(error, sizeof error);
      SetLastErrorText("ERROR (ACopyDir): CopyFile system function failed: %s", error);
      result = 0;
    } else if (dir.IsFolder() && !ACopyDir(from.c_str(), to.c_str())) {
      result = 0;
    }
  }
  return result;
}

int ADeleteDir(const char* folder) {
  if (IsEmptyPath(folder)) return 0;
  if (plat::GetEntryKind(folder) == plat::EntryKind::kLink) return RemoveEntry(folder);
  int result = 1;
  CDirIterator dir;
  if (dir.Open(folder)) {
    while (dir.Next()) {
      std::string path = JoinPath(folder, dir.Name());
      if (!(dir.IsFolder() ? ADeleteDir(path.c_str()) : RemoveEntry(path))) result = 0;
    }
  }
  if (!plat::RemoveFolder(folder)) {
    SetLastErrorText("ERROR (ADeleteDir): _rmdir system function failed");
    return 0;
  }
  return result;
}

int ARemoveEntry(const char* path) {
  if (!AEntryExists(path)) return 1;
  return AIsRealFolder(path) ? ADeleteDir(path) : ARemoveFile(path);
}

int ASyncDir(const char* folder) {
  CDirIterator dir;
  if (IsEmptyPath(folder) || !dir.Open(folder)) return 0;
  int result = 1;
  while (dir.Next()) {
    const std::string path = JoinPath(folder, dir.Name());
    if (dir.IsFolder() ? !ASyncDir(path.c_str()) : dir.IsFile() && !ASyncPath(path.c_str()))
      result = 0;
  }
  return ASyncPath(folder) ? result : 0;
}

int CopyDirMissingFiles(const char* folderA, const char* folderB) {
  if (IsEmptyPath(folderB) || !plat::IsFolder(folderB)) return 0;
  CDirIterator dir;
  if (!dir.Open(folderA)) return 0;
  while (dir.Next()) {
    if (!CopiedAsFile(dir)) continue;
    std::string to = JoinPath(folderB, dir.Name());
    if (AFileExists(to.c_str())) continue;
    if (!ACopyFile(JoinPath(folderA, dir.Name()).c_str(), to.c_str())) return 0;
  }
  return 1;
}
