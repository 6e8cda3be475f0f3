#include "framework/ScenarioPaths.h"

std::string GetScenarioDir(int scenarioID) { return "DATA" + std::to_string(scenarioID); }

const char* GetSaveDirPrefix() { return "save\\Default"; }

std::string GetSaveMapPath(int scenarioID, uint16_t mapID) {
  return GetSaveDirPrefix() + std::to_string(scenarioID) + "\\" + std::to_string(mapID) + ".map";
}
