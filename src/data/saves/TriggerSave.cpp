#include "data/saves/TriggerSave.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/FileOps.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

// The trigger cells of a save, all read and checked before the grid's own are cleared.
struct SavedCell {
  int x = 0;
  int y = 0;
  uint16_t id = 0;
};

int Failed() {
  PrintLine("ERROR (LoadSavedTriggerList): Trigger load of save file failed");
  return 0;
}

bool IsToken(const char* token, const char* word) { return std::strcmp(token, word) == 0; }

// Applies the T: and REMOVE lines up to POSITIONS:; false at the first that does not match the
// list, which keeps the flags given before it.
bool ApplySavedTriggers(CDataFileReader& reader, CTriggerList& list) {
  CTrigger* last = nullptr;
  while (const char* token = reader.NextToken()) {
    if (IsToken(token, "T:")) {
      CLineScan line = CLineScan::FromFile(reader.GetFile());
      int slot = 0;
      uint16_t id = 0, done = 0;
      if (!line.Int(&slot) || !line.Short(&id) || !line.Short(&done)) return false;
      // The slot is checked before it reaches the list.
      if (slot < 0 || slot >= list.GetCapacity() || !list.GetAt(slot) || list.GetIDAt(slot) != id)
        return false;
      last = list.GetAt(slot);
      if (done) last->flags |= kTriggerDone;
    } else if (IsToken(token, "REMOVE")) {
      if (!last) return false;
      last->flags |= kTriggerRemove;
    } else if (IsToken(token, "POSITIONS:")) {
      CLineScan line = CLineScan::FromFile(reader.GetFile());
      int width = 0, height = 0;
      if (!line.Int(&width) || !line.Int(&height)) return false;
      reader.SkipLine();
      return true;
    }
    reader.SkipLine();
  }
  return false;
}

// The P: lines to the end of the file; false at the first that the grid would refuse.
bool ReadSavedCells(CDataFileReader& reader, const CQMap& qmap, std::vector<SavedCell>* cells) {
  while (const char* token = reader.NextToken()) {
    if (IsToken(token, "P:")) {
      CLineScan line = CLineScan::FromFile(reader.GetFile());
      SavedCell cell;
      if (!line.Int(&cell.x) || !line.Int(&cell.y) || !line.Short(&cell.id)) return false;
      if (!qmap.Contains(cell.x, cell.y)) return false;
      cells->push_back(cell);
    }
    reader.SkipLine();
  }
  return true;
}

}  // namespace

int SaveTriggerList(int scenario, uint16_t listNumber, const CTriggerList* list,
                    const CQMap* qmap) {
  if (!listNumber) return 1;
  if (!list || !qmap) return 0;
  const std::string path = MakeSaveDirTrigSavePath(scenario, listNumber);
  FilePtr file(AOpenFile(path.c_str(), "w"));
  if (!file) {
    PrintLine("ERROR (SaveTriggerList): Could not open file: %s", path.c_str());
    return 0;
  }
  FILE* out = file.get();
  std::fprintf(out, "%s\n\nTRIGGERS: %d\n", kDataFileMagicLine, list->GetCapacity());
  for (int slot = 0; slot < list->GetCapacity(); ++slot) {
    const CTrigger* trigger = list->GetAt(slot);
    if (!trigger) continue;
    std::fprintf(out, "T: %d %d %d\n", slot, list->GetIDAt(slot),
                 (trigger->flags & kTriggerDone) ? 1 : 0);
    if (trigger->flags & kTriggerRemove) std::fprintf(out, "REMOVE\n");
  }
  int16_t width = 0, height = 0;
  qmap->GetSize(&width, &height);
  std::fprintf(out, "\nPOSITIONS: %d %d\n", width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (const uint16_t id = qmap->GetTriggerIDUnchecked(x, y))
        std::fprintf(out, "P: %d %d %d\n", x, y, id);
    }
  }
  return 1;
}

int LoadSavedTriggerList(int scenario, uint16_t listNumber, CTriggerList* list, CQMap* qmap) {
  if (!listNumber) return 1;
  if (!list || !qmap) return Failed();
  const std::string path = MakeSaveDirTrigSavePath(scenario, listNumber);
  CDataFileReader reader;
  if (!reader.Open(path.c_str())) {
    DBGMessage("Could not open %s", path.c_str());
    return 1;
  }
  int saved = 0;
  if (!reader.FindKeyword("TRIGGERS:") || !CLineScan::FromFile(reader.GetFile()).Int(&saved))
    return Failed();
  if (saved != list->GetCapacity()) {
    PrintLine("ERROR (LoadSavedTriggerList): Size %d of saved list mismatch, %d expected", saved,
              list->GetCapacity());
    return Failed();
  }
  reader.SkipLine();
  std::vector<SavedCell> cells;
  if (!ApplySavedTriggers(reader, *list) || !ReadSavedCells(reader, *qmap, &cells)) return Failed();
  qmap->ClearTriggerIDs();
  for (const SavedCell& cell : cells) {
    if (!qmap->SetTriggerID(cell.id, cell.x, cell.y, -1, -1)) return Failed();  // out of memory
  }
  return 1;
}
