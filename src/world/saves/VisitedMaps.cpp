#include "world/saves/VisitedMaps.h"

#include <cstdint>

#include "data/saves/SaveFileNames.h"
#include "framework/DirIterator.h"
#include "framework/FileOps.h"
#include "framework/ScenarioPaths.h"

std::string FindLostMapFile(int scenario) {
  CDirIterator dir;
  if (!dir.Open(MakeSaveDirPath(scenario).c_str())) return {};
  while (const char* name = dir.NextFile()) {
    uint32_t mapID = 0;
    if (!NumberedName(name, "qmstack", ".dat", &mapID) && !NumberedName(name, "", ".map", &mapID))
      continue;
    if (!mapID || mapID > UINT16_MAX) continue;
    const std::string path = MakeSaveDirMapPath(scenario, uint16_t(mapID));
    if (!AFileExists(path.c_str())) return path;
  }
  return {};
}
