/*
 * Loads a table of weighted encounters and picks from it at a set pace. LoadEncTable reads the
 * header for the table's size and pace, then runs the entry keywords, where ENC: appends an entry
 * and the keywords after it fill in that entry or the whole table. PickEncounter later passes the
 * period, the maximum and the chance before it rolls among the weights. A pick raises the active
 * count, and DecEncCount has to be called to make room again under the maximum.
 */
#include "data/zoom/EncTable.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/KeywordValues.h"
#include "display/Tile.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/FileOps.h"
#include "framework/KeywordRule.h"
#include "framework/KeywordSearch.h"
#include "framework/LineScan.h"
#include "framework/ListSize.h"
#include "framework/Print.h"
#include "framework/Random.h"
#include "framework/ScenarioPaths.h"

int CEncTable::Init(int period, int chance, int maximum) {
  period_ = period;
  chance_ = chance;
  maximum_ = maximum;
  return 1;
}

int CEncTable::InitEntries(int size) { return entries_.Init(size); }

// Stores running totals, which PickEncounter searches: weights 5, 3 and 0 give 5, 8 and 8, so
// rolls 1 to 5 pick the first entry, 6 to 8 the second, and the third never comes up.
int CEncTable::AddEntry(int weight) {
  if (entryCount_ >= entries_.GetSize()) return 0;
  std::unique_ptr<CEncEntry> entry(new (std::nothrow) CEncEntry);
  if (!entry) return 0;
  // The addition stops at INT_MAX instead of overflowing, which keeps the totals in rising order.
  totalWeight_ += std::min(std::max(weight, 0), INT_MAX - totalWeight_);
  entry->cumulativeWeight = totalWeight_;
  // Set counts slots from 1 and GetAt from 0, so the entry stored here as number n is read back at
  // n - 1.
  entries_.Set(++entryCount_, entry.release());
  return 1;
}

CEncEntry* CEncTable::GetLastEntry() const { return entries_.GetAt(entryCount_ - 1); }

CEncEntry* CEncTable::PickEncounter(int mode) {
  if (mode == kEncPickNormal) {
    // With a period of 3 the first two normal tries give nothing and the third goes on. A period
    // of 1 or less holds nothing back.
    if (periodCounter_ + 1 < period_) {
      ++periodCounter_;
      return nullptr;
    }
    // Started again before the maximum and the chance are tested, so a try that fails those still
    // costs a whole period.
    periodCounter_ = 0;
  }
  if (mode != kEncPickAlways && activeCount_ >= maximum_) return nullptr;
  if (mode == kEncPickNormal && RandomInt(1, 100) > chance_) return nullptr;
  // Without weights there is nothing to roll for.
  if (totalWeight_ < 1) return nullptr;
  const int roll = RandomInt(1, totalWeight_);
  for (int i = 0; i < entries_.GetSize(); ++i) {
    CEncEntry* entry = entries_.GetAt(i);
    // Totals rise with the slots, so the first one that reaches the roll is the entry picked.
    if (!entry || entry->cumulativeWeight < roll) continue;
    if (activeCount_ < INT_MAX) ++activeCount_;
    return entry;
  }
  return nullptr;
}

void CEncTable::DecEncCount() {
  if (activeCount_ > 0) --activeCount_;
}

void CEncTable::SetEncCount(int value) {
  if (value < 0 || value > maximum_) {
    PrintLine("ERROR (SetEncCount): Value outside limits (%d not in 0-%d)", value, maximum_);
    // The outer max comes last so that a negative maximum still gives 0; a value of 7 with a
    // maximum of 5 becomes 5.
    value = std::max(0, std::min(value, maximum_));
  }
  activeCount_ = value;
}

