/*
 * Loads the table of bodies from a text file and looks bodies up in it. The loader sizes the table
 * from the file's LIST: line first, then gives each E: line to ReadBody, which puts the finished
 * body into a free slot. Both lookups share one linear search and differ only in their test.
 */
#include "data/SpaceTable.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "framework/DataFileReader.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

using TablePtr = std::unique_ptr<CSpaceTable>;

// Empty slots are skipped, and a null table ends the loop before its first pass, so the result is
// then null.
template <class Match>
CSpaceEntry* FindEntry(const CSpaceTable* table, Match match) {
  for (int i = 0; table && i < table->GetSize(); ++i) {
    CSpaceEntry* entry = table->GetAt(i);
    if (entry && match(*entry)) return entry;
  }
  return nullptr;
}

// "E: <x> <y> <z> <kind> "<name>" <map>"; a line without the four numbers is dropped.
// 0 fails the load.
int ReadBody(FILE* file, CSpaceTable* table) {
  std::unique_ptr<CSpaceEntry> body(new (std::nothrow) CSpaceEntry);
  if (!body) return 0;
  CLineScan values = CLineScan::FromFile(file);
  // A dropped line still returns 1, so loading goes on; the unique_ptr frees the unused body.
  if (!values.Decimal(&body->x) || !values.Decimal(&body->y) || !values.Decimal(&body->z) ||
      !values.Short(&body->kind))
    return 1;
  std::string name;
  if (values.Quoted(&name)) body->name.Replace(TextOrNone(name));
  values.Short(&body->map);
  if (!table->AddToFreeSlot(nullptr, body.get())) {
    PrintLine("ERROR (LoadSpaceFile): More bodies than the LIST: size %d", table->GetSize());
    return 0;
  }
  // The table holds the pointer now; without the release the body would be deleted while still in
  // its slot.
  body.release();
  return 1;
}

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
  while (const char* token = reader.NextToken()) {
    // Words other than E: are passed over with their line.
    if (std::strcmp(token, "E:") == 0 && !ReadBody(reader.GetFile(), table.get())) return nullptr;
    reader.SkipLine();
  }
  return table;
}

CSpaceEntry* FindSpaceEntryByID(const CSpaceTable* table, uint16_t map) {
  return FindEntry(table, [map](const CSpaceEntry& e) { return e.map == map; });
}

CSpaceEntry* FindSpaceEntryByPos(const CSpaceTable* table, int32_t x, int32_t y, int32_t z) {
  return FindEntry(table, [=](const CSpaceEntry& e) { return e.x == x && e.y == y && e.z == z; });
}
