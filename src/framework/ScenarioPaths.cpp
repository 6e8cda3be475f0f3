#include "framework/ScenarioPaths.h"

namespace {

int g_redirectedScenario = -1;
std::string g_redirectedFolder;

// A file of the current save folder.
std::string SaveDirFile(int scenarioID, const std::string& name) {
  return MakeSaveDirPath(scenarioID) + "\\" + name;
}

}  // namespace

std::string GetScenarioDir(int scenarioID) { return "DATA" + std::to_string(scenarioID); }

const char* GetSaveRootDir() { return "save"; }

const char* GetSaveDirPrefix() { return "save\\Default"; }

std::string MakeSaveDirPath(int scenarioID) {
  if (scenarioID == g_redirectedScenario) return g_redirectedFolder;
  return GetSaveDirPrefix() + std::to_string(scenarioID);
}

CSaveDirRedirect::CSaveDirRedirect(int scenarioID, const char* folder) {
  g_redirectedScenario = scenarioID;
  g_redirectedFolder = folder;
}

CSaveDirRedirect::~CSaveDirRedirect() {
  g_redirectedScenario = -1;
  g_redirectedFolder.clear();
}

std::string GetSaveMapPath(int scenarioID, uint16_t mapID) {
  return SaveDirFile(scenarioID, std::to_string(mapID) + ".map");
}

std::string MakeSaveDirMapPath(int scenarioID, uint16_t mapID) {
  return SaveDirFile(scenarioID, "map" + std::to_string(mapID) + ".dat");
}

std::string MakeSaveDirQMStackPath(int scenarioID, uint16_t mapID) {
  return SaveDirFile(scenarioID, "qmstack" + std::to_string(mapID) + ".dat");
}

std::string MakeSaveDirEGSavePath(int scenarioID, uint16_t mapID) {
  return SaveDirFile(scenarioID, "egsave" + std::to_string(mapID) + ".dat");
}

std::string MakeSaveDirTrigSavePath(int scenarioID, uint16_t listNumber) {
  return SaveDirFile(scenarioID, "trigsave" + std::to_string(listNumber) + ".dat");
}

const char* GetPCFileName() { return "pc.dat"; }

std::string MakePCFileName() { return GetPCFileName(); }
