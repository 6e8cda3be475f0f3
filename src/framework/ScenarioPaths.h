// Folders and files of a scenario and of its current save, as engine paths.
#pragma once

#include <cstdint>
#include <string>

#include "framework/SaveFileNames.h"

// "DATA<n>": the scenario's own files.
std::string GetScenarioDir(int scenarioID);
// "save": every save, the current ones and the named ones.
const char* GetSaveRootDir();
// "save\Default": followed by the scenario id, the folder of its current save.
const char* GetSaveDirPrefix();
// save\Default<n>: the current save of the scenario.
std::string MakeSaveDirPath(int scenarioID);
// While one lives, the current save of the scenario is written to and read from the folder
// given: a save is made whole in a new folder before that takes the current one's place.
class CSaveDirRedirect {
 public:
  CSaveDirRedirect(int scenarioID, const char* folder);
  ~CSaveDirRedirect();
  CSaveDirRedirect(const CSaveDirRedirect&) = delete;
  CSaveDirRedirect& operator=(const CSaveDirRedirect&) = delete;
};
// save\Default<n>\<the file's name>.
std::string MakeSaveDirFilePath(int scenarioID, SaveFile file, uint32_t number = 0);
// save\Default<n>\<map ID>.map, where a saved map grid lives.
std::string GetSaveMapPath(int scenarioID, uint16_t mapID);
// save\Default<n>\map<m>.dat: a saved map's data file.
std::string MakeSaveDirMapPath(int scenarioID, uint16_t mapID);
// save\Default<n>\qmstack<m>.dat: the object stack order of a saved map.
std::string MakeSaveDirQMStackPath(int scenarioID, uint16_t mapID);
// save\Default<n>\trigsave<k>.dat: the saved state of trigger list k.
std::string MakeSaveDirTrigSavePath(int scenarioID, uint16_t listNumber);
// save\Default<n>\egsave<m>.dat: the encounters a map keeps of the groups the party fled from.
std::string MakeSaveDirEGSavePath(int scenarioID, uint16_t mapID);
// "pc.dat": the character file of a game without a party.
const char* GetPCFileName();
std::string MakePCFileName();
