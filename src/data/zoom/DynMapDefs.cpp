/*
 * Loads the definitions that turn map tiles into arena tiles, and looks them up by tile. Each
 * keyword runs a handler on a shared load state: DEFS: makes the object the others fill, and E:
 * starts the entry that the value lines after it belong to, until the next E:. A handler returns 0
 * to fail the load and 1 to go on, even past a keyword that came too early.
 */
#include "data/zoom/DynMapDefs.h"

#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/ListSize.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

// One keyword a line, its values on the line after it; a value that is missing fails the read.
struct DynDefLoad {
  CDataFileReader& reader;
  std::unique_ptr<CDynMapDefs> defs = nullptr;
  CDynMapDef* entry = nullptr;  // owned by the definitions
};

CLineScan RestOfLine(DynDefLoad& l) { return CLineScan::FromFile(l.reader.GetFile()); }

// A keyword that needs what is not there yet is passed over.
int Missing(const char* what) {
  PrintLine("ERROR (LoadDynamicMapDefs): %s object has not been defined", what);
  return 1;
}

int ReadDefs(DynDefLoad& l) {
  // A second set would drop the first with every entry read into it.
  if (l.defs) {
    PrintLine("ERROR (LoadDynamicMapDefs): Main object already defined");
    return 0;
  }
  // "12 9 7" asks for room for 12 entries and an arena 9 wide and 7 high.
  CLineScan line = RestOfLine(l);
  int count = 0;
  std::unique_ptr<CDynMapDefs> defs(new (std::nothrow) CDynMapDefs);
  if (!defs || !line.Int(&count) || !line.Short(&defs->width) || !line.Short(&defs->height) ||
      !defs->entries.Init(BoundListSize(count)))
    return 0;
  // Handed over only when complete, so the other handlers need to test nothing but the pointer.
  l.defs = std::move(defs);
  return 1;
}

template <auto Field>
int ReadTile(DynDefLoad& l) {
  if (!l.defs) return Missing("Main");
  // The field is a template argument, so one body serves FLOOR: and WALL:. The get() is needed
  // because unique_ptr has no ->* operator.
  return RestOfLine(l).Short(&(l.defs.get()->*Field)) ? 1 : 0;
}

int ReadEntry(DynDefLoad& l) {
  if (!l.defs) return Missing("Main");
  std::unique_ptr<CDynMapDef> entry(new (std::nothrow) CDynMapDef);
  // If the list cannot take the entry, it is still owned here and gets freed; it is released only
  // once the list holds it.
  if (!entry || !l.defs->entries.AddToFreeSlot(nullptr, entry.get())) return 0;
  l.entry = entry.release();
  return 1;
}

// "%hu", the field's low bits kept.
template <auto Field>
int ReadEntryValue(DynDefLoad& l) {
  if (!l.entry) return Missing("Entry");
  return RestOfLine(l).Short(&(l.entry->*Field)) ? 1 : 0;
}

constexpr KeywordReads kLine = KeywordReads::kLine;
using Def = CDynMapDef;

const KeywordRule<DynDefLoad> kDynDefRules[] = {
    {"DEFS:", kLine, ReadDefs},
    {"FLOOR:", kLine, ReadTile<&CDynMapDefs::FLOOR>},
    {"WALL:", kLine, ReadTile<&CDynMapDefs::WALL>},
    {"E:", KeywordReads::kNothing, ReadEntry},
    {"TILE:", kLine, ReadEntryValue<&Def::TILE>},
    {"DTILE:", kLine, ReadEntryValue<&Def::DTILE>},
    {"DTYPE:", kLine, ReadEntryValue<&Def::DTYPE>},
    {"WPARAM:", kLine, ReadEntryValue<&Def::WPARAM>},
    {"EFLOOR:", kLine, ReadEntryValue<&Def::EFLOOR>},
};

}  // namespace

const CDynMapDef* CDynMapDefs::FindByTile(uint16_t tile, int* position) const {
  // When two entries name the same tile, the one in the lower slot wins. An entry without a TILE:
  // line keeps 0 and so matches tile 0. The position is left untouched when nothing is found.
  for (int slot = 0; slot < entries.GetSize(); ++slot) {
    const CDynMapDef* entry = entries.GetAt(slot);
    if (!entry || entry->TILE != tile) continue;
    if (position) *position = slot + 1;
    return entry;
  }
  return nullptr;
}

std::unique_ptr<CDynMapDefs> LoadDynamicMapDefs(int scenarioID, int fileNumber) {
  const std::string path =
      GetScenarioDir(scenarioID) + "\\dynmapdef" + std::to_string(fileNumber) + ".dat";
  CDataFileReader reader;
  if (!reader.Open(path.c_str())) {
    DBGMessage("Could not open %s", path.c_str());
    return nullptr;
  }
  DynDefLoad load{reader};
  if (!ReadKeywordLines(reader, kDynDefRules, load)) return nullptr;
  // Still null when the file was read without a DEFS: line. The move is needed because a member of
  // a local object is not moved out by itself.
  return std::move(load.defs);
}

std::vector<KeywordWord> DynMapDefFileKeywords() { return KeywordWordsOf(kDynDefRules); }
