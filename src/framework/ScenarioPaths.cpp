/*
 * Puts together the relative paths of a scenario's folder and its current save. The save file
 * builders go through MakeSaveDirFilePath, which takes the folder from MakeSaveDirPath and the
 * name from SaveFileName, so a CSaveDirRedirect, held in two globals, moves them together.
 */
#include "framework/ScenarioPaths.h"

namespace {

// -1 while no redirect lives.
int g_redirectedScenario = -1;
std::string g_redirectedFolder;

}  // namespace

std::string GetScenarioDir(int scenarioID) { return "DATA" + std::to_string(scenarioID); }

const char* GetSaveRootDir() { return "save"; }

const char* GetSaveDirPrefix() { return "save\\Default"; }

std::string MakeSaveDirPath(int scenarioID) {
  if (scenarioID == g_redirectedScenario) return g_redirectedFolder;
  return GetSaveDirPrefix() + std::to_string(scenarioID);
}

// There is one slot, so redirects must not overlap: a second replaces the first, and the end of
// either clears it. The folder text is copied.
CSaveDirRedirect::CSaveDirRedirect(int scenarioID, const char* folder) {
  g_redirectedScenario = scenarioID;
  g_redirectedFolder = folder;
}

CSaveDirRedirect::~CSaveDirRedirect() {
  g_redirectedScenario = -1;
  g_redirectedFolder.clear();
}

std::string MakeSaveDirFilePath(int scenarioID, SaveFile file, uint32_t number) {
  return MakeSaveDirPath(scenarioID) + "\\" + SaveFileName(file, number);
}

std::string GetSaveMapPath(int scenarioID, uint16_t mapID) {
  return MakeSaveDirFilePath(scenarioID, SaveFile::kGrid, mapID);
}

std::string MakeSaveDirMapPath(int scenarioID, uint16_t mapID) {
  return MakeSaveDirFilePath(scenarioID, SaveFile::kMapData, mapID);
}

std::string MakeSaveDirQMStackPath(int scenarioID, uint16_t mapID) {
  return MakeSaveDirFilePath(scenarioID, SaveFile::kStackOrder, mapID);
}

std::string MakeSaveDirEGSavePath(int scenarioID, uint16_t mapID) {
  return MakeSaveDirFilePath(scenarioID, SaveFile::kEncounters, mapID);
}

std::string MakeSaveDirTrigSavePath(int scenarioID, uint16_t listNumber) {
  return MakeSaveDirFilePath(scenarioID, SaveFile::kTriggers, listNumber);
}

const char* GetPCFileName() {
  // Static, so that the returned pointer stays valid after the call.
  static const std::string name = SaveFileName(SaveFile::kCharacter);
  return name.c_str();
}

std::string MakePCFileName() { return GetPCFileName(); }
