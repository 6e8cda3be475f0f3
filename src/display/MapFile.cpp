// Map grids on their own: the bare .map of a scenario and the saved one.
#include <new>

#include "display/MapSet.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

std::unique_ptr<CBArray> LoadMapGrid(const std::string& path) {
  std::unique_ptr<CBArray> grid(new (std::nothrow) CBArray);
  int cellSize = 0;
  // Cells of another size are not tile IDs: read as such they would run past
  // or fall short of every row.
  if (!grid || !grid->Load(path.c_str()) || !grid->GetDims(nullptr, nullptr, &cellSize) ||
      cellSize != int(sizeof(uint16_t)))
    return nullptr;
  return grid;
}

int LoadCreateMapFile(std::unique_ptr<CTileMap>* out, int scenarioID, uint16_t mapID) {
  if (!out) return 0;
  const std::string path = GetScenarioDir(scenarioID) + "\\" + std::to_string(mapID) + ".map";
  std::unique_ptr<CTileMap> map(new (std::nothrow) CTileMap);
  if (map) map->grid = LoadMapGrid(path);
  if (!map || !map->grid) {
    PrintLine("ERROR: Could not load %s", path.c_str());
    return 0;
  }
  map->mapID = mapID;
  *out = std::move(map);
  return 1;
}

int LoadCreateMap(std::unique_ptr<CTileMap>* out, int scenarioID, uint16_t mapID) {
  return LoadCreateMapMS(out, scenarioID, mapID) || LoadCreateMapFile(out, scenarioID, mapID);
}

int SaveMap(const CTileMap* map, int scenarioID) {
  if (!map) return 0;
  uint8_t* cells = nullptr;
  if (!map->grid || !map->grid->GetData(&cells)) {
    PrintLine("ERROR (SaveMap): Could not get map array for map %d", map->mapID);
    return 0;
  }
  const std::string path = GetSaveMapPath(scenarioID, map->mapID);
  if (!map->grid->Save(path.c_str())) {
    PrintLine("ERROR (SaveMap): Could not save map %s", path.c_str());
    return 0;
  }
  return 1;
}
