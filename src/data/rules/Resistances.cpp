/*
 * Loads numbered groups of resistances, each entry a type with a percent chance, and rolls against
 * them. LoadResistanceList opens the file, ReadList sizes the list from the LIST: line, and the
 * keyword rules hand each later line to CResistanceLoad, which remembers the group being filled.
 * One refused line loses the whole list. FindResistanceEntry gives the entry that RollResistance
 * takes, and no entry means no resistance.
 */
#include "data/rules/Resistances.h"

#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/KeywordValues.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/ListSize.h"
#include "framework/Print.h"
#include "framework/Random.h"
#include "framework/ScenarioPaths.h"

namespace {

using ListPtr = std::unique_ptr<CResistanceList>;

// resistance.dat after its LIST: line: "RG:" starts a group, "E:" and "IMMUNE:" fill it.
class CResistanceLoad {
 public:
  CResistanceLoad(CDataFileReader& reader, CResistanceList* list) : reader_(reader), list_(list) {}

  // Each reads its keyword's line; 0 fails the load.
  // "RG: <group id> <size>".
  int ReadGroup() {
    CLineScan values = Line();
    uint16_t id;
    int size;
    if (!values.Short(&id) || !values.Int(&size) || !id || size < 1 || size > kMaxListSize)
      return 0;
    std::unique_ptr<CResistanceGroup> group(new (std::nothrow) CResistanceGroup);
    if (!group) return 0;
    group->entries.reset(new (std::nothrow) CResistanceEntry[size_t(size)]);
    if (!group->entries) return 0;
    group->count = size;
    ClearResistanceEntries(group->entries.get(), size);
    // A later group with the same id takes the place of the earlier one.
    CResistanceGroup* replaced = list_->GetAt(id - 1);
    // Set comes before ownership moves: if it fails, the unique_ptr frees the new group and the
    // earlier one is not deleted.
    if (!list_->Set(id, group.get())) {
      PrintLine("ERROR (LoadResistanceList): Could not add group %d to list", id);
      return 0;
    }
    delete replaced;
    // The group just deleted may be the one current_ pointed at, so the pointer has to move on
    // here; the list now owns the new group.
    current_ = group.release();
    currentId_ = id;
    filled_ = 0;
    return 1;
  }

  // "E: <type> <chance>".
  int ReadEntry() {
    CLineScan values = Line();
    uint16_t type, chance;
    // The chance is tested before it is narrowed to a byte: 300 would otherwise become 44 and pass
    // as a percent.
    return values.Short(&type) && values.Short(&chance) && type && chance <= 100 &&
           Add(type, uint8_t(chance));
  }

  // "IMMUNE: <type> <type> ...".
  int ReadImmune() {
    CLineScan values = Line();
    for (std::string word; values.Word(&word);) {
      const uint16_t type = uint16_t(ParseDecimal(word.c_str()));
      if (!type || !Add(type, 100)) return 0;
    }
    return 1;
  }

 private:
  CLineScan Line() { return CLineScan::FromFile(reader_.GetFile()); }

  // Fails before the first RG: line and once the group is full. With size 2, "E: 4 50" and
  // "IMMUNE: 7 9" fill slots 0 and 1, then type 9 finds filled_ at 2 and is refused.
  int Add(uint16_t type, uint8_t chance) {
    if (!current_) return 0;
    if (filled_ >= current_->count) {
      PrintLine("ERROR (LoadResistanceList): Size %d exceeded for group %d", current_->count,
                currentId_);
      return 0;
    }
    current_->entries[filled_++] = {type, chance};
    return 1;
  }

  CDataFileReader& reader_;
  CResistanceList* list_;
  CResistanceGroup* current_ = nullptr;
  uint16_t currentId_ = 0;
  int filled_ = 0;
};

const KeywordRule<CResistanceLoad> kResistanceRules[] = {
    {"RG:", KeywordReads::kLine, [](CResistanceLoad& l) { return l.ReadGroup(); }},
    {"E:", KeywordReads::kLine, [](CResistanceLoad& l) { return l.ReadEntry(); }},
    {"IMMUNE:", KeywordReads::kLine, [](CResistanceLoad& l) { return l.ReadImmune(); }},
};

ListPtr ReadList(CDataFileReader& reader) {
  int size = 0;
  ListPtr list(new (std::nothrow) CResistanceList);
  if (!list || !reader.ReadLISTSize(&size) || !list->Init(size)) {
    PrintLine("ERROR (LoadResistanceList): Could not get list");
    return nullptr;
  }
  CResistanceLoad load(reader, list.get());
  if (!ReadKeywordLines(reader, kResistanceRules, load)) return nullptr;
  return list;
}

}  // namespace

std::unique_ptr<CResistanceList> LoadResistanceDat(int scenarioId) {
  const std::string path = GetScenarioDir(scenarioId) + "\\resistance.dat";
  return LoadResistanceList(path.c_str());
}

std::unique_ptr<CResistanceList> LoadResistanceList(const char* path) {
  DBGMessage("Loading resistances list");
  CDataFileReader reader;
  if (!reader.Open(path)) {
    DBGMessage("WARNING: Could not open file: %s", path ? path : "");
    return nullptr;
  }
  ListPtr list = ReadList(reader);
  if (!list) PrintLine("ERROR (LoadResistanceList): Failed");
  return list;
}

void ClearResistanceEntries(CResistanceEntry* entries, int count) {
  for (int i = 0; entries && i < count; ++i) entries[i] = {};
}

// The first match wins: after "E: 5 20" and "IMMUNE: 5" in one group, type 5 still has chance 20.
// The result points into the group's own array, so it must not be used after the list is freed or
// the group replaced.
const CResistanceEntry* FindResistanceEntry(const CResistanceList* list, uint16_t group,
                                            uint16_t type) {
  if (!list || !group || !type) return nullptr;
  const CResistanceGroup* entries = list->Get(group);
  if (!entries) return nullptr;
  for (int i = 0; i < entries->count; ++i)
    if (entries->entries[i].type == type) return &entries->entries[i];
  return nullptr;
}

// A chance of 0 never succeeds, as the lowest roll is 1; 100 succeeds without drawing a random
// number.
bool RollResistance(const CResistanceEntry* entry) {
  if (!entry) return false;
  return entry->chance == 100 || RandomInt(1, 100) <= entry->chance;
}

// Group 0 prints nothing and counts as success, while an unknown group gives 0. Slots the file
// left unfilled are printed too.
int PrintResistanceGroup(const CResistanceList* list, uint16_t group) {
  if (!list) return 0;
  if (!group) return 1;
  const CResistanceGroup* entries = list->Get(group);
  if (!entries) return 0;
  for (int i = 0; i < entries->count; ++i) {
    const CResistanceEntry& e = entries->entries[i];
    PrintNoNewLine(i ? ", %d: %d" : "%d: %d", e.type, e.chance);
  }
  PrintNewLine();
  return 1;
}

// LIST: is added by hand because ReadList reads it directly, not through a rule.
std::vector<KeywordWord> ResistanceFileKeywords() {
  return KeywordWordsOf(std::initializer_list<KeywordWord>{kListHeader}, kResistanceRules);
}
