// CPowerDef: a special power, owned by a creature definition or an effects-table entry.
#pragma once

#include <cstdint>
#include <memory>

#include "data/StringObject.h"
#include "script/ScriptFile.h"

// Option flags of a power.
constexpr uint8_t kPowerDoInitialFX = 1;
constexpr uint8_t kPowerDoSave = 2;
constexpr uint8_t kPowerFlag1 = 4;

// Power kinds, the values of the power type keywords.
namespace powerkind {
enum : uint16_t {
  LPARALYZE = 1,
  APARALYZE = 2,
  THEFT = 3,
  DARKNESS = 4,
  DAMAGE = 5,
  POISON = 6,
  SLEEP = 7,
  STUN = 8,
  HEALSELF = 9,
  TRANSFERHP = 10,
  SLEEPEX = 11,
  PENALTY = 12,
  SCRIPT = 13,
  CIRCLE = 14,
  TEST = 15
};
}

struct CIdRange {
  uint16_t low = 0;
  uint16_t high = 0;
};

class CPowerDef {
 public:
  CPowerDef() = default;
  CPowerDef(const CPowerDef&) = delete;
  CPowerDef& operator=(const CPowerDef&) = delete;

  // True when a roll of 1..100 is at most the chance.
  bool RollChance() const;

  uint16_t effectId = 0;  // owning effects-table entry; 0 for a creature's own power
  CStringObject name;
  uint16_t powerType = 0;
  uint16_t range = 0;
  uint8_t checkLOS = 0;
  uint16_t duration = 0;
  uint8_t powerLevel = 0;
  uint8_t saveType = 0;
  uint8_t frequency = 0;
  uint8_t turnRate = 0;
  uint8_t saveTarget = 0;
  uint16_t resistItem = 0;
  uint16_t replacementItem = 0;
  uint16_t resistItemUnits = 0;
  uint16_t resistanceId = 0;
  uint16_t diceCount = 0;
  uint16_t diceSides = 0;
  uint16_t diceBonus = 0;
  uint16_t fxKind = 0;
  uint16_t fxSound = 0;
  uint16_t resistedFXKind = 0;
  uint16_t resistedFXSound = 0;
  uint16_t rangeFX = 0;
  uint16_t param1 = 0;
  uint16_t param2 = 0;
  // The id ranges and the script are held apart, so what is freed never depends on the
  // power type, which the data may give in any combination.
  uint16_t idRangeCount = 0;
  std::unique_ptr<CIdRange[]> idRanges;
  ScriptPtr script;
  uint8_t chance = 0;
  CStringObject message;
  uint8_t optionFlags = 0;
};
