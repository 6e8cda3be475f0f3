// The party as data: what former members standing on the map leave in the save folder, and the
// party file of a save.
#include "framework/Print.h"
#include "world/Game.h"

int CGame::SaveCreaturePCData() {
  if (!(partyFlags & kPartyFormerMembers)) return 1;  // no former member is on a map
  PrintLine("ERROR (SaveCreaturePCData): not built yet");
  return 0;
}

CVPList* LoadParty(CGame& game) {
  if (game.PARTY) PrintLine("ERROR (LoadParty): not built yet");
  return nullptr;
}
