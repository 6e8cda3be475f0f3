/*
 * Compares the scenario number in a save folder's save.dat with that of the scenario about to load
 * it, and refuses only a number that was read and differs.
 */
#include "data/saves/SaveScenario.h"

#include <cstring>
#include <string>

#include "data/saves/SaveChecks.h"
#include "framework/DataFileReader.h"
#include "framework/FilePath.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/SaveFileNames.h"

namespace {

constexpr const char* kScenarioKeyword = "DATAID:";

// The id of the first DATAID: line with a number; false when there is none.
bool ReadSavedScenario(const std::string& path, int* id) {
  CDataFileReader reader;
  if (!SaveFileMayBeRead(path) || !reader.Open(path.c_str())) return false;
  while (const char* token = reader.NextToken()) {
    // A DATAID: whose number cannot be read does not end the search; a later one may still give
    // the id.
    if (std::strcmp(token, kScenarioKeyword) == 0 && CLineScan::FromFile(reader.GetFile()).Int(id))
      return true;
    reader.SkipLine();
  }
  return false;
}

}  // namespace

int CheckSaveScenario(const char* folder, const char* shown, int scenario, const char* operation) {
  int saved = 0;
  // The order matters: saved is compared only once a number was read. A saved 3 against scenario 5
  // goes on to the error.
  if (!ReadSavedScenario(JoinPath(folder, SaveFileName(SaveFile::kGame)), &saved) ||
      saved == scenario)
    return 1;
  PrintLine("ERROR (%s): Save %s belongs to scenario %d, not to scenario %d", operation, shown,
            saved, scenario);
  return 0;
}
