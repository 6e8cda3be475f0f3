#include "data/saves/SavePrompts.h"

#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

#include "data/saves/SaveChecks.h"
#include "data/saves/SaveFolders.h"
#include "data/saves/SaveScenario.h"
#include "framework/CombinedFile.h"
#include "framework/DirIterator.h"
#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/FolderTree.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/SaveFileNames.h"
#include "framework/ScenarioPaths.h"
#include "framework/TextOps.h"
#include "platform/KeyCodes.h"

namespace {

// The line editor unless INPUTMODE asks for plain input.
constexpr int kNameInputMode = kInputModeOvertype;

// Default<n>, Default<n>-conv, Buffer<g> and game.dat are the engine's: a named save there
// would be deleted, or written over, by the engine's own saving.
bool NamesEngineEntry(const char* name) {
  for (const char* prefix : {"Default", "Buffer"}) {
    const int length = int(std::strlen(prefix));
    if (EqualNoCase(name, prefix, length) && std::isdigit(uint8_t(name[length]))) return true;
  }
  return EqualNoCase(name, "game.dat", 0);
}

int Cancelled(const char* text) {
  PrintLine("%s", text);
  return 0;
}

// The prompt ends by itself once its text is full: what is typed after, up to its Enter, is the
// rest of that name, not keys for what follows the prompt.
int TooLong() {
  PrintNewLine();
  SaveNameTooLong(size_t(kInputLimit - 1));
  for (int key = GetKey(); key && key != vk::Return; key = GetKey()) {
  }
  return 0;
}

// What a folder holds of a save. A grid is read only as part of a save, and every save the engine
// writes holds its character in pc.dat or party.dat: a folder without one is none to load.
struct HeldSaveFiles {
  bool any = false;
  bool character = false;
  void Add(const char* name) {
    SaveFile file;
    if (!ClassifySaveFileName(name, &file) || file == SaveFile::kGrid ||
        file == SaveFile::kGridCheck)
      return;
    any = true;
    if (file == SaveFile::kCharacter || file == SaveFile::kParty) character = true;
  }
};

HeldSaveFiles ExamineSaveFiles(const char* folder) {
  HeldSaveFiles held;
  CDirIterator dir;
  if (dir.Open(folder))
    while (dir.Next()) held.Add(dir.Name());
  return held;
}

int HoldsNoSaveFile(const std::string& shown) {
  PrintLine("ERROR (PromptSetupLoad): Save %s holds no save file", shown.c_str());
  return 0;
}

int HoldsNoCharacter(const std::string& shown) {
  PrintLine("ERROR (PromptSetupLoad): Save %s holds no pc.dat and no party.dat", shown.c_str());
  return 0;
}

// Refused by what it holds before anything of it is copied or the running game is reset: no
// save at all, another scenario's save (every scenario of the folder shares the named saves),
// or no character.
int SaveToLoad(const char* folder, const std::string& shown, int scenario) {
  const HeldSaveFiles held = ExamineSaveFiles(folder);
  if (!held.any) return HoldsNoSaveFile(shown);
  if (!CheckSaveScenario(folder, shown.c_str(), scenario, "LoadNamedGame")) return 0;
  return held.character || HoldsNoCharacter(shown);
}

// A combined file's entries held to what a save of the scenario can be before any is written:
// as many files, each no larger than its name allows, at least one of them a save's file.
int PackedSaveFits(const std::string& combined, const std::string& folder, int scenario,
                   std::vector<CFEntry>* entries) {
  const auto bound = [scenario](std::string_view name) {
    return MaxScenarioSaveFileBytes(scenario, name);
  };
  if (!CFReadEntries(combined.c_str(), folder.c_str(), entries, bound, MaxSaveEntries(scenario)))
    return 0;
  // No save is packed without files: one of none was cut short after its header.
  if (entries->empty()) {
    PrintLine("ERROR (PromptSetupLoad): Combined file %s ends after its header", combined.c_str());
    return 0;
  }
  return 1;
}

int NotUncombined(const std::string& combined, const std::string& folder) {
  PrintLine("ERROR (PromptSetupLoad): Failed to uncombine %s to %s", combined.c_str(),
            folder.c_str());
  return 0;
}

// Of a name held by a folder save and a combined file, the combined file when it was written
// after the folder; the folder when both carry the same time.
bool CombinedSavedLast(const std::string& folder, const std::string& combined) {
  int64_t folderTime = 0, combinedTime = 0;
  return AGetModifiedTime(folder.c_str(), &folderTime) &&
         AGetModifiedTime(combined.c_str(), &combinedTime) && combinedTime > folderTime;
}

}  // namespace

