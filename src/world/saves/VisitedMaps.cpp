/*
 * Walks the current save folder and stops at the first stack order or grid file whose map has no
 * data file.
 */
#include "world/saves/VisitedMaps.h"

#include <cstdint>

#include "framework/DirIterator.h"
#include "framework/FileOps.h"
#include "framework/SaveFileNames.h"
#include "framework/ScenarioPaths.h"

std::string FindLostMapFile(int scenario) {
  CDirIterator dir;
  if (!dir.Open(MakeSaveDirPath(scenario).c_str())) return {};
  while (const char* name = dir.NextFile()) {
    SaveFile file;
    uint32_t mapID = 0;
    if (!ClassifySaveFileName(name, &file, &mapID) ||
        (file != SaveFile::kStackOrder && file != SaveFile::kGrid))
      continue;
    // Ids past 65535 are skipped, since the cast would turn 65537 into map 1.
    if (!mapID || mapID > UINT16_MAX) continue;
    const std::string path = MakeSaveDirMapPath(scenario, uint16_t(mapID));
    if (!AFileExists(path.c_str())) return path;
  }
  return {};
}
