/*
 * Loads the lists of terrain classes that the large move classes may enter, and answers whether a
 * class is on such a list. The LIST: line sets the capacity before any TG: line is read; ReadGroup
 * then collects a line's classes in a fixed buffer, copies them to an array of exact size and
 * files the group under its id. IsTerrainInGroup looks the group up by that id and scans its
 * classes.
 */
#include "data/rules/TerrainGroups.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/KeywordValues.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

using GroupListPtr = std::unique_ptr<CTerrainGroupList>;

// Terrain.dat after its LIST: line.
struct GroupLoad {
  CDataFileReader& reader;
  CTerrainGroupList* list;
};

// "TG: <group id> <class> <class> ...": the classes that are not 0, up to the line end.
// 0 fails the load.
int ReadGroup(GroupLoad& l) {
  CLineScan values = CLineScan::FromFile(l.reader.GetFile());
  uint16_t id;
  if (!values.Short(&id)) {
    PrintLine("ERROR (LoadTerrainGroupFile): TG: without a group id");
    return 0;
  }
  // Left uninitialised: only the first count elements are written, and only those are copied
  // below.
  uint16_t terrains[kMaxGroupTerrains];
  int count = 0;
  for (std::string word; values.Word(&word);) {
    const uint16_t terrain = uint16_t(ParseDecimal(word.c_str()));
    // Classes past the 256th are read but not kept. A 0 takes no room, so "TG: 1000 12 0 15"
    // stores 12 and 15 with count 2.
    if (terrain && count < kMaxGroupTerrains) terrains[count++] = terrain;
  }
  // A line such as "TG: 1000 0" ends up here and fails the whole load, unlike a group beyond the
  // capacity, which is only reported.
  if (!count) {
    PrintLine("ERROR (LoadTerrainGroupFile): Group %d has no terrain classes", id);
    return 0;
  }
  std::unique_ptr<CTerrainGroup> group(new (std::nothrow) CTerrainGroup);
  if (!group) return 0;
  group->terrains.reset(new (std::nothrow) uint16_t[count]);
  if (!group->terrains) return 0;
  std::memcpy(group->terrains.get(), terrains, sizeof(uint16_t) * size_t(count));
  group->count = count;
  // More groups than the list holds are refused, not written over the first ones.
  if (!l.list->AppendIDSlot(id, group.get())) {
    PrintLine("ERROR (LoadTerrainGroupFile): Group %d is beyond the LIST: size %d", id,
              l.list->GetCapacity());
    // The refused group is freed on return, and the groups already stored stay usable.
    return 1;
  }
  // The list holds the pointer from here on, so the local owner must let go of it to avoid a
  // second delete.
  group.release();
  return 1;
}

const KeywordRule<GroupLoad> kGroupRules[] = {
    {"TG:", KeywordReads::kLine, ReadGroup},
};

}  // namespace

std::unique_ptr<CTerrainGroupList> LoadTerrainDat(int scenarioId) {
  const std::string path = GetScenarioDir(scenarioId) + "\\Terrain.dat";
  return LoadTerrainGroupFile(path.c_str());
}

std::unique_ptr<CTerrainGroupList> LoadTerrainGroupFile(const char* path) {
  DBGMessage("Loading terrain definitions");
  CDataFileReader reader;
  int size = 0;
  if (!reader.Open(path)) {
    // Without groups no move class of 1000 or more may enter any terrain.
    PrintLine("WARNING: Could not open file: %s", path);
    return nullptr;
  }
  if (!reader.ReadLISTSize(&size)) {
    PrintLine("WARNING: Nothing usable in file: %s", path);
    return nullptr;
  }
  GroupListPtr list(new (std::nothrow) CTerrainGroupList);
  if (!list || !list->Init(size, 0)) return nullptr;
  GroupLoad load{reader, list.get()};
  if (!ReadKeywordLines(reader, kGroupRules, load)) return nullptr;
  return list;
}

bool IsTerrainInGroup(CTerrainGroupList* list, uint16_t moveClass, uint16_t terrain) {
  const CTerrainGroup* group = list ? list->GetByID(moveClass) : nullptr;
  if (!group || !group->terrains) return false;
  const uint16_t* begin = group->terrains.get();
  const uint16_t* end = begin + group->count;
  // Since ReadGroup stores no 0, terrain class 0 is in no loaded group.
  return std::find(begin, end, terrain) != end;
}

std::vector<KeywordWord> TerrainGroupFileKeywords() {
  return KeywordWordsOf(std::initializer_list<KeywordWord>{kListHeader}, kGroupRules);
}
