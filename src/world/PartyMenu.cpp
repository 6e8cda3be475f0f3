// The party menu and what it asks of the map around the party.
#include "framework/Print.h"
#include "world/Game.h"

int CGame::IsDangerNearby(uint8_t) {
  // Until it can be told, danger is taken to be near: a save is refused rather than allowed.
  PrintLine("ERROR (IsDangerNearby): not built yet");
  return 1;
}
