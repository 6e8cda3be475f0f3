// Loading one map of a scenario by its ID, from the map set DATA<n>\MAPSET.dat
// or from its bare grid DATA<n>\<ID>.map, and saving a map's grid into the
// current save folder. Every loader returns 1 or 0 and fills its out
// parameter only on success; failures are printed where they happen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "display/TileMap.h"

// The map set's section for the map, else the bare grid.
int LoadCreateMap(std::unique_ptr<CTileMap>* out, int scenarioID, uint16_t mapID);
// The map from its MAPSET.dat section; a map without one gets the bare grid
// with the defaults. A section's grid comes from the save folder when saved there.
int LoadCreateMapMS(std::unique_ptr<CTileMap>* out, int scenarioID, uint16_t mapID);
// A map with only the grid DATA<n>\<ID>.map.
int LoadCreateMapFile(std::unique_ptr<CTileMap>* out, int scenarioID, uint16_t mapID);
// How many maps the scenario has: the IDs of MAPSET.dat's sections and of the bare grids
// DATA<n>\<ID>.map, each once.
size_t CountScenarioMaps(int scenarioID);
// The length of the grid file SaveMap writes for the map: its grid in the scenario (its
// section's, else the bare one) is of the same size. 0 when the scenario has no such grid of
// tile IDs.
uint64_t ScenarioMapGridBytes(int scenarioID, uint16_t mapID);
// The grid to save\Default<n>\<ID>.map.
int SaveMap(const CTileMap* map, int scenarioID);

// A grid file of 16-bit tile IDs; null, without a message, when it does not
// load or its cells are of another size.
std::unique_ptr<CBArray> LoadMapGrid(const std::string& path);
