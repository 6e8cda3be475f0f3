#include "data/saves/SavePrompts.h"

#include <cctype>
#include <cstring>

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

// A name of a save of its own directly under save.
bool IsValidSaveName(const char* name) {
  if (std::strspn(name, ". ") == std::strlen(name)) return false;
  if (std::strpbrk(name, "\\/:") || std::strstr(name, "..")) return false;
  return !NamesEngineEntry(name);
}

int Cancelled(const char* text) {
  PrintLine("%s", text);
  return 0;
}

// The prompt ends by itself once its text is full: what is typed after, up to its Enter, is the
// rest of that name, not keys for what follows the prompt.
int TooLong() {
  PrintNewLine();
  PrintLine("Save name too long (at most %d characters), cancelled", kInputLimit - 1);
  for (int key = GetKey(); key && key != vk::Return; key = GetKey()) {
  }
  return 0;
}

// What a folder holds of a save. A grid is read only as part of a save, and every save the engine
// writes holds its character in pc.dat or party.dat: a folder without one is none to load.
struct HeldSaveFiles {
  bool any = false;
  bool character = false;
};

HeldSaveFiles ExamineSaveFiles(const char* folder) {
  HeldSaveFiles held;
  CDirIterator dir;
  if (!dir.Open(folder)) return held;
  while (dir.Next()) {
    SaveFile file;
    if (!ClassifySaveFileName(dir.Name(), &file) || file == SaveFile::kGrid ||
        file == SaveFile::kGridCheck)
      continue;
    held.any = true;
    if (file == SaveFile::kCharacter || file == SaveFile::kParty) held.character = true;
  }
  return held;
}

// Refused by what it holds before anything of it is copied or the running game is reset: no
// save at all, another scenario's save (every scenario of the folder shares the named saves),
// or no character.
int SaveToLoad(const char* folder, const std::string& shown, int scenario) {
  const HeldSaveFiles held = ExamineSaveFiles(folder);
  if (!held.any) {
    PrintLine("ERROR (PromptSetupLoad): Save %s holds no save file", shown.c_str());
    return 0;
  }
  if (!CheckSaveScenario(folder, shown.c_str(), scenario, "LoadNamedGame")) return 0;
  if (held.character) return 1;
  PrintLine("ERROR (PromptSetupLoad): Save %s holds no pc.dat and no party.dat", shown.c_str());
  return 0;
}

}  // namespace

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
      if (chosen) *chosen = *path;
      // What is no real folder is left for the load's own check to refuse unread.
      return !AIsRealFolder(path->c_str()) || SaveToLoad(path->c_str(), *path, scenario);
    }
  } else {
    combined += ".cf";
    if (!AFileExists(combined.c_str())) return Cancelled("Invalid save, cancelled");
  }
  if (chosen) *chosen = combined;
  // Unpacked beside the current save, it is loaded as a save folder: the current save stays
  // until the loaded one has been read.
  *path = MakeSaveDirPath(scenario) + kUnpackedSuffix;
  if (AFileExists(path->c_str()) && !ADeleteDir(path->c_str())) {
    PrintLine("ERROR (PromptSetupLoad): Could not delete %s", path->c_str());
    return 0;
  }
  if (AMakeDir(path->c_str()) && CFUncombineDirFiles(combined.c_str(), path->c_str(),
                                                     MaxSaveFileBytes, MaxSaveEntries(scenario))) {
    // No save is packed without files: one of none was cut short after its header.
    CDirIterator unpacked;
    if (unpacked.Open(path->c_str()) && unpacked.Next()) {
      if (SaveToLoad(path->c_str(), combined, scenario)) return 1;
      ADeleteDir(path->c_str());
      return 0;
    }
    PrintLine("ERROR (PromptSetupLoad): Combined file %s ends after its header", combined.c_str());
  }
  PrintLine("ERROR (PromptSetupLoad): Failed to uncombine %s to %s", combined.c_str(),
            path->c_str());
  ADeleteDir(path->c_str());
  return 0;
}
