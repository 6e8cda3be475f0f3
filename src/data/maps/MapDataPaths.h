// Where a map's data file lives: the scenario's copy, a named file of the scenario, the current
// save and a buffer folder.
#pragma once

#include <cstdint>
#include <string>

// DATA<n>\map<m>.dat.
std::string MakeDataDirMapPath(int scenario, uint16_t mapID);
// DATA<n>\<name>.dat; empty for a name that would leave the scenario folder.
std::string MakeNamedMapDataPath(int scenario, const char* name);
// save\Buffer<g>\map<m>.dat.
std::string MakeBufferDirMapPath(int buffer, uint16_t mapID);
