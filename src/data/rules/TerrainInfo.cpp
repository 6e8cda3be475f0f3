/*
 * Holds a two-level table, groups of terrain entries, and looks up one value by group and terrain.
 * Both levels are arrays allocated once by Init and filled from the front, so pointers to groups
 * stay valid until the table is freed or set up again. While loading, a T: line takes the next
 * group and the E: lines after it fill that group. An id or terrain of 0 matches everything and
 * the first match wins, so the order of the file decides the answer.
 */
#include "data/rules/TerrainInfo.h"

#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "framework/DataFileReader.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

int CTerrainInfoGroup::Init(int count) {
  entries_.reset(new (std::nothrow) CTerrainInfoEntry[size_t(count)]);
  // After a failed allocation the capacity is 0, so Fill refuses instead of writing through null.
  // A count of 0 succeeds, but leaves no room for an entry.
  count_ = entries_ ? count : 0;
  filled_ = 0;
  return entries_ != nullptr;
}

// Entries never filled are not looked at: they would answer for every terrain.
const CTerrainInfoEntry* CTerrainInfoGroup::Find(uint16_t terrain) const {
  // With the entries {105, 3}, {0, 9}, terrain 105 gets 3 and terrain 120 gets 9; in the opposite
  // order both would get 9.
  for (int i = 0; i < filled_; ++i)
    if (entries_[i].terrain == terrain || entries_[i].terrain == 0) return &entries_[i];
  return nullptr;
}

int CTerrainInfoGroup::Fill(uint16_t terrain, uint8_t value) {
  if (filled_ >= count_) return 0;
  entries_[filled_++] = {terrain, value};
  return 1;
}

int CTerrainInfoTable::Init(int count) {
  groups_.reset(new (std::nothrow) CTerrainInfoGroup[size_t(count)]);
  count_ = groups_ ? count : 0;
  added_ = 0;
  return groups_ != nullptr;
}

void CTerrainInfoTable::Free() {
  groups_.reset();
  // Both counters drop with the array, so AddGroup, LatestGroup and Find return null afterwards
  // and do not index a null array.
  count_ = added_ = 0;
}

CTerrainInfoGroup* CTerrainInfoTable::AddGroup() {
  return added_ < count_ ? &groups_[added_++] : nullptr;
}

CTerrainInfoGroup* CTerrainInfoTable::LatestGroup() {
  return added_ ? &groups_[added_ - 1] : nullptr;
}

const CTerrainInfoEntry* CTerrainInfoTable::Find(uint16_t group, uint16_t terrain) const {
  for (int i = 0; i < added_; ++i) {
    // A matching group without an entry for the terrain does not end the search. If group 1000
    // lists only terrain 101 and a later group 0 has an entry for terrain 0, then group 1000 on
    // terrain 150 is answered by the later one.
    if (groups_[i].id != group && groups_[i].id != 0) continue;
    if (const CTerrainInfoEntry* entry = groups_[i].Find(terrain)) return entry;
  }
  return nullptr;
}

namespace {

// TerrainInfo.dat after its LIST: line: "T:" starts a group, "E:" lines fill it. Values
// missing from a line read as 0; 0 fails the load.
struct InfoLoad {
  CDataFileReader& reader;
  CTerrainInfoTable* table;
};

// "T: <group id> <entry count>".
int ReadGroup(InfoLoad& l) {
  uint16_t id = 0, count = 0;
  CLineScan values = CLineScan::FromFile(l.reader.GetFile());
  values.Short(&id);
  values.Short(&count);
  CTerrainInfoGroup* group = l.table->AddGroup();
  if (!group) {
    PrintLine(
        "ERROR (LoadTerrainGroupInfo): Could not add terrain group capability (array overrun)");
    return 0;
  }
  group->id = id;
  // The entry count of the T: line is a hard limit: one E: line more than it announces makes
  // ReadEntry fail the load.
  return group->Init(count);
}

// "E: <terrain> <value>".
int ReadEntry(InfoLoad& l) {
  uint16_t terrain = 0;
  uint8_t value = 0;
  CLineScan values = CLineScan::FromFile(l.reader.GetFile());
  values.Short(&terrain);
  values.Decimal(&value);
  // An E: line names no group itself, so one that comes before the first T: line has nowhere to go
  // and fails the load.
  CTerrainInfoGroup* group = l.table->LatestGroup();
  if (!group) {
    PrintLine("ERROR (LoadTerrainGroupInfo): Capability object has not been defined");
    return 0;
  }
  if (!group->Fill(terrain, value)) {
    PrintLine("ERROR (LoadTerrainGroupInfo): Could not add terrain group entry (array overrun)");
    return 0;
  }
  return 1;
}

const KeywordRule<InfoLoad> kInfoRules[] = {
    {"T:", KeywordReads::kLine, ReadGroup},
    {"E:", KeywordReads::kLine, ReadEntry},
};

}  // namespace

std::unique_ptr<CTerrainInfoTable> LoadTerrainGroupInfo(int scenarioId) {
  const std::string path = GetScenarioDir(scenarioId) + "\\TerrainInfo.dat";
  CDataFileReader reader;
  int count = 0;
  if (!reader.Open(path.c_str()) || !reader.ReadLISTSize(&count)) return nullptr;
  std::unique_ptr<CTerrainInfoTable> table(new (std::nothrow) CTerrainInfoTable);
  // The group count is "%hu": a negative one keeps its low 16 bits.
  if (!table || !table->Init(uint16_t(count))) return nullptr;
  InfoLoad load{reader, table.get()};
  if (!ReadKeywordLines(reader, kInfoRules, load)) return nullptr;
  return table;
}

uint8_t GetTerrainGroupValue(const CTerrainInfoTable* table, uint16_t group, uint16_t terrain) {
  // Tested before the search, since an id or terrain of 0 in the table would otherwise answer for
  // these low numbers too.
  if (!table || group <= 999 || terrain <= 99) return 0;
  const CTerrainInfoEntry* entry = table->Find(group, terrain);
  return entry ? entry->value : 0;
}

std::vector<KeywordWord> TerrainInfoFileKeywords() {
  return KeywordWordsOf(std::initializer_list<KeywordWord>{kListHeader}, kInfoRules);
}