namespace {

// An encounter table file after its ENCTABLE: line: ENC: adds an entry, TCAP: and TEMPDEF
// fill the latest one. No keyword fails the load.
struct EncLoad {
  FILE* file;
  CEncTable* table;
  CEncEntry* latest = nullptr;  // null after an ENC: line that added nothing
};

// "ENC: <weight> <object type> <id>".
int ReadEntry(EncLoad& l) {
  CLineScan values = CLineScan::FromFile(l.file);
  int weight = 0;
  std::string type;
  uint16_t id = 0;
  values.Int(&weight);
  values.Word(&type);
  values.Short(&id);
  // Cleared before the add, so that after a refused entry the TCAP: and TEMPDEF lines do not
  // change the entry before it.
  l.latest = nullptr;
  if (!l.table->AddEntry(weight)) {
    PrintLine("ERROR (Random encounter table loader): Could not add entry");
    return 1;
  }
  l.latest = l.table->GetLastEntry();
  l.latest->objectType = uint16_t(ParseObjectType(type.c_str()));
  l.latest->id = id;
  return 1;
}

// The header line, "ENCTABLE: ...", looked for before the entries.
constexpr KeywordWord kHeader{"ENCTABLE", KeywordReads::kLine};

const KeywordRule<EncLoad> kEncRules[] = {
    {"ENC:", KeywordReads::kLine, ReadEntry},
    {"TCAP:", KeywordReads::kLine,
     [](EncLoad& l) {
       const char* word = FReadWordLoose(l.file);
       if (l.latest && word) l.latest->terrain = ParseTerrainType(word);
       return 1;
     }},
    {"TEMPDEF", KeywordReads::kNothing,
     [](EncLoad& l) {
       if (l.latest) l.latest->flags |= kEncTempDef;
       return 1;
     }},
    {"FILL", KeywordReads::kNothing,
     [](EncLoad& l) {
       l.table->fill = 1;
       return 1;
     }},
    {"AGRO:", KeywordReads::kLine,
     [](EncLoad& l) {
       CLineScan::FromFile(l.file).Decimal(&l.table->aiDistance);
       return 1;
     }},
};

}  // namespace

int LoadEncTableByID(std::unique_ptr<CEncTable>* outTable, int scenarioId, int number) {
  const std::string path =
      GetScenarioDir(scenarioId) + "\\enctab" + std::to_string(number) + ".dat";
  return LoadEncTable(outTable, path.c_str());
}

int LoadEncTable(std::unique_ptr<CEncTable>* outTable, const char* path) {
  DBGMessage("Loading encounter table");
  FilePtr file(AOpenFile(path, "r"));
  if (!file) {
    DBGMessage("WARNING: Could not open file: %s", path ? path : "");
    return 0;
  }
  // "ENCTABLE: <entry count> <period> <chance> <maximum>".
  char header[kTokenBufferSize];
  // Without a header there is no size to make the table with, so the load fails.
  if (!FFindKeyValue(file.get(), kHeader.keyword, header, sizeof header)) return 0;
  CLineScan values(header, CLineScan::kFormatted);
  // Numbers missing from the header stay 0. With a maximum of 0 only kEncPickAlways can give an
  // encounter.
  int size = 0, period = 0, chance = 0, maximum = 0;
  values.Int(&size);
  values.Int(&period);
  values.Int(&chance);
  values.Int(&maximum);
  std::unique_ptr<CEncTable> table(new (std::nothrow) CEncTable);
  if (!table || !table->InitEntries(BoundListSize(size))) return 0;
  table->Init(period, chance, maximum);
  EncLoad load{file.get(), table.get()};
  char token[kTokenBufferSize];
  while (FReadToken(file.get(), token, sizeof token)) {
    const KeywordRule<EncLoad>* rule = FindKeywordRule<EncLoad>(kEncRules, token);
    // The result is not looked at because every rule returns 1; an entry that does not fit is
    // printed and the load goes on.
    if (rule) rule->handle(load);
    FSkipLine(file.get());
  }
  // Handed over only now, so a failed load leaves the caller's table in place. With a null
  // outTable the table is freed on return.
  if (outTable) *outTable = std::move(table);
  return 1;
}

std::vector<KeywordWord> EncTableFileKeywords() {
  return KeywordWordsOf(std::initializer_list<KeywordWord>{kHeader}, kEncRules);
}
