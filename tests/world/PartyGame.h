// A game in play with a party of four: the hero in slot 1, Tamsin, Orm and Bryn after him, all
// together on the start cell with the hero's game flags, for the rules of the party.
#pragma once

#include "TurnGame.h"
#include "data/characters/PCRecord.h"

namespace worldtest {

class PartyGame : public TurnGame {
 public:
  PartyGame();

  // A new companion of full hit points with an inventory, outside the party.
  CPCRecord* Member(const char* name);
  CPCRecord& Slot(int slot) const;
  CCreatureObj& Figure(int slot) const;
  void Place(int slot, int x, int y);
};

}  // namespace worldtest
