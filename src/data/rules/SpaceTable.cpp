/*
 * Reads the bodies of space.dat into a table and searches that table. LoadSpaceFile sizes the
 * table from the LIST: line first, because ReadBody then puts one body into a free slot for each
 * E: line and cannot go past that size. Both searches run through FindEntry and return a pointer
 * to an entry the table still owns, so it must not outlive the table.
 */
#include "data/rules/SpaceTable.h"

#include <memory>
#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "framework/DataFileReader.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

using TablePtr = std::unique_ptr<CSpaceTable>;

template <class Match>
CSpaceEntry* FindEntry(const CSpaceTable* table, Match match) {
  // A null table ends the loop at once, so callers may pass the result of a failed load; slots
  // that no line filled are null and are skipped.
  for (int i = 0; table && i < table->GetSize(); ++i) {
    CSpaceEntry* entry = table->GetAt(i);
    if (entry && match(*entry)) return entry;
  }
  return nullptr;
}

// space.dat after its LIST: line.
struct SpaceLoad {
  CDataFileReader& reader;
  CSpaceTable* table;
};

// "E: <x> <y> <z> <kind> "<name>" <map>"; a line without the four numbers is dropped.
// 0 fails the load.
int ReadBody(SpaceLoad& l) {
  std::unique_ptr<CSpaceEntry> body(new (std::nothrow) CSpaceEntry);
  if (!body) return 0;
  CLineScan values = CLineScan::FromFile(l.reader.GetFile());
  // Returning 1 drops only this line: "E: 5 7" fails at z, the half-filled body is freed and
  // reading goes on.
  if (!values.Decimal(&body->x) || !values.Decimal(&body->y) || !values.Decimal(&body->z) ||
      !values.Short(&body->kind))
    return 1;
  std::string name;
  if (values.Quoted(&name)) body->name.Replace(TextOrNone(name));
  // The result is not tested, so a line that ends after the name still gives a body.
  values.Short(&body->map);
  if (!l.table->AddToFreeSlot(nullptr, body.get())) {
    PrintLine("ERROR (LoadSpaceFile): More bodies than the LIST: size %d", l.table->GetSize());
    return 0;
  }
  // Ownership is given up only once the table has taken the pointer; before that, each early
  // return frees the body.
  body.release();
  return 1;
}

const KeywordRule<SpaceLoad> kSpaceRules[] = {
    {"E:", KeywordReads::kLine, ReadBody},
};

}  // namespace

std::unique_ptr<CSpaceTable> LoadSpaceDat(int scenarioId) {
  const std::string path = GetScenarioDir(scenarioId) + "\\space.dat";
  return LoadSpaceFile(path.c_str());
}

std::unique_ptr<CSpaceTable> LoadSpaceFile(const char* path) {
  CDataFileReader reader;
  int size = 0;
  if (!reader.Open(path) || !reader.ReadLISTSize(&size)) return nullptr;
  TablePtr table(new (std::nothrow) CSpaceTable);
  if (!table || !table->Init(size)) return nullptr;
  SpaceLoad load{reader, table.get()};
  // When a line handler returns 0, the bodies read so far are freed with the table and the caller
  // gets null.
  if (!ReadKeywordLines(reader, kSpaceRules, load)) return nullptr;
  return table;
}

CSpaceEntry* FindSpaceEntryByID(const CSpaceTable* table, uint16_t map) {
  return FindEntry(table, [map](const CSpaceEntry& e) { return e.map == map; });
}

CSpaceEntry* FindSpaceEntryByPos(const CSpaceTable* table, int32_t x, int32_t y, int32_t z) {
  return FindEntry(table, [=](const CSpaceEntry& e) { return e.x == x && e.y == y && e.z == z; });
}

std::vector<KeywordWord> SpaceFileKeywords() {
  return KeywordWordsOf(std::initializer_list<KeywordWord>{kListHeader}, kSpaceRules);
}
