#include "data/saves/SaveConv.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "data/maps/TriggerListRoom.h"
#include "data/saves/SaveChecks.h"
#include "data/saves/SaveFolders.h"
#include "data/saves/SaveVersion.h"
#include "data/saves/TrigSaveConv.h"
#include "data/saves/TriggerSave.h"
#include "framework/DirIterator.h"
#include "framework/FilePath.h"
#include "framework/FileOps.h"
#include "framework/FolderTree.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/SaveFileNames.h"
#include "framework/ScenarioPaths.h"

namespace {

// The version that saveconv.dat gives a save without version.
constexpr const char* kNoVersion = "0";

// Each TYPE TRIG block converts its trigger save, until a trigger save has another size than
// its block converts.
int ConvertBlocks(const CSaveConvList& list, const SaveConvFolders& folders) {
  for (int position = 1; position <= list.GetSize();) {
    const CSaveConvCommand* command = list.Get(position);
    if (!command || command->kind != kSaveConvType) {
      ++position;
      continue;
    }
    CLineScan text(command->text, CLineScan::kFormatted);
    std::string type;
    uint16_t listNumber = 0;
    if (!text.Word(&type) || type != "TRIG" || !text.Short(&listNumber)) return 0;
    ++position;
    const int result = ConvertTrigSave(list, folders, listNumber, &position);
    if (result != 1) return result;
  }
  return 1;
}

// A trigger save whose count is not the room of its list now would be refused at the next load
// and what it keeps lost at the save after: such a conversion does not fit the scenario.
int TriggerSavesFit(const SaveConvFolders& folders) {
  CDirIterator dir;
  if (!dir.Open(folders.destination)) return 1;
  while (const char* name = dir.NextFile()) {
    SaveFile file;
    uint32_t number = 0;
    int count = 0, room = 0;
    if (!ClassifySaveFileName(name, &file, &number) || file != SaveFile::kTriggers ||
        number > UINT16_MAX ||
        !ReadTriggerSaveCount(JoinPath(folders.destination, name), &count) ||
        !ReadTriggerListRoom(folders.scenario, uint16_t(number), &room) || count == room)
      continue;
    PrintLine("ERROR (ConvertSave): Save file %s converts to %d triggers; its list has room for %d",
              JoinPath(folders.shown ? folders.shown : folders.source, name).c_str(), count, room);
    return 0;
  }
  return 1;
}

}  // namespace

int ConvertSave(const CSaveConvList* list, const SaveConvFolders& folders, const char* version) {
  const char* source = folders.source;
  const char* destination = folders.destination;
  if (!list || !source || !destination || !version) {
    PrintLine("ERROR (ConvertSave): Missing param(s)");
    return 0;
  }
  if (!list->CountUsed()) {
    PrintLine("ERROR (ConvertSave): No commands defined");
    return 0;
  }
  // A damaged save must not come out of the conversion with checks that hold.
  if (!VerifySaveChecks(source, "ConvertSave")) return 0;
  // What an earlier conversion left there would win over the files of this save.
  if (!ARemoveEntry(destination)) {
    PrintLine("ERROR (ConvertSave): Could not delete %s", destination);
    return 0;
  }
  if (!AMakeDir(destination)) {
    PrintLine("ERROR (ConvertSave): Could not create destination directory %s", destination);
    return 0;
  }
  if (!ConvertBlocks(*list, folders)) return 0;
  if (!SaveFolderVersionFile(destination, version)) return 0;
  if (!CopyDirMissingFiles(source, destination)) {
    PrintLine("ERROR (ConvertSave): Could not copy %s to %s", source, destination);
    return 0;
  }
  if (!TriggerSavesFit(folders)) return 0;
  return StampSaveChecks(destination, true, "ConvertSave");
}

int CheckConvertSave(const char* folder, const char* current, int scenario, const char* shown) {
  if (!folder) {
    PrintLine("No save name specified so no conversion possible");
    return 2;
  }
  if (!current) {
    PrintLine("No current save version specified for scenario %d so no conversion necessary",
              scenario);
    return 3;
  }
  HeapStringPtr saved;
  LoadSaveVersion(folder, &saved);
  if (saved && std::strcmp(saved.get(), current) == 0) {
    PrintLine("Versions match so no conversion necessary");
    return 3;
  }
  std::unique_ptr<CSaveConvList> list =
      LoadSaveConvList(saved ? saved.get() : kNoVersion, scenario);
  if (!list) {
    PrintLine("Unabled to load conversion command list; conversion not possible");
    return 3;
  }
  PrintLine("Version of save (source): %s", saved ? saved.get() : "[undefined]");
  PrintLine("Current save version (target): %s", current);
  PrintLine("Save: %s", shown ? shown : folder);
  PrintNoNewLine("Do you wish to continue? ");
  if (!GetYesNo()) return 2;

  const std::string target = MakeSaveDirPath(scenario);
  const std::string converted = target + kConvertedSuffix;
  if (!ConvertSave(list.get(), {folder, converted.c_str(), scenario, shown}, current)) return 0;
  const std::string aside = target + kOldSuffix;
  if (!ReplaceFolder(target.c_str(), converted.c_str(), aside.c_str(), "CheckConvertSave"))
    return 0;
  PrintLine("Done");
  return 1;
}
