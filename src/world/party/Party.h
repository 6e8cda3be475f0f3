// The party list and the walks over it that the other rules share. Slots are 1-based; a null
// list counts as empty wherever no error is given for it. A member is living with hit points
// above 0, on the map unless its figure is switched off, usable when both.
#pragma once

#include <cstdint>
#include <memory>

#include "data/characters/PCRecord.h"

class CCreatureObj;
class CGame;
class CVPList;

// The script engine's cursor over the party: the slot its next search starts at and the active
// record it put aside with that record's slot (0 without a party list). The record is never
// read through the iterator alone: it counts only while its slot still holds it.
struct CPartyIterator {
  uint8_t position = 1;
  CPCRecord* savedActive = nullptr;
  uint8_t savedSlot = 0;
};

// Living and on the map; false for an empty slot.
bool IsMemberUsable(const CPCRecord* member);
// The name of the member's figure; "" without one.
const char* MemberName(const CPCRecord* member);
// Destroys every member, then the list.
void FreePartyList(CVPList* party);
// The game's party freed with its members; an active character among them goes with it, one
// outside the list is kept. A party iterator held by the scripts goes too.
void FreeGameParty(CGame& game);
// One line per occupied slot: the name; the long form adds hit and spell points and the
// member's conditions, or "DEAD".
void DisplayPartyList(const CVPList* party, int longForm);
// The dead still on the map taken off it with "%s is dead!": 1 when nobody lives, 2 when the
// living are all off the map, else 0.
int CheckPartyDead(CVPList* party);
// The first usable member from the start slot upward, wrapping once past the last slot. 0 after
// an error message; else 1 with the member (null for none), the slot the search stopped at and
// whether it wrapped.
int GetNextPartyMember(const CVPList* party, int start, CPCRecord** member, uint8_t* slot,
                       uint8_t* wrapped);
// 2 when a usable member of an earlier slot stands on the cell of the member in this slot, 1
// otherwise; 0 after an error message.
int CheckStackedPM(const CVPList* party, int slot);
// The slot holding the record; 0 for none.
int GetPartyMemberSlot(const CVPList* party, const CPCRecord* member);
// Mode 1 the occupied slots, 2 the living members, 3 the usable members that are not waiting,
// any other mode the usable members.
int CountPartyMembers(const CVPList* party, int mode);
// Every living member off the map is put back on it, as when the whole party changes map.
void ReturnOffMapMembers(CVPList* party);
void ClearPartyDelays(CVPList* party);
// The game flags go with the active character: every change of it swaps them.
void SwapPCFlags(CPCRecord* a, CPCRecord* b);
// Main characters before those who joined later, then the higher level, then the earlier slot;
// the dead are counted too.
CPCRecord* GetPartyLeader(const CVPList* party);
CPCRecord* FindPartyMemberByID(const CVPList* party, uint16_t charID);
// Mode 1 the first member off the map, 2 the first of the class, any other the first usable.
CPCRecord* FindPartyMember(const CVPList* party, int mode, uint16_t classID);
CPCRecord* GetPartyMember(const CVPList* party, int slot);
// Mode 1 clears every member's waiting bit, mode 2 sets it on every member but the record. 1.
int SetPartyWaitFlags(CVPList* party, const CPCRecord* member, int mode);
// One key as a direction: 0-3 the arrows north, east, south, west, 4 Space for here; 0 after
// "NONE!" for any other key.
int GetDirectionIndexInput(uint8_t* direction);
// Delay, sleep, poison and both paralyses gone.
void ClearConditions(CCreatureObj& creature);
// Another member made active when the active character is dead: 1, or 0 when none is left.
int CheckSwitchActiveChar(CGame& game);
// The member made the active character, the game flags and the side bar following it.
void MakeMemberActive(CGame& game, CPCRecord* member);
// The living member of the slot made the active character with its name printed and the maps
// redrawn: 1, also after "INVALID" for a slot without one; 0 after an error message.
int SetActiveChar(CGame& game, int slot);
// The short list, the question and a slot number; 0 for none.
uint8_t AskPartySlot(const CVPList* party, const char* question);
// Units of one stack of the member's inventory moved to the active character's, as many as fit
// and the player asks for: 1, refusals included, or 0 when a step failed.
int PartyTakeInv(CGame& game, int slot);
// The party options (reorder, remove, disband, create, delete, the view switch); 0 only when
// the party's size could not be had or a party could not be made.
int PartyOptions(CGame& game);

// party.dat of the current save with the members' files; 1, or 0 after an error message.
int SaveParty(CGame& game, const CVPList* party);
// The party of the current save, the active character among it; null without party.dat, or
// after an error message with nothing of it kept.
CVPList* LoadParty(CGame& game);

// The member stands as the active character for a while, so that the rules it runs read its
// flags, inventory and name; the active character is back afterwards. Ownership does not move.
class ActiveForAWhile {
 public:
  ActiveForAWhile(std::unique_ptr<CPCRecord>& active, CPCRecord* member)
      : active_(active), previous_(active.release()) {
    active.reset(member);
  }
  ~ActiveForAWhile() {
    static_cast<void>(active_.release());
    active_.reset(previous_);
  }
  ActiveForAWhile(const ActiveForAWhile&) = delete;
  ActiveForAWhile& operator=(const ActiveForAWhile&) = delete;

 private:
  std::unique_ptr<CPCRecord>& active_;
  CPCRecord* previous_;
};
