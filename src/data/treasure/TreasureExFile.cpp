// treasureex.dat and the treasure blocks that stand in other files (TRTAB: of a container).
#include "data/treasure/TreasureExFile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/treasure/TreasureTable.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

// Gives false so that a caller can report and fail in one expression: AddEntry returns it as its
// 0, and LoadTreasureExDefs takes it as the result of the read.
bool Fail(const char* text) {
  PrintLine("ERROR (LoadTreasureExDefs): %s", text);
  return false;
}

// A table of that size and type word (null: IND); null after the message.
std::unique_ptr<CTreasureTable> CreateTable(int size, const char* typeWord) {
  auto table = std::unique_ptr<CTreasureTable>(new (std::nothrow) CTreasureTable);
  if (!table) {
    Fail("Could not create table object");
    return nullptr;
  }
  if (!table->Init(size)) {
    Fail("Could not init table");
    return nullptr;
  }
  // IND and SELECT give 1 and 2; other text passes as a number cut to 8 bits, and a result of 0 is
  // refused.
  const uint8_t type = typeWord ? uint8_t(ParseTreasureTableType(typeWord)) : kTreasureIND;
  if (type == 0) {
    PrintLine("ERROR (LoadTreasureExDefs): Invalid table type: %s", typeWord);
    return nullptr;
  }
  // Must be set before any entry goes in, since Add looks at the type to decide whether chances
  // are summed up.
  table->type = type;
  return table;
}

// "TABLE:" id, size, type word; the table, stored in the list under its id.
CTreasureTable* ReadTable(CDataFileReader& reader, CTreasureExList* list) {
  // A block inside another file is read without a list, so a TABLE: line there fails the read.
  if (!list) {
    Fail("List not defined");
    return nullptr;
  }
  CLineScan line(reader.ReadRestOfLine(), CLineScan::kFormatted);
  uint16_t id = 0;
  int size = 0;
  std::string type;
  // Id 0 is refused because list positions count from 1. No message is printed here;
  // LoadTreasureExDefs reports the failure.
  if (!line.Short(&id) || !line.Decimal(&size) || id == 0 || size < 1) return nullptr;
  std::unique_ptr<CTreasureTable> table =
      CreateTable(size, line.Word(&type) ? type.c_str() : nullptr);
  if (!table) return nullptr;
  if (id > list->GetSize()) {
    Fail("Could not add table to list");
    return nullptr;
  }
  // A table given again replaces the earlier one.
  delete list->Get(id);
  // The list keeps the bare pointer and frees the table later, so the local owner must let go of
  // it or it would be freed twice.
  list->Set(id, table.get());
  return table.release();
}

// The values after "E:", "S:" or "A:"; those missing after the first stay at their defaults.
std::unique_ptr<CTreasureExEntry> ReadEntry(CDataFileReader& reader, uint8_t type) {
  auto entry = std::unique_ptr<CTreasureExEntry>(new (std::nothrow) CTreasureExEntry);
  if (!entry) {
    Fail("Could not create entry object");
    return nullptr;
  }
  entry->type = type;
  CLineScan line(reader.ReadRestOfLine(), CLineScan::kFormatted);
  bool read = false;
  // "A: 12 3" gives item 12 with amount 3. The chance stays 0, which an IND table takes as certain
  // but Add refuses in a SELECT table.
  if (type == kTreasureFixedItem) {
    read = line.Short(&entry->id);
    line.Decimal(&entry->amount);  // a failed read leaves every later field alone
  } else {
    // "E: 50 12 2 6 1" gives chance 50, id 12 and two six-sided dice plus 1. Only the first value
    // is required.
    read = line.Short(&entry->chance);
    line.Short(&entry->id);
    line.Decimal(&entry->diceCount);
    line.Decimal(&entry->diceSides);
    line.Decimal(&entry->amount);
  }
  if (!read) {
    Fail("Invalid syntax for entry");
    return nullptr;
  }
  return entry;
}

// The tables of the list (none for a table's own block), or the entries of one table.
struct ExLoad {
  CDataFileReader& reader;
  CTreasureExList* list;
  // Borrowed: the list owns it, or the caller that passed it in.
  CTreasureTable* table;  // the latest
  int slot = 0;           // its next entry
};

// Entries are numbered by their order after TABLE:, so the slot goes back to 0 with each new
// table. A null table makes this 0 and stops the read.
int StartTable(ExLoad& l) {
  l.table = ReadTable(l.reader, l.list);
  l.slot = 0;
  return l.table != nullptr;
}

// The slot moves on only when the entry was read. Add refuses an entry past the size given in the
// table's header, and that fails the whole read.
int AddEntry(ExLoad& l, uint8_t type) {
  if (!l.table) return Fail("Table not defined");
  std::unique_ptr<CTreasureExEntry> entry = ReadEntry(l.reader, type);
  return entry && l.table->Add(l.slot++, std::move(entry));
}

// Every keyword reads the rest of its line only: a token that no rule names is passed over
// alone, and END ends the block.
constexpr KeywordWord kBlockEnd{"END", KeywordReads::kNothing};

// END is not a rule because a handler can only continue or fail, while END must stop the loop with
// success.
const KeywordRule<ExLoad> kExRules[] = {
    {"TABLE:", KeywordReads::kLine, StartTable},
    {"E:", KeywordReads::kLine, [](ExLoad& l) { return AddEntry(l, kTreasureItem); }},
    {"S:", KeywordReads::kLine, [](ExLoad& l) { return AddEntry(l, kTreasureSubTable); }},
    {"A:", KeywordReads::kLine, [](ExLoad& l) { return AddEntry(l, kTreasureFixedItem); }},
};

