// Groups of creatures: a creature provoked into attacking, a whole group angered with the
// defenders, the party's reputation on the map, and the retreat of the hostile creatures once
// enough of them have fallen.
#include "data/maps/MapGameData.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

// Every placed creature of the map in slot order.
template <class Visit>
void ForEachCreature(const CCreatureObjList* creatures, Visit visit) {
  // Slots count from 1, so slot 0 is never visited. Empty slots are passed over, and a null list
  // ends the walk before its size is asked.
  for (int slot = 1; creatures && slot <= creatures->GetSize(); ++slot)
    if (CCreatureObj* creature = AtPosition(creatures, slot)) visit(*creature);
}

bool IsFearless(const CCreatureObj& creature) {
  return creature.def && (creature.def->combatFlags & kCombatFearless);
}

}  // namespace

void CGame::SetNPCAttacking(CCreatureObj* creature) {
  if (!creature) return;
  // A retreating creature goes on retreating however often it is provoked. A cornered one turns
  // ENRAGED instead of ATTACK, and a further call leaves it so.
  switch (creature->aiState) {
    case aistate::RETREAT:
    case aistate::ENRAGED:
      return;
    case aistate::CORNERED:
      creature->aiState = aistate::ENRAGED;
      return;
    default:
      creature->aiState = aistate::ATTACK;
  }
}

void CGame::ProvokeCreature(CCreatureObj* creature) {
  if (!creature) return;
  if (IsPeaceful(*creature)) {
    creature->stateFlags |= kStatePeaceful;
    // Counts only once the counter is nonzero; from 0 it is not started here.
    if (zoomProvoked) ++zoomProvoked;
  }
  SetNPCAttacking(creature);
  // Taking kAttacksPCEnemies away matters to CheckGroupRetreat, which passes over creatures that
  // carry it.
  creature->attackTargets =
      uint8_t((creature->attackTargets | kAttacksPCs) & ~unsigned(kAttacksPCEnemies));
}

int CGame::AngerGroup(uint8_t group, int onlyGroup) {
  ForEachCreature(creatures.get(), [&](CCreatureObj& creature) {
    // Group 0 means no group: AngerGroup(0, 0) provokes just the defenders, AngerGroup(0, 1)
    // nobody.
    const bool member = creature.groupId && creature.groupId == group;
    if (member || (!onlyGroup && (creature.creatureFlags & kCreatureDefender)))
      ProvokeCreature(&creature);
  });
  return 1;
}

int CGame::IsFriendly(const CCreatureObj& creature) const {
  if (IsPeaceful(creature)) return 1;
  return attackClosest && !(creature.attackTargets & (kAttacksPCs | kAttacksAll));
}

void CGame::ChangeReputation(uint8_t group, int delta) {
  if (!curMapData || (curMapData->NOREPGROUP && curMapData->NOREPGROUP == group)) return;
  curMapData->PCREP = int16_t(curMapData->PCREP + delta);
}

int CGame::CheckGroupRetreat() {
  // A threshold of 0 turns the retreat off. With a threshold of 3, two kills change nothing and
  // the third lets the creatures run.
  if (!(aiFlags & kAIDoGroupRetreat) || !groupRetreatThreshold || killCount < groupRetreatThreshold)
    return 1;
  ForEachCreature(creatures.get(), [&](CCreatureObj& creature) {
    if (!(creature.attackTargets & kAttacksPCEnemies) && !IsPeaceful(creature) &&
        !IsFearless(creature))
      creature.aiState = aistate::RETREAT;
  });
  return 1;
}
