// Creature AI: what a creature's AI state says of it, and its step in the creature phase.
#include "framework/Print.h"
#include "world/Game.h"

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
