// Map game data of arbitrary bytes, the same bytes also standing as the file a GINCLUDE: names:
// the record read, written and read again keeps every setting that the written form can hold.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <tuple>

#include "FuzzWork.h"
#include "data/maps/MapGameDataFile.h"

namespace {

// What a written file gives back: a negative FOOD is the scenario's, the exit cell and a map
// given beside a location type are written only with their map, and EXITOBJ's object not at all.
auto Kept(const CMapGameData& d) {
  const bool exit = d.exitMap != 0;
  return std::make_tuple(
      d.flags, d.DARK, d.WIND, d.FOOD < 0 ? -1 : d.FOOD, d.ENCTABLE, d.EGTABLE, d.TRIGGERLIST,
      d.STARTSCRIPT, d.EXITSCRIPT, d.TURNSCRIPT, d.AIMOVETYPE, d.AIATTACKTYPE, d.AIATTACKMAPVEHICLE,
      d.RANGEDATTACK, d.NOVM, d.NOREPGROUP, d.RANGEDRETREAT, d.SECURITY, d.ZMFLOOR, d.ZMWALL,
      d.ZMCWOS, d.ZMSTARTSCRIPT, d.BSTART != nullptr, d.upMapType, d.upMapType ? 0 : d.upMap,
      d.downMapType, d.downMapType ? 0 : d.downMap, d.exitMap, exit ? d.exitX : 0,
      exit ? d.exitY : 0, d.SAVE, d.GROUP, d.MBUFFER, d.FBUFFER, d.USECBUFFERING, d.ENCCOUNT,
      d.CRTURN, d.PCREP, d.PARTYSPLIT, d.PSTTRIGGER);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const char* name : {"map1.dat", "inc.dat"}) fuzzwork::Write(name, data, size);
  std::unique_ptr<CMapGameData> read = LoadMapGameDatFromDataDir(1, 1);
  if (!read) std::abort();  // the file is there
  if (!SaveMapGameDat(*read, "saved.dat")) std::abort();
  std::unique_ptr<CMapGameData> again = LoadMapGameDat("saved.dat", 1);
  if (!again || Kept(*again) != Kept(*read)) std::abort();
  return 0;
}
