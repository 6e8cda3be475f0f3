// treasure.dat and treasureex.dat on arbitrary bytes; every extended table that loads is
// written as a block and read back.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "FuzzWork.h"
#include "data/treasure/Treasure.h"
#include "data/treasure/TreasureExFile.h"
#include "data/treasure/TreasureTable.h"
#include "framework/DataFileReader.h"
#include "framework/FileOps.h"

namespace {

void RoundTrip(const CTreasureTable* table) {
  {
    FilePtr file(AOpenFile("DATA1\\block.dat", "w"));
    if (!file || !SaveTreasureExTable(file.get(), table, "TRTAB")) return;
  }
  CDataFileReader reader;
  if (!reader.Open("DATA1\\block.dat")) std::abort();
  reader.NextToken();
  std::unique_ptr<CTreasureTable> back = LoadTreasureExTable(&reader);
  // What was written reads back as the same table.
  if (!back || back->type != table->type || back->GetTotal() != table->GetTotal()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("treasure.dat", data, size);
  fuzzwork::Write("treasureex.dat", data, size);
  std::unique_ptr<CTreasureList> simple;
  LoadTreasureDat(&simple, 1);
  std::unique_ptr<CTreasureExList> extended = LoadTreasureExDat(1);
  if (!extended) return 0;
  for (int id = 1; id <= extended->GetSize(); ++id) {
    const CTreasureTable* table = extended->GetAt(id - 1);
    // Only the two named types are written with their type.
    if (table && (table->type == kTreasureIND || table->type == kTreasureSELECT)) RoundTrip(table);
  }
  return 0;
}
