#include "data/saves/TriggerSave.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/FileKeywords.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/FileOps.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

// A trigger save as read, before any of it meets the list: the count, the T: lines in file
// order, and the trigger cells.
struct SavedTrigger {
  int slot = 0;
  uint16_t id = 0;
  uint16_t done = 0;
  bool remove = false;
};

struct SavedCell {
  int x = 0;
  int y = 0;
  uint16_t id = 0;
};

struct SavedState {
  bool counted = false;
  int count = 0;
  // A REMOVE line before any T: line, which no list can take.
  bool strayRemove = false;
  std::vector<SavedTrigger> triggers;
  std::vector<SavedCell> cells;
  // The file or one of its lines ends before what a save always writes.
  bool cutShort = false;
};

int Failed() {
  PrintLine("ERROR (LoadSavedTriggerList): Trigger load of save file failed");
  return 0;
}

bool IsToken(const char* token, const char* word) { return std::strcmp(token, word) == 0; }

constexpr KeywordWord kCountLine{"TRIGGERS:", KeywordReads::kLine};
constexpr KeywordWord kTriggerLine{"T:", KeywordReads::kLine};
constexpr KeywordWord kRemoveLine{"REMOVE", KeywordReads::kNothing};
constexpr KeywordWord kPositionsLine{"POSITIONS:", KeywordReads::kLine};
constexpr KeywordWord kPositionLine{"P:", KeywordReads::kLine};

// The T: and REMOVE lines up to POSITIONS:, then the P: lines to the end of the file.
SavedState ReadSavedState(CDataFileReader& reader) {
  SavedState state;
  if (!reader.FindKeyword(kCountLine.keyword) ||
      !CLineScan::FromFile(reader.GetFile()).Int(&state.count)) {
    state.cutShort = true;
    return state;
  }
  state.counted = true;
  reader.SkipLine();
  bool positions = false;
  while (const char* token = reader.NextToken()) {
    CLineScan line = CLineScan::FromFile(reader.GetFile());
    if (!positions && IsToken(token, kTriggerLine.keyword)) {
      SavedTrigger trigger;
      if (!line.Int(&trigger.slot) || !line.Short(&trigger.id) || !line.Short(&trigger.done))
        state.cutShort = true;
      else
        state.triggers.push_back(trigger);
    } else if (!positions && IsToken(token, kRemoveLine.keyword)) {
      if (state.triggers.empty())
        state.strayRemove = true;
      else
        state.triggers.back().remove = true;
    } else if (!positions && IsToken(token, kPositionsLine.keyword)) {
      int width = 0, height = 0;
      positions = line.Int(&width) && line.Int(&height);
      if (!positions) break;
    } else if (positions && IsToken(token, kPositionLine.keyword)) {
      SavedCell cell;
      if (!line.Int(&cell.x) || !line.Int(&cell.y) || !line.Short(&cell.id))
        state.cutShort = true;
      else
        state.cells.push_back(cell);
    }
    if (state.cutShort) return state;
    reader.SkipLine();
  }
  state.cutShort = !positions;
  return state;
}

// Gives the list the saved flags up to the first trigger it does not hold at that slot; false
// there, keeping the flags given before it.
bool ApplySavedTriggers(const SavedState& state, CTriggerList& list) {
  if (state.strayRemove) return false;
  for (const SavedTrigger& saved : state.triggers) {
    // The slot is checked before it reaches the list.
    if (saved.slot < 0 || saved.slot >= list.GetCapacity() || !list.GetAt(saved.slot) ||
        list.GetIDAt(saved.slot) != saved.id)
      return false;
    CTrigger* trigger = list.GetAt(saved.slot);
    if (saved.done) trigger->flags |= kTriggerDone;
    if (saved.remove) trigger->flags |= kTriggerRemove;
  }
  return true;
}

}  // namespace

int SaveTriggerList(int scenario, uint16_t listNumber, const CTriggerList* list,
                    const CQMap* qmap) {
  // A map whose list did not load has no trigger state to keep.
  if (!listNumber || !list) return 1;
  if (!qmap) return 0;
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

int LoadSavedTriggerList(int scenario, uint16_t listNumber, CTriggerList* list, CQMap* qmap,
                         bool* cutShort) {
  if (cutShort) *cutShort = false;
  if (!listNumber) return 1;
  if (!list || !qmap) return Failed();
  const std::string path = MakeSaveDirTrigSavePath(scenario, listNumber);
  CDataFileReader reader;
  if (!reader.Open(path.c_str())) {
    DBGMessage("Could not open %s", path.c_str());
    return 1;
  }
  const SavedState state = ReadSavedState(reader);
  if (cutShort) *cutShort = state.cutShort;
  if (!state.counted) return Failed();
  if (state.count != list->GetCapacity()) {
    PrintLine("ERROR (LoadSavedTriggerList): Size %d of saved list mismatch, %d expected",
              state.count, list->GetCapacity());
    return Failed();
  }
  if (!ApplySavedTriggers(state, *list) || state.cutShort) return Failed();
  for (const SavedCell& cell : state.cells) {
    if (!qmap->Contains(cell.x, cell.y)) return Failed();
  }
  qmap->ClearTriggerIDs();
  for (const SavedCell& cell : state.cells) {
    if (!qmap->SetTriggerID(cell.id, cell.x, cell.y, -1, -1)) return Failed();  // out of memory
  }
  return 1;
}

bool ReadTriggerSaveCount(const std::string& path, int* count) {
  CDataFileReader reader;
  return reader.Open(path.c_str()) && reader.FindKeyword(kCountLine.keyword) &&
         CLineScan::FromFile(reader.GetFile()).Int(count);
}

std::vector<KeywordWord> TriggerSaveFileKeywords() {
  return {kCountLine, kTriggerLine, kRemoveLine, kPositionsLine, kPositionLine};
}
