// The party of the running game: made from the active character, its members found on the map,
// another member made the active record, powers and meals for every member, and the death of
// the whole party.
#include <new>

#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "framework/Print.h"
#include "framework/VPList.h"
#include "world/Game.h"
#include "world/party/Party.h"

void FreeGameParty(CGame& game) {
  if (!game.party) return;
  // The iterator keeps a raw pointer to a member record, so the scripts are cleared before the
  // records are deleted.
  if (game.scriptObject.PartyIterator()) game.scriptObject.Clear();
  // A record in the list is also held by activeChar; without the release it would be deleted
  // twice. A null active character gives slot 0 and is left alone.
  if (GetPartyMemberSlot(game.party, game.activeChar.get()))
    static_cast<void>(game.activeChar.release());  // freed with the list
  FreePartyList(game.party);
  game.party = nullptr;
}

void CGame::SetActiveChar(CPCRecord* pc) {
  // Setting the same record again must do nothing: for a character outside the party, the reset
  // below would delete the record and keep a dangling pointer to it.
  if (activeChar.get() == pc) return;
  // A member stays alive in the list and is only let go, while a character outside the party is
  // deleted by the reset.
  if (GetPartyMemberSlot(party, activeChar.get()))
    static_cast<void>(activeChar.release());  // the party list's
  activeChar.reset(pc);
}

void MakeMemberActive(CGame& game, CPCRecord* member) {
  // The swap comes first, while activeChar is still the old record, which SetActiveChar may
  // delete. The member must not be null.
  SwapPCFlags(game.activeChar.get(), member);
  game.SetActiveChar(member);
  if (member->creature && member->creature->def) game.pcTile = member->creature->def->tile;
  game.DisplaySideBar();
  if (!member->spMax) game.ClearSBField(sbfield::SP);
}

int CGame::CreateParty() {
  // Without a party maximum this succeeds and makes none, so a caller must still test party.
  if (party || !PARTY) return 1;
  auto* list = new (std::nothrow) CVPList;
  if (!list) {
    PrintLine("ERROR (CreateParty): Failed to create party object");
    return 0;
  }
  // Set counts slots from 1, unlike GetAt. From here the active record is held by both activeChar
  // and the list, which the release calls above allow for.
  if (!list->Init(PARTY) || !activeChar || !list->Set(1, activeChar.get())) {
    delete list;
    return 0;
  }
  party = list;
  return 1;
}

CPCRecord* CGame::GetPartyMemberAt(int x, int y) const {
  for (int slot = 1; party && slot <= party->GetSize(); ++slot) {
    CPCRecord* member = GetPartyMember(party, slot);
    // When members share a cell, the lowest slot wins.
    if (IsMemberUsable(member) && member->creature->x == x && member->creature->y == y)
      return member;
  }
  return nullptr;
}

int CGame::IsPartyMemberAt(int x, int y) const { return GetPartyMemberAt(x, y) != nullptr; }

CPCRecord* CGame::GetUsablePartyMember(int slot) const {
  CPCRecord* member = GetPartyMember(party, slot);
  return IsMemberUsable(member) ? member : nullptr;
}

// While a character is active, the game's own tile, position and delay are the current ones; this
// writes them back to its figure.
void CGame::StoreActiveFigure() {
  if (CCreatureObj* figure = activeChar ? activeChar->creature : nullptr) {
    if (figure->def) figure->def->tile = pcTile;
    figure->x = int16_t(pcX);
    figure->y = int16_t(pcY);
    figure->delay = uint8_t(delayTurns);
  }
}

int CGame::SwitchActiveRecord(CPCRecord* pc) {
  if (!pc) return 0;
  // Must run before the fields are loaded from the new figure, or the old member's position and
  // delay would be lost. Unlike MakeMemberActive, nothing here swaps the game flags or redraws.
  StoreActiveFigure();
  SetActiveChar(pc);
  if (const CCreatureObj* figure = pc->creature) {
    if (figure->def) pcTile = figure->def->tile;
    pcX = figure->x;
    pcY = figure->y;
    delayTurns = figure->delay;
  }
  return 1;
}

int CGame::ApplyPowerToParty(CPowerDef* power, CCreatureObj* source) {
  int result = 1;
  for (int slot = 1; party && slot <= party->GetSize(); ++slot) {
    CPCRecord* member = GetPartyMember(party, slot);
    if (!IsMemberUsable(member)) continue;
    // The definition names its character for the power's rules but never owns it.
    if (CCreatureDef* def = member->creature->def) {
      def->pcRecord = member;
      def->defFlags &= uint8_t(~kDefOwnsPCRecord);
    }
    // A failure is remembered, but the remaining members still get the power.
    if (!DoPower(power, source, member->creature, nullptr)) result = 0;
  }
  return result;
}

void CGame::FeedParty() {
  for (int slot = 1; party && slot <= party->GetSize(); ++slot) {
    CPCRecord* member = GetPartyMember(party, slot);
    // Living members off the map eat too.
    if (member && member->creature && member->creature->hp > 0) EatFood(member);
  }
}

int CGame::CheckPartyDeath() {
  // The active character is checked on its own because there may be no party to count. Mode 2 also
  // counts living members who are off the map.
  const CCreatureObj* figure = activeChar ? activeChar->creature : nullptr;
  if ((figure && figure->hp > 0) || CountPartyMembers(party, 2) > 0) return 0;
  CheckPCDeath();
  return 1;
}
