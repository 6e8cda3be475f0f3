// CPCRecord: one player character.
#pragma once

#include <cstdint>

#include "data/HeldRecords.h"

class CClassDef;
class CCreatureObj;

class CPCRecord {
 public:
  CPCRecord() = default;
  ~CPCRecord();
  CPCRecord(const CPCRecord&) = delete;
  CPCRecord& operator=(const CPCRecord&) = delete;

  CClassDef* classDef = nullptr;  // not owned
  int16_t attrib[6] = {};         // STR, DEX, CON, INT, WIS, CHA
  int16_t bcStats[5] = {};        // AC, attack bonus, dice count, dice sides, damage bonus
  int32_t level = 0;
  int32_t xp = 0;
  int16_t sp = 0;
  int16_t spMax = 0;  // 0: no spell points
  // The character's figure on the map, with its own definition; both owned.
  CCreatureObj* creature = nullptr;
};
