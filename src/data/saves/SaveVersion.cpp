/*
 * Writes the version tag of a save folder, reads it back, and asks the player what to do when it
 * differs from the current one. Both folder forms of the writer only build a path and hand it to
 * SaveVersionFile. On the way back CheckSaveVersion gets the tag through LoadSaveVersion, whose
 * result says nothing: a version still null is the sign that none was found.
 */
#include "data/saves/SaveVersion.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "data/FileKeywords.h"
#include "framework/DataFileReader.h"
#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/ScenarioPaths.h"

namespace {

std::string VersionFilePath(const std::string& folder) {
  return JoinPath(folder, SaveFileName(SaveFile::kVersion));
}

// Shared by the reader and the keyword list; SaveVersionFile spells the keyword out itself, so a
// change has to be made in both places.
constexpr KeywordWord kVersionLine{"MAIN:", KeywordReads::kLine};

}  // namespace

int SaveVersionFile(const char* path, const char* version) {
  FilePtr file(AOpenFile(path, "w"));
  if (!file) {
    PrintLine("ERROR (SaveVersionFile): Could not open %s", path ? path : "");
    return 0;
  }
  std::fprintf(file.get(), "%s\n\n", kDataFileMagicLine);
  if (version) std::fprintf(file.get(), "MAIN: %s\n", version);
  return 1;
}

int SaveSaveDirVersionFile(int scenario, const char* version) {
  return SaveVersionFile(VersionFilePath(MakeSaveDirPath(scenario)).c_str(), version);
}

int SaveFolderVersionFile(const char* folder, const char* version) {
  return SaveVersionFile(VersionFilePath(folder ? folder : "").c_str(), version);
}

int LoadSaveVersion(const char* folder, HeapStringPtr* version) {
  CDataFileReader reader;
  if (!folder || !reader.Open(VersionFilePath(folder).c_str())) return 1;
  while (const char* token = reader.NextToken()) {
    if (std::strcmp(token, kVersionLine.keyword) == 0) {
      const char* word = reader.ReadWord();
      // The loop runs on after a match, so with "MAIN: 1" followed by "MAIN: 2" the 2 stays.
      if (word && version) version->reset(AllocString(word));
    }
    reader.SkipLine();
  }
  return 1;
}

int CheckSaveVersion(const char* folder, const char* current) {
  if (!folder || !current) return 1;
  HeapStringPtr version;
  LoadSaveVersion(folder, &version);
  // Compared as text, not as numbers: "1.0" and "1.00" differ. A save without a version gets the
  // warning too.
  if (version && std::strcmp(version.get(), current) == 0) return 1;
  PrintLine(
      "WARNING: This save is version %s but the current save version is %s.  This save may or "
      "may not function correctly in this version.  However, there is an option available to "
      "attempt to convert old saves to the current version (an advanced option in the main "
      "menu).",
      version ? version.get() : "[undefined]", current);
  PrintNoNewLine("Do you wish to cancel? ");
  return GetYesNo() ? 2 : 1;
}

std::vector<KeywordWord> SaveVersionFileKeywords() { return {kVersionLine}; }