// The first END stops the whole read, not just the current table. Running out of input counts as
// success too, so the last block may lack its END.
bool ReadDefs(CDataFileReader& reader, CTreasureExList* list, CTreasureTable* table) {
  ExLoad load{reader, list, table};
  for (const char* token; (token = reader.NextToken());) {
    if (std::strcmp(token, kBlockEnd.keyword) == 0) return true;
    const KeywordRule<ExLoad>* rule = FindKeywordRule<ExLoad>(kExRules, token);
    if (rule && !rule->handle(load)) return false;
  }
  return true;
}

}  // namespace

// A failure frees the caller's list with every table read so far, but a table passed in as current
// is left to its owner, perhaps partly filled.
int LoadTreasureExDefs(CDataFileReader* reader, std::unique_ptr<CTreasureExList>* list,
                       CTreasureTable* current) {
  CTreasureExList* into = list ? list->get() : nullptr;
  const bool read = reader ? ReadDefs(*reader, into, current) : Fail("Missing parameter(s)");
  if (read) return 1;
  Fail("Failed");
  if (list) list->reset();
  return 0;
}

std::unique_ptr<CTreasureExList> LoadTreasureExFile(const char* path) {
  DBGPrintLine("Loading treasure (Ex) definitions");
  CDataFileReader reader;
  if (!reader.Open(path)) {
    DBGPrintLine("WARNING: Could not open file: %s", path ? path : "");
    return nullptr;
  }
  std::unique_ptr<CTreasureExList> list(new (std::nothrow) CTreasureExList);
  int size = 0;
  // The size must be known before the first TABLE: line, as ReadTable checks each id against it.
  if (!list || !reader.ReadLISTSize(&size) || !list->Init(size)) {
    Fail("Could not get list");
    return nullptr;
  }
  if (!LoadTreasureExDefs(&reader, &list, nullptr)) return nullptr;
  return list;
}

std::unique_ptr<CTreasureExList> LoadTreasureExDat(int scenario) {
  return LoadTreasureExFile((GetScenarioDir(scenario) + "\\treasureex.dat").c_str());
}

// The header has no id, because the table goes into no list: " 3 SELECT" after the keyword makes
// three slots of which one is picked by weight.
std::unique_ptr<CTreasureTable> LoadTreasureExTable(CDataFileReader* reader) {
  if (!reader) {
    PrintLine("ERROR (LoadTreasureExTable): Missing parameter(s)");
    return nullptr;
  }
  CLineScan line(reader->ReadRestOfLine(), CLineScan::kFormatted);
  int size = 0;
  std::string type;
  if (!line.Decimal(&size) || size < 1) {
    PrintLine("ERROR (LoadTreasureExTable): Invalid table size");
    return nullptr;
  }
  std::unique_ptr<CTreasureTable> table =
      CreateTable(size, line.Word(&type) ? type.c_str() : nullptr);
  // With no list given, the entries go straight into this table from slot 0. On failure the local
  // owner frees it.
  if (!table || !LoadTreasureExDefs(reader, nullptr, table.get())) return nullptr;
  return table;
}

int SaveTreasureExTable(FILE* file, const CTreasureTable* table, const char* keyword) {
  if (!file || !table) {
    PrintLine("ERROR (SaveTreasureExTable): Missing parameter(s)");
    return 0;
  }
  // A table without slots is not written, since the readers refuse a size below 1.
  if (table->GetCount() <= 0) {
    PrintLine("ERROR (SaveTreasureExTable): Invalid table; size is %d", table->GetCount());
    return 0;
  }
  const bool select = table->type == kTreasureSELECT;
  // Only SELECT needs its word, as a header without one reads back as IND.
  bool written = std::fprintf(file, "%s: %d%s\n", keyword ? keyword : "TABLE", table->GetCount(),
                              select ? " SELECT" : "") >= 0;
  int previous = 0;  // running total before this entry
  for (int slot = 0; slot < table->GetCount(); ++slot) {
    const CTreasureExEntry* e = table->GetEntry(slot);
    // An empty slot writes no line but is still counted in the header, so after reading back the
    // size is the same and later entries have moved up.
    if (!e) continue;
    // Reading the block back adds the chances up again.
    int chance = e->chance;
    // Add turned chances of 20, 30 and 50 into 20, 50 and 100; taking off the previous total gives
    // 20, 30 and 50 again. Writing the totals themselves would make them grow with each save and
    // load.
    if (select) {
      chance -= previous;
      previous = e->chance;
    }
    if (e->type == kTreasureFixedItem)
      written &= std::fprintf(file, "A: %d %d\n", e->id, e->amount) >= 0;
    else
      written &=
          std::fprintf(file, "%s: %d %d %d %d %d\n", e->type == kTreasureSubTable ? "S" : "E",
                       chance, e->id, e->diceCount, e->diceSides, e->amount) >= 0;
  }
  // One failed write makes the result 0, though the remaining lines are still attempted.
  written &= std::fputs("END\n", file) >= 0;
  return written ? 1 : 0;
}

// The LIST: header and END are handled outside the rule table, so they are added by hand here.
std::vector<KeywordWord> TreasureExFileKeywords() {
  return KeywordWordsOf(std::initializer_list<KeywordWord>{kListHeader, kBlockEnd}, kExRules);
}
