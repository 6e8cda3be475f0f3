// Combat: what follows a blow or a power that may have killed or routed a creature.
#include "framework/Print.h"
#include "world/Game.h"

int CGame::CheckKillOrRetreat(CCreatureObj* creature, CCreatureObj*) {
  if (!creature || creature->hp > 0) return 2;
  PrintLine("ERROR (CheckKillOrRetreat): not built yet");
  return 0;
}
