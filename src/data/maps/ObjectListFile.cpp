/*
 * Loads one kind of object from a map data file into a new list. The public loaders differ in the
 * path they build and in how strict they are, and all end in LoadSection, which finds the
 * section's header, sizes the list and leaves the entries to the kind's ReadObjectSection.
 * Scenario files may lack a section or stop without END, while save and buffer files must be
 * complete. The caller's pointer changes only on success. Each call opens the file anew and reads
 * a single section.
 */
#include "data/maps/ObjectListFile.h"

#include <new>
#include <string>
#include <type_traits>

#include "data/FileKeywords.h"
#include "data/maps/MapDataPaths.h"
#include "data/maps/ObjectListLoad.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/KeywordSearch.h"
#include "framework/LineScan.h"
#include "framework/ListSize.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

constexpr int kDefaultCapacity = 64;  // a header without a number

// LoadObjectList; with whole, for a file the engine wrote, a section of a kind it writes that is
// missing, cut short or damaged is refused (-1): the caller must not fall back on another file.
template <class List>
int LoadSection(std::unique_ptr<List>* out, const char* path, bool whole,
                const CItemDefList* itemDefs = nullptr) {
  // The null pointer only picks the overload by its type and is never read through.
  const char letter = ObjectListLetter(static_cast<const List*>(nullptr));
  const int refused = whole ? -1 : 0;
  DBGMessage("Loading %c list", letter);
  CDataFileReader reader;
  // A file that does not open gives 0 even with whole, so the caller can tell an absent file from
  // a damaged one (-1).
  if (!reader.Open(path)) {
    DBGMessage("LoadObjectList: Could not open file: %s", path ? path : "");
    return 0;
  }
  // For creatures this spells "CLIST:".
  const char header[] = {letter, 'L', 'I', 'S', 'T', ':', 0};
  if (!FFindKeyword(reader.GetFile(), header)) {
    // Locations are never written: they always come from the scenario.
    if (!whole || letter == ObjectListLetter(static_cast<const CLocationObjList*>(nullptr)))
      return 0;
    PrintLine("ERROR (LoadObjectList): %s has no %c list", path, letter);
    return -1;
  }
  int capacity = kDefaultCapacity;
  // Set again on failure, so nothing a failed read may leave in capacity is used.
  if (!CLineScan::FromFile(reader.GetFile()).Int(&capacity)) capacity = kDefaultCapacity;
  if (capacity < 0) {
    PrintLine("ERROR (LoadObjectList): Invalid list size %d", capacity);
    return refused;
  }
  // Ids are 16-bit: a larger capacity is cut to the most a list can use.
  if (capacity > kMaxListSize) {
    PrintLine("WARNING (LoadObjectList): %c list size %d cut to %d", letter, capacity,
              kMaxListSize);
    capacity = kMaxListSize;
  }
  // Held here until the end, so each early return frees the list with the objects already in it.
  std::unique_ptr<List> list(new (std::nothrow) List);
  if (!list || !list->Init(capacity)) {
    PrintLine("ERROR (LoadObjectList): Could not create list");
    return refused;
  }
  int read;
  // Only the item overload takes the path and the definitions, so the choice must be made at
  // compile time for the other kinds to compile.
  if constexpr (std::is_same_v<List, CItemObjList>)
    read = ReadObjectSection(reader, *list, path, itemDefs);
  else
    read = ReadObjectSection(reader, *list);
  // With whole, reaching the end of the file (1) is as bad as a failed line (0): objects after the
  // cut would be lost unnoticed. Without it, a section that ends with the file is accepted.
  if (whole && read != kSectionToEnd) {
    if (read)
      PrintLine("ERROR (LoadObjectList): %c list of %s ends before its END", letter, path);
    else
      PrintLine("ERROR (LoadObjectList): %c list of %s could not be read", letter, path);
    return -1;
  }
  if (!read) return 0;
  // A null out makes the call a mere check of the section. Otherwise the list that out held before
  // is freed here, and not on any failure.
  if (out) *out = std::move(list);
  return 1;
}

}  // namespace

// Not whole, so every failure gives 0, never -1.
template <class List>
int LoadObjectList(std::unique_ptr<List>* out, const char* path, const CItemDefList* itemDefs) {
  return LoadSection(out, path, false, itemDefs);
}

template <class List>
int LoadObjectListFromDataDir(std::unique_ptr<List>* out, int scenario, uint16_t mapID,
                              const CItemDefList* itemDefs) {
  return LoadObjectList(out, MakeDataDirMapPath(scenario, mapID).c_str(), itemDefs);
}

template <class List>
int LoadObjectListFromNamedFile(std::unique_ptr<List>* out, int scenario, const char* name,
                                const CItemDefList* itemDefs) {
  return LoadObjectList(out, MakeNamedMapDataPath(scenario, name).c_str(), itemDefs);
}

// No item definitions are passed, so an INV: block is kept whatever the item's definition is.
template <class List>
int LoadObjectListFromSaveDir(std::unique_ptr<List>* out, int scenario, uint16_t mapID) {
  return LoadSection(out, MakeSaveDirMapPath(scenario, mapID).c_str(), true);
}

template <class List>
int LoadObjectListFromBufferDir(std::unique_ptr<List>* out, int buffer, uint16_t mapID) {
  return LoadSection(out, MakeBufferDirMapPath(buffer, mapID).c_str(), true);
}

// The header only declares these templates, so other source files can link only to the instances
// made here. A new kind of list needs its own line below, an ObjectListLetter and a
// ReadObjectSection.
#define ORVEL_OBJECT_LIST_LOADERS(List)                                                  \
  template int LoadObjectList(std::unique_ptr<List>*, const char*, const CItemDefList*); \
  template int LoadObjectListFromDataDir(std::unique_ptr<List>*, int, uint16_t,          \
                                         const CItemDefList*);                           \
  template int LoadObjectListFromNamedFile(std::unique_ptr<List>*, int, const char*,     \
                                           const CItemDefList*);                         \
  template int LoadObjectListFromSaveDir(std::unique_ptr<List>*, int, uint16_t);         \
  template int LoadObjectListFromBufferDir(std::unique_ptr<List>*, int, uint16_t);

ORVEL_OBJECT_LIST_LOADERS(CCreatureObjList)
ORVEL_OBJECT_LIST_LOADERS(CLocationObjList)
ORVEL_OBJECT_LIST_LOADERS(CItemObjList)
ORVEL_OBJECT_LIST_LOADERS(CVehicleObjList)
#undef ORVEL_OBJECT_LIST_LOADERS

std::vector<KeywordWord> ObjectSectionKeywords() { return {kAutoIDLine}; }
