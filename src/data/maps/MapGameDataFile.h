// The map game data of a map data file: the keyword lines before its first object list.
#pragma once

#include <cstdint>
#include <memory>

#include "data/maps/MapGameData.h"

// A record with the file's settings over the defaults; null when the file does not open.
// GINCLUDE: names a file of DATA<scenario>, wherever the map file lies.
std::unique_ptr<CMapGameData> LoadMapGameDat(const char* path, int scenario);
// DATA<n>\map<m>.dat.
std::unique_ptr<CMapGameData> LoadMapGameDatFromDataDir(int scenario, uint16_t mapID);
// DATA<n>\<name>.dat, the map's GAMEDAT: name; null for a name that would leave the folder.
std::unique_ptr<CMapGameData> LoadMapGameDatFromNamedFile(int scenario, const char* name);
// save\Default<n>\map<m>.dat.
std::unique_ptr<CMapGameData> LoadMapGameDatFromSaveDir(int scenario, uint16_t mapID);

// Creates the file with the magic line and the settings that differ from the defaults; the
// object lists are appended after them. 0 when the file does not open.
int SaveMapGameDat(const CMapGameData& data, const char* path);
int SaveMapGameDatToSaveDir(const CMapGameData& data, int scenario, uint16_t mapID);
