// The party as data: what former members standing on the map leave in the save folder, the
// party's meal, and the party file of a save.
#include "framework/Print.h"
#include "world/Game.h"

int CGame::SaveCreaturePCData() {
  if (!(partyFlags & kPartyFormerMembers)) return 1;  // no former member is on a map
  PrintLine("ERROR (SaveCreaturePCData): not built yet");
  return 0;
}

void CGame::FeedParty() { PrintLine("ERROR (FeedParty): not built yet"); }

CVPList* LoadParty(CGame& game) {
  if (game.PARTY) PrintLine("ERROR (LoadParty): not built yet");
  return nullptr;
}