bool IsValidSaveName(const char* name) {
  if (std::strspn(name, ". ") == std::strlen(name)) return false;
  if (std::strpbrk(name, "\\/:") || std::strstr(name, "..")) return false;
  return !NamesEngineEntry(name);
}

int SaveNameTooLong(size_t most) {
  PrintLine("Save name too long (at most %zu characters), cancelled", most);
  return 0;
}

int PromptSaveName(std::string* path, bool mustExist, HeapStringPtr* slot) {
  PrintNoNewLine("Please enter save name: ");
  char* typed = nullptr;
  if (!GetStringDefaultByMode(&typed, slot ? slot->get() : nullptr, kNameInputMode))
    return Cancelled("Cancelled");
  const std::string name = typed;
  if (name.size() >= size_t(kInputLimit)) return TooLong();
  if (!IsValidSaveName(name.c_str())) return Cancelled("Invalid save name, cancelled");
  if (slot && !UpdateHeapString(slot, name.c_str())) return 0;
  *path = JoinPath(GetSaveRootDir(), name);
  if (mustExist && !AFileExists(path->c_str())) return Cancelled("Invalid save, cancelled");
  return 1;
}

int PromptSetupLoad(std::string* path, HeapStringPtr* slot, int scenario, std::string* chosen) {
  if (!PromptSaveName(path, false, slot)) return 0;
  std::string combined = *path;
  if (AFileExists(path->c_str())) {
    const char* extension = GetFileExtension(path->c_str());
    if (!extension || std::strcmp(extension, "cf") != 0) {
      combined += ".cf";
      const bool both = AFileExists(combined.c_str());
      const bool folder = !both || !CombinedSavedLast(*path, combined);
      if (both) {
        const char* name = path->c_str() + std::strlen(GetSaveRootDir()) + 1;
        PrintLine("Save %s exists as a folder and as %s.cf: loading the one saved last, %s", name,
                  name, folder ? path->c_str() : combined.c_str());
      }
      if (folder) {
        if (chosen) *chosen = *path;
        // What is no real folder is left for the load's own check to refuse unread.
        return !AIsRealFolder(path->c_str()) || SaveToLoad(path->c_str(), *path, scenario);
      }
    }
  } else {
    combined += ".cf";
    if (!AFileExists(combined.c_str())) return Cancelled("Invalid save, cancelled");
  }
  if (chosen) *chosen = combined;
  // Unpacked beside the current save, it is loaded as a save folder: the current save stays
  // until the loaded one has been read.
  *path = MakeSaveDirPath(scenario) + kUnpackedSuffix;
  if (!ARemoveEntry(path->c_str())) {
    PrintLine("ERROR (PromptSetupLoad): Could not delete %s", path->c_str());
    return 0;
  }
  std::vector<CFEntry> entries;
  if (!PackedSaveFits(combined, *path, scenario, &entries)) return NotUncombined(combined, *path);
  HeldSaveFiles held;
  for (const CFEntry& entry : entries) held.Add(entry.name.c_str());
  if (!held.any) return HoldsNoSaveFile(combined);
  if (!held.character) return HoldsNoCharacter(combined);
  if (!CFExtractEntries(combined.c_str(), entries, path->c_str())) {
    NotUncombined(combined, *path);
    ADeleteDir(path->c_str());
    return 0;
  }
  if (CheckSaveScenario(path->c_str(), combined.c_str(), scenario, "LoadNamedGame")) return 1;
  ADeleteDir(path->c_str());
  return 0;
}
