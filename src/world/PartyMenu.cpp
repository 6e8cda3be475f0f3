// The party menu, the split of the party, and what they ask of the map around the party.
#include "framework/Print.h"
#include "world/Game.h"

int CGame::IsDangerNearby(uint8_t) {
  // Until it can be told, danger is taken to be near: a save is refused rather than allowed.
  PrintLine("ERROR (IsDangerNearby): not built yet");
  return 1;
}

int CGame::SplitPartyAndRedraw(uint8_t) {
  PrintLine("ERROR (SplitPartyAndRedraw): not built yet");
  return 0;
}
