// The party menu, the split of the party, and what they ask of the map around the party.
#include <cstdlib>

#include "framework/Print.h"
#include "world/Dice.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {
constexpr int kDefaultDangerRange = 11;
}

int CGame::IsDangerNearby(int16_t range) {
  const int reach = range < 1 ? kDefaultDangerRange : range;
  for (int slot = 1; creatures && slot <= creatures->GetSize(); ++slot) {
    const CCreatureObj* creature = AtPosition(creatures.get(), slot);
    if (!creature || IsFriendly(*creature)) continue;
    if (ApproxDistance(std::abs(creature->x - pcX), std::abs(creature->y - pcY)) >= reach) continue;
    uint8_t sight = 0;
    CheckLineOfSight(&sight, creature->x, creature->y, pcX, pcY);
    if (sight != 2) return 1;
  }
  return 0;
}

int CGame::SplitPartyAndRedraw(uint8_t direction) {
  const int split = SplitParty(direction);
  if (split == 1) {
    RedrawAll();
    PulseActiveChar();
  }
  return split;
}
