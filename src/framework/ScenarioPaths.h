// Folders of a scenario and of its current save, as engine paths.
#pragma once

#include <cstdint>
#include <string>

// "DATA<n>": the scenario's own files.
std::string GetScenarioDir(int scenarioID);
// "save\Default": followed by the scenario id, the folder of its current save.
const char* GetSaveDirPrefix();
// save\Default<n>\<map ID>.map, where a saved map grid lives.
std::string GetSaveMapPath(int scenarioID, uint16_t mapID);
