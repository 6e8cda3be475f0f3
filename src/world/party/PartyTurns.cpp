// The party's turns: the world turn of a party together, with each member's own poison and
// sleep, the dead taken off the map and another member made active when the active one falls.
#include "data/characters/PCRecord.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/party/Party.h"

int CGame::DoPartyGameTurn() {
  if (CheckWin()) return 1;
  const int begun = BeginGameTurn();
  // 2 means the turn goes on; any other result ends it here and is handed to the caller.
  if (begun != 2) return begun;
  CheckPCVehicle();
  if (!inPlay) CheckPCDeath();
  if (UpdatePartyConditions()) {
    CheckPCDeath();
    if (!inPlay) return 1;
  }
  // This follows the poison and sleep update because the active member may have just fallen there.
  // A switch sets redrawPending, which is honoured below in this same turn.
  if (!CheckSwitchActiveChar(*this)) return 0;
  if (!extraTurns) DoRandomEncounter();
  if (redrawPending && !RedrawAll()) return 0;
  DisplaySideBar();
  lastMoveKind = 0;
  arrivalCheck = 0;
  return 1;
}

// Returns 1 if no figure still on the map is left living, which includes an empty party, and 0 as
// soon as one survives.
int CGame::UpdatePartyConditions() {
  int nobodyLiving = 1;
  for (int slot = 1; party && slot <= party->GetSize(); ++slot) {
    CPCRecord* member = GetPartyMember(party, slot);
    CCreatureObj* figure = member ? member->creature : nullptr;
    // Figures already off the map are passed over, so a death is announced once.
    if (!figure || figure->stateOff == 1) continue;
    {
      // The block limits how long the member stands in as activeChar: that ends before the hit
      // points are judged.
      ActiveForAWhile turn(activeChar, member);
      UpdatePoisonAndSleep(figure);
    }
    if (figure->hp > 0) {
      nobodyLiving = 0;
      continue;
    }
    figure->hp = 0;
    figure->stateOff = 1;
    ClearConditions(*figure);
    PrintLine("%s is dead!", MemberName(member));
  }
  return nobodyLiving;
}

int CheckSwitchActiveChar(CGame& game) {
  const CCreatureObj* figure = game.activeChar ? game.activeChar->creature : nullptr;
  if (figure && figure->hp > 0) return 1;
  CPCRecord* next = nullptr;
  uint8_t slot = 0, wrapped = 0;
  if (!GetNextPartyMember(game.party, 1, &next, &slot, &wrapped)) return 0;
  if (!next) {
    PrintLine("ERROR (CheckSwitchActiveChar): Could not get new active character");
    return 0;
  }
  PrintLine("%s:", MemberName(next));
  // The flags are swapped while activeChar still names the fallen member.
  SwapPCFlags(game.activeChar.get(), next);
  game.SetActiveChar(next);
  if (next->creature && next->creature->def) game.pcTile = next->creature->def->tile;
  if (!next->spMax) game.ClearSBField(sbfield::SP);
  game.redrawPending = 1;
  return 1;
}
