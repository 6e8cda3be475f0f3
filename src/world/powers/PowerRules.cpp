/*
 * Answers the questions the power code asks again and again: which save a kind rolls, whose record
 * and which cell stand for a target, and how much the dice deal. No state is kept here between
 * calls. LoseHitPoints changes the creature first, then has the status panel show the new number.
 */
#include "world/powers/PowerRules.h"

#include <algorithm>

#include "data/rules/Dice.h"
#include "world/Game.h"
#include "world/combat/HitPoints.h"

int GetKindSave(int kind) {
  switch (kind) {
    case powerkind::THEFT:
      return kSaveREF;
    case powerkind::DAMAGE:
    case powerkind::POISON:
      return kSaveFORT;
    case powerkind::LPARALYZE:
    case powerkind::APARALYZE:
    case powerkind::SLEEP:
    case powerkind::STUN:
    case powerkind::TRANSFERHP:
    case powerkind::SLEEPEX:
    case powerkind::PENALTY:
      return kSaveWILL;
    default:
      return kSaveNone;
  }
}

const char* TextOrEmpty(const char* text) { return text ? text : ""; }

CPCRecord* GetPowerRecord(const CGame& game, const CCreatureObj& target) {
  const CCreatureDef* def = target.def;
  if (def && def->behavior == kBehaviorPC && def->pcRecord) return def->pcRecord;
  return game.activeChar.get();
}

void GetPowerFXPos(const CGame& game, const CCreatureObj& target, int* x, int* y) {
  *x = game.splitSlot ? target.x : game.pcX;
  *y = game.splitSlot ? target.y : game.pcY;
}

int RollPowerDamage(const CPowerDef& power, bool reduced) {
  const int damage = DiceRoll(power.diceCount, power.diceSides, power.diceBonus);
  if (!reduced) return damage;
  // With param1 at 50 a roll of 9 gives 4.5, cut to 4; a roll of 1 gives 0.5, cut to 0 and raised
  // to 1.
  return std::max(int(damage * power.param1 * 0.01), 1);
}

void LoseHitPoints(CGame& game, CCreatureObj& creature, int32_t loss) {
  LowerHitPoints(creature.hp, loss);
  if (game.activeChar && game.activeChar->creature == &creature)
    game.UpdateSBField(sbfield::HP, creature.hp);
}
