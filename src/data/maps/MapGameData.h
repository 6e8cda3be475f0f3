// CMapGameData: the game settings of one map, read from and written to its map data file.
// Fields named in capitals are set by the keyword of the same name.
#pragma once

#include <cstdint>

#include "framework/HeapString.h"

// Bits of CMapGameData::flags.
constexpr uint8_t kMapInitDone = 1;  // the first-visit set-up has run
constexpr uint8_t kMapNoExitMapISC = 2;
constexpr uint8_t kMapDoTriggers = 4;
constexpr uint8_t kMapNoGroupRetreat = 8;
constexpr uint8_t kMapZMCBack = 16;

// NOVM given without a value.
constexpr uint8_t kNOVMAlways = 255;

class CMapGameData {
 public:
  uint8_t flags = 0;
  uint8_t DARK = 0;
  uint8_t WIND = 0;
  int16_t FOOD = -1;  // negative: the scenario's
  uint16_t ENCTABLE = 0;
  uint8_t EGTABLE = 0;
  uint16_t TRIGGERLIST = 0;
  uint16_t STARTSCRIPT = 0;
  uint16_t EXITSCRIPT = 0;
  uint16_t TURNSCRIPT = 0;
  uint8_t AIMOVETYPE = 0;
  uint8_t AIATTACKTYPE = 0;
  uint8_t AIATTACKMAPVEHICLE = 0;
  uint8_t RANGEDATTACK = 0;
  uint8_t NOVM = 0;
  uint8_t NOREPGROUP = 0;
  uint8_t RANGEDRETREAT = 0;
  uint8_t SECURITY = 0;
  uint16_t ZMFLOOR = 0;
  uint16_t ZMWALL = 0;
  uint8_t ZMCWOS = 0;
  uint16_t ZMSTARTSCRIPT = 0;
  HeapStringPtr BSTART;
  uint8_t upMapType = 0;  // a location type named instead of a map
  uint16_t upMap = 0;
  uint8_t downMapType = 0;
  uint16_t downMap = 0;
  uint16_t exitMap = 0;
  uint16_t exitX = 0;
  uint16_t exitY = 0;
  uint16_t exitObject = 0;
  uint8_t SAVE = 0;
  uint16_t GROUP = 0;
  uint8_t MBUFFER = 0;
  uint8_t FBUFFER = 0;
  uint8_t USECBUFFERING = 0;
  int32_t ENCCOUNT = 0;
  int16_t CRTURN = 0;
  int16_t PCREP = 0;
  uint8_t PARTYSPLIT = 0;
  uint16_t PSTTRIGGER = 0;
};
