// treasure.dat: LIST: sizes the list, TABLE: starts a table, E: lines fill it. A line that
// does not begin with one of these is passed over; there are no block comments here.
#include <cstdio>
#include <memory>
#include <new>

#include "data/FileKeywords.h"
#include "data/treasure/Treasure.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/FileOps.h"
#include "framework/FileScan.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/ListSize.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

using TreasureListPtr = std::unique_ptr<CTreasureList>;

int Fail(const char* text) {
  PrintLine("ERROR (LoadTreasureDefs): %s", text);
  return 0;
}

class TreasureLoad {
 public:
  explicit TreasureLoad(FILE* file) : file_(file) {}

  FILE* GetFile() const { return file_; }
  TreasureListPtr Release() { return std::move(list_); }

  // The keywords' lines; 0 after the message of the fault.
  int ReadList() {
    int size = 0;
    if (!FReadLISTSize(file_, &size)) return Fail("Invalid syntax in LIST command");
    // A later list takes the place of an earlier one, as the last word of the file.
    table_ = nullptr;
    list_.reset(new (std::nothrow) CTreasureList);
    if (!list_) return Fail("Could not create list");
    if (!list_->Init(size)) return Fail("Could not init list");
    return 1;
  }

  int ReadTable() {
    if (!list_) return Fail("List not defined");
    auto table = std::unique_ptr<CSimpleTreasureTable>(new (std::nothrow) CSimpleTreasureTable);
    if (!table) return Fail("Could not create table");
    uint16_t id = 0;
    int size = 0;
    CLineScan line = CLineScan::FromFile(file_);
    if (!line.Short(&id) || !line.Decimal(&size)) return Fail("Invalid syntax in TABLE command");
    if (!table->Init(BoundListSize(size))) return Fail("Could not init table");
    if (id < 1 || id > list_->GetSize()) return Fail("Could not add table to list");
    // A table given again replaces the earlier one.
    delete list_->Get(id);
    list_->Set(id, table.get());
    table_ = table.release();
    return 1;
  }

  int ReadEntry() {
    if (!table_) return Fail("Table not defined");
    CTreasureEntry* entry = nullptr;
    if (!AddTreasureEntry(table_, &entry)) return Fail("Could not add entry to table");
    int ignored = 0;
    CLineScan line = CLineScan::FromFile(file_);
    if (!line.Decimal(&entry->chance) || !line.Short(&ignored) || !line.Decimal(&entry->itemId) ||
        !line.Decimal(&entry->diceCount) || !line.Decimal(&entry->diceSides) ||
        !line.Decimal(&entry->diceBonus))
      return Fail("Could not read entry");
    return 1;
  }

 private:
  FILE* file_;
  TreasureListPtr list_;
  CSimpleTreasureTable* table_ = nullptr;  // owned by the list
};

const KeywordRule<TreasureLoad> kTreasureRules[] = {
    {"LIST:", KeywordReads::kLine, [](TreasureLoad& l) { return l.ReadList(); }},
    {"TABLE:", KeywordReads::kLine, [](TreasureLoad& l) { return l.ReadTable(); }},
    {"E:", KeywordReads::kLine, [](TreasureLoad& l) { return l.ReadEntry(); }},
};

// 1 at the end of the file; 0 after the message of the first fault.
int ReadTreasure(TreasureLoad& load) {
  FILE* file = load.GetFile();
  char token[kTokenBufferSize];
  while (FReadToken(file, token, sizeof token)) {
    const KeywordRule<TreasureLoad>* rule = FindKeywordRule<TreasureLoad>(kTreasureRules, token);
    if (rule && !rule->handle(load)) return 0;
    FSkipLine(file);
  }
  return 1;
}

}  // namespace

int LoadTreasureDefs(std::unique_ptr<CTreasureList>* outList, const char* path) {
  if (outList) outList->reset();
  DBGPrintLine("Loading treasure definitions");
  FilePtr file(AOpenFile(path, "r"));
  if (!file) {
    DBGPrintLine("WARNING: Could not open file: %s", path ? path : "");
    return 0;
  }
  TreasureLoad load(file.get());
  if (!ReadTreasure(load)) return 0;
  if (outList) *outList = load.Release();
  return 1;
}

int LoadTreasureDat(std::unique_ptr<CTreasureList>* outList, int scenario) {
  return LoadTreasureDefs(outList, (GetScenarioDir(scenario) + "\\treasure.dat").c_str());
}

std::vector<KeywordWord> TreasureFileKeywords() { return KeywordWordsOf(kTreasureRules); }
