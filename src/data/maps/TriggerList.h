// Triggers: numbered scripts bound to map cells (their ids live in the map's CQMap) or to
// rectangles of the map (zones). A map's trigger list is DATA<n>\triglist<k>.dat, k being the
// map's TRIGGERLIST number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/OwnedList.h"
#include "script/ScriptFile.h"

class CQMap;

// Trigger flags.
constexpr uint8_t kTriggerOnce = 1;
constexpr uint8_t kTriggerDone = 2;
constexpr uint8_t kTriggerRemove = 4;
constexpr uint8_t kTriggerNoIncap = 16;
constexpr uint8_t kTriggerMoveOnly = 32;
constexpr uint8_t kTriggerImmediate = 64;
constexpr uint8_t kTriggerRunning = 128;  // while its own script runs
// Trigger flags 2.
constexpr uint8_t kTriggerNoDark = 1;

struct CTrigger {
  ScriptPtr script;  // external (script<id>.dat) or internal
  uint8_t flags = 0;
  uint8_t flags2 = 0;
  uint8_t redraw = 1;  // the script's auto-redraw switch
  uint16_t terrainCap = 0;
  uint16_t creatureTerrain = 0;  // what creatures meet at the trigger's cells
  uint8_t scriptFlag = 0;        // handed to the script as its parameter
};

// An inclusive rectangle of cells and the trigger it fires.
struct CTriggerZone {
  int16_t x1 = 0;
  int16_t y1 = 0;
  int16_t x2 = 0;
  int16_t y2 = 0;
  uint16_t triggerId = 0;
};

// The triggers under their ids, in file order; the zones from slot 1.
class CTriggerList : public OwnedVPIList<CTrigger> {};
class CTriggerZoneList : public OwnedVPList<CTriggerZone> {};

// Reads a trigger list file, marking the trigger cells in the grid; null when the file cannot
// be opened, makes no list or fails (the messages say why). The zones, when the file makes
// them and a list, go to *zones.
std::unique_ptr<CTriggerList> LoadTriggerList(const char* path, int scenario, CQMap* qmap,
                                              std::unique_ptr<CTriggerZoneList>* zones);
// DATA<scenario>\triglist<k>.dat.
std::string TriggerListPath(int scenario, uint16_t listNumber);
std::unique_ptr<CTriggerList> LoadTriggerListByID(int scenario, uint16_t listNumber, CQMap* qmap,
                                                  std::unique_ptr<CTriggerZoneList>* zones);
