// Powers: the saving throw against a power, and the terrain effects that strike at a rate.
#include <cstdint>

#include "data/PointCounters.h"
#include "framework/Print.h"
#include "framework/Random.h"
#include "world/Game.h"

namespace {

constexpr int kSaveFORT = 1, kSaveREF = 2, kSaveWILL = 3;

int DefinitionSave(const CCreatureDef* def, int type) {
  if (!def) return 0;
  switch (type) {
    case kSaveFORT:
      return def->fortSave;
    case kSaveREF:
      // Only WILL reaches this case, because GetPowerSave rejects other types first.
      return def->refSave;
    default:
      return def->willSave;
  }
}

int ModifierType(int type) {
  switch (type) {
    case kSaveFORT:
      return kModFORT;
    case kSaveREF:
      return kModREF;
    default:
      return kModWILL;
  }
}

}  // namespace

// Rolls 1 to 100 and adds the creature's save and, with a record given, the character's bonus: a
// roll of 40 with a save of 15 and a bonus of 5 returns 60. The caller compares the result; no
// target is known here.
int CGame::GetPowerSave(const CPowerDef* power, int defaultType, const CCreatureObj* creature,
                        CPCRecord* pc) {
  if (!power || !creature) {
    PrintLine("ERROR (GetPowerSave): Missing parameter");
    return 0;
  }
  // The power's own save type wins; 0 means it names none and the caller's default applies.
  const int type = power->saveType ? power->saveType : defaultType;
  if (type != kSaveFORT && type != kSaveREF && type != kSaveWILL) {
    PrintLine("ERROR (GetPowerSave): Invalid save type (%d)", type);
    return 0;
  }
  const int roll = RandomInt(1, 100);
  int modified = roll + DefinitionSave(creature->def, type);
  if (pc) modified += UsePCModBonus(ModifierType(type), pc);
  if (VERBOSITY >= 3 && creature->aiState == aistate::PC)
    PrintLine("Save: %c  Roll: %d  Modified: %d", "FRW"[type - 1], roll, modified);
  // The extremes go by the bare roll and discard the sum, though the line above has already
  // printed it. A 100 returns the largest int, which no target can exceed.
  if (roll == 100) {
    PrintLine("Critical success!");
    return INT32_MAX;
  }
  if (roll == 1) {
    PrintLine("Critical failure!");
    // A 1 on the die gives 1 whatever the bonuses, unlike the 0 of the error exits.
    return 1;
  }
  return modified;
}

int CGame::DoTerrainEffect(uint16_t, CCreatureObj*, CCreatureObj*) {
  PrintLine("ERROR (DoTerrainEffect): not built yet");
  return 0;
}

int CGame::DoEffectNPC(uint16_t, CCreatureObj*, CCreatureObj*, const uint8_t*) {
  PrintLine("ERROR (DoEffectNPC): not built yet");
  return 0;
}

int DoEffect(CGame&, uint16_t, CCreatureObj*, CCreatureObj*, const uint8_t*) {
  PrintLine("ERROR (DoEffect): not built yet");
  return 0;
}
