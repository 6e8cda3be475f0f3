/*
 * Builds a party of four around the hero that the turn game has made. The constructor fills the
 * list slot by slot through Member, and Slot, Figure and Place then work on it by slot number,
 * counted from 1.
 */
#include "PartyGame.h"

#include <gtest/gtest.h>

#include <memory>

#include "ItemFixture.h"
#include "display/Tile.h"
#include "framework/TypedArrays.h"
#include "framework/VPList.h"
#include "world/party/Party.h"

namespace worldtest {

PartyGame::PartyGame() {
  auto* list = new CVPList;
  EXPECT_EQ(list->Init(4), 1);
  // Slot 1 holds the very record of activeChar, so a change made through pc() shows in Slot(1)
  // too.
  list->Set(1, game.activeChar.get());
  const char* names[] = {"Tamsin", "Orm", "Bryn"};
  // Slots 2 to 4 take names 0 to 2: slot 4 is Bryn.
  for (int slot = 2; slot <= 4; ++slot) list->Set(slot, Member(names[slot - 2]));
  game.party = list;
  game.PARTY = 4;
  pc().gameFlags = std::make_unique<CBList>();
  EXPECT_EQ(pc().gameFlags->Init(4), 1);
}

CPCRecord* PartyGame::Member(const char* name) {
  auto* member = new CPCRecord;
  EXPECT_EQ(member->Init(), 1);
  member->inventory = testsupport::MakeInventory(game.itemDefs.get());
  member->creature->def->name.Replace(name);
  member->creature->def->maxHP = kHeroHP;
  member->creature->def->tile = kGlass;
  member->creature->def->moveClass = kTerrainUnblocked;  // walls stop it
  member->creature->hp = kHeroHP;
  member->creature->x = member->creature->y = kStart;
  return member;
}

// The slot must be filled, as the pointer is dereferenced unchecked.
CPCRecord& PartyGame::Slot(int slot) const { return *GetPartyMember(game.party, slot); }

CCreatureObj& PartyGame::Figure(int slot) const { return *Slot(slot).creature; }

void PartyGame::Place(int slot, int x, int y) {
  Figure(slot).x = int16_t(x);
  Figure(slot).y = int16_t(y);
}

}  // namespace worldtest
