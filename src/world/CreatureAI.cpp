// Creature AI: what a creature's AI state says of it, the cells it may take, its step in the
// creature phase, the map's attack type and the kill count at which a group of hostile
// creatures withdraws.
#include "data/MapGameData.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

int CGame::IsPeaceful(const CCreatureObj& creature) const {
  switch (creature.aiState) {
    case aistate::HOSTILE:
    case aistate::RETREAT:
    case aistate::ENRAGED:
    case aistate::ATTACK:
    case aistate::LEAVING:
    case aistate::CORNERED:
      return 0;
  }
  return 1;
}

int CGame::IsCellBlockedOrTaken(uint16_t moveClass, int x, int y) {
  if (x < 0 || y < 0 || x >= mapWidth || y >= mapHeight) return 1;
  uint8_t empty = 0;
  if (IsCellObjectBlocking(&empty, x, y, moveClass, true)) return 1;
  if (empty && IsMapCellBlocked(x, y, moveClass)) return 1;
  return x == pcX && y == pcY;
}

void CGame::UpdateAIAttackType() {
  constexpr uint8_t kAttackClosest = 2, kAttackZoom = 3;
  const uint8_t type =
      curMapData && curMapData->AIATTACKTYPE ? curMapData->AIATTACKTYPE : AIATTACKTYPE;
  attackClosest = type == kAttackClosest;
  zoomAttack = type == kAttackZoom;
}

int CGame::SetGroupRetreatThreshold() {
  int count = 0;
  bool allFearless = true;
  CountHostileNPCs(&count, &allFearless);
  if (!allFearless) groupRetreatThreshold = CalcGroupRetreatThreshold(count);
  return 1;
}

void CGame::CountHostileNPCs(int* count, bool* allFearless) const {
  *count = 0;
  *allFearless = true;
  for (int slot = 1; creatures && slot <= creatures->GetSize(); ++slot) {
    const CCreatureObj* creature = AtPosition(creatures.get(), slot);
    if (!creature || IsPeaceful(*creature) || (creature->attackTargets & kAttacksPCEnemies))
      continue;
    ++*count;
    if (!creature->def || !(creature->def->combatFlags & kCombatFearless)) *allFearless = false;
  }
}

int16_t CGame::CalcGroupRetreatThreshold(int count) const {
  return int16_t((100 - GROUPRETREAT) * count * 0.01 + 0.99);
}

int CGame::DoNPCTurn(CCreatureObj* creature) {
  if (!creature || creature->asleep) return 2;
  if (creature->delay) {
    --creature->delay;
    return 2;
  }
  switch (creature->aiState) {
    case aistate::NONE:
    case aistate::PC:
    case aistate::LEAVING:
      return 0;
  }
  // The states' steps come with the creature AI.
  return creature->aiState > aistate::TEST ? 0 : 2;
}

int CGame::NPCRetreated(CCreatureObj*) {
  PrintLine("ERROR (NPCRetreated): not built yet");
  return 0;
}
