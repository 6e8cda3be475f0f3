// What each world turn costs a character or a creature: food at the food rate, light at the light
// rate, poison at the poison rate; paralysis wears off and a sleeper may wake.
#include <algorithm>

#include "data/rules/Dice.h"
#include "framework/Debug.h"
#include "framework/Print.h"
#include "world/Dice.h"
#include "world/Game.h"
#include "world/combat/HitPoints.h"

namespace {

constexpr uint8_t kMaxSleepTurns = 64;
constexpr int kSleepSave = 3;  // WILL

bool IsCharacterFigure(const CCreatureObj& creature) {
  return creature.def && creature.def->behavior == kBehaviorPC;
}

// Counts a timer up to its rate: true, the timer back at 0, when the rate is reached.
template <class Timer, class Rate>
bool ReachesRate(Timer* timer, Rate rate) {
  if (++*timer < rate) return false;
  *timer = 0;
  return true;
}

}  // namespace

void CGame::UpdateFood() {
  if (!foodRate || !ReachesRate(&foodTimer, foodRate)) return;
  if (party)
    FeedParty();
  else
    EatFood(activeChar.get());
}

void CGame::EatFood(CPCRecord* pc) {
  if (!pc) return;
  CGInventory* inventory = pc->inventory.get();
  CItemObj* food = inventory && pc->foodItem ? inventory->GetItemObj(pc->foodItem) : nullptr;
  if (!food && inventory) {
    food = inventory->FindType(kItemTypeFood);
    if (food) pc->foodItem = food->defId;
  }
  if (food && food->count != 0) {
    ConsumeInvUnit(food);
    return;
  }
  CCreatureObj* figure = pc->creature;
  if (!figure) return;
  if (!NOFOODDAMAGE) {
    figure->hp = 0;
    return;
  }
  const int maxHP = figure->def ? figure->def->maxHP : 0;
  const int damage = PercentOfMin1(uint16_t(std::max(maxHP, 0)), NOFOODDAMAGE);
  LowerHitPoints(figure->hp, damage);
  PrintLine("Starvation damage: %d", damage);
}

void CGame::UpdateLight() {
  if (lightPoints > 0) {
    // Without LIGHTRATE light burns every turn.
    const bool spent = !LIGHTRATE || (lightRate && ReachesRate(&lightTimer, lightRate));
    if (spent) {
      lightPoints = int16_t(std::max(lightPoints - lightAmount, 0));
      if (dark) PrintLine("IT'S DARK!");
    }
  }
  if (lightPoints > 0 || !GetMapDarkness()) return;
  if (!delayTurns) PrintLine("IT'S DARK!");
  SetDarkness(1);
  redrawPending = 1;
}

void CGame::UpdatePoisonAndSleep(CCreatureObj* creature) {
  if (!creature) return;
  if (creature->armsParalysed) --creature->armsParalysed;
  if (creature->legsParalysed) --creature->legsParalysed;
  const bool character = IsCharacterFigure(*creature);

  if (creature->poisoned) {
    const uint8_t rate = character ? poisonPCRate : poisonBaseRate;
    const bool strikes =
        !POISONRATE || (poisonBaseRate && ReachesRate(&creature->poisonTimer, rate));
    // A stale id from a save or an object list names no power: then no damage comes.
    const CPowerDef* poison = strikes ? GetEffectPower(creature->poisoned) : nullptr;
    if (poison) {
      const int damage =
          DiceRoll(poison->diceCount, poison->diceSides, poison->diceBonus) * poisonDamageMult;
      LowerHitPoints(creature->hp, damage);
      if (character) {
        PrintLine("Poison damage: %d", damage);
        DoFXAtPC(poison->fxKind, poison->fxSound);
      } else {
        PrintLine("%s takes poison damage: %d", creature->GetName(), damage);
      }
    }
  }

  if (!creature->asleep) return;
  // A character sleeps only while the sleep has hold of it.
  if (character && !(activeChar && (activeChar->pcFlags & kPCAsleep))) return;
  const CPowerDef* sleep = GetEffectPower(creature->asleep);
  if (!sleep) return;
  if (!character || (party && !splitSlot))
    PrintLine("%s is asleep!", creature->GetName());
  else if (!party)
    PrintLine("You are asleep!");
  if (creature->sleepTurns < kMaxSleepTurns) {
    const int save =
        GetPowerSave(sleep, kSleepSave, creature, character ? activeChar.get() : nullptr);
    DBGMessage("Sleep save=%d (%d)", save, creature->sleepSaveTarget);
    if (save < creature->sleepSaveTarget) {
      ++creature->sleepTurns;
      return;
    }
  }
  if (!character || party)
    PrintLine("%s wakes up!", creature->GetName());
  else
    PrintLine("You wake up!");
  creature->asleep = 0;
  creature->sleepTurns = 0;
  creature->sleepSaveTarget = 0;
  if (character) activeChar->pcFlags &= uint8_t(~kPCAsleep);
}
