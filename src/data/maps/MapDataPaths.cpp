/*
 * Builds the paths of map data files by joining a scenario or buffer folder with a file name;
 * nothing here touches the disk.
 */
#include "data/maps/MapDataPaths.h"

#include "data/saves/SaveFolders.h"
#include "framework/FilePath.h"
#include "framework/ScenarioPaths.h"

namespace {

// The id is written without padding, so map 7 is map7.dat.
std::string MapFileName(uint16_t mapID) { return "map" + std::to_string(mapID) + ".dat"; }

}  // namespace

std::string MakeDataDirMapPath(int scenario, uint16_t mapID) {
  return JoinPath(GetScenarioDir(scenario), MapFileName(mapID));
}

std::string MakeNamedMapDataPath(int scenario, const char* name) {
  if (!StaysInsideFolder(name)) return std::string();
  return JoinPath(GetScenarioDir(scenario), std::string(name) + ".dat");
}

std::string MakeBufferDirMapPath(int buffer, uint16_t mapID) {
  return JoinPath(MakeBufferDirPath(buffer), MapFileName(mapID));
}
