// The party as data: what former members standing on the map leave in the save folder, the
// party's meal, the party file of a save, and the death of the whole party.
#include "framework/Print.h"
#include "world/Game.h"

int CGame::SaveCreaturePCData() {
  if (!(partyFlags & kPartyFormerMembers)) return 1;  // no former member is on a map
  PrintLine("ERROR (SaveCreaturePCData): not built yet");
  return 0;
}

void CGame::FeedParty() { PrintLine("ERROR (FeedParty): not built yet"); }

int CGame::CheckPartyDeath() {
  // Without a party the active character is the whole of it.
  const CCreatureObj* figure = activeChar ? activeChar->creature : nullptr;
  if (figure && figure->hp > 0) return 0;
  CheckPCDeath();
  return 1;
}

CVPList* LoadParty(CGame& game) {
  if (game.PARTY) PrintLine("ERROR (LoadParty): not built yet");
  return nullptr;
}
