// Creature AI: what a creature's AI state says of it.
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
