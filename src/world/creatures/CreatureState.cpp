/*
 * Reads a creature's state fields without changing them: one function tests for flight, the other
 * prints the condition line and counts anything below 1 hit point as dead.
 */
#include "world/creatures/CreatureState.h"

#include "data/maps/MapObjects.h"
#include "framework/Print.h"

int IsFleeingState(const CCreatureObj* creature) {
  if (!creature) return 0;
  const uint8_t state = creature->aiState;
  return state == aistate::RETREAT || state == aistate::LEAVING || state == aistate::CORNERED;
}

void DisplayCondition(const CCreatureObj& creature) {
  if (creature.hp < 1) {
    PrintLine(" DEAD");
    return;
  }
  // A party character's own creature is told of in its limbs.
  const bool character = creature.def && creature.def->behavior == aistate::PC;
  // Set by paralysis or sleep so that " GOOD" is not added after them; poison comes last and shuts
  // it out through the else.
  bool told = false;
  if (creature.armsParalysed) {
    PrintNoNewLine(character ? " ARMS PARALYZED " : " ATTACKS IMMOBILIZED ");
    told = true;
  }
  if (creature.legsParalysed) {
    PrintNoNewLine(character ? " LEGS PARALYZED " : " MOVEMENT IMMOBILIZED ");
    told = true;
  }
  if (creature.asleep) {
    PrintNoNewLine(" ASLEEP ");
    told = true;
  }
  if (creature.poisoned)
    PrintNoNewLine(" POISONED ");
  else if (!told)
    PrintNoNewLine(" GOOD");
  PrintNewLine();
}
