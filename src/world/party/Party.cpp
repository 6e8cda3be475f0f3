// The party list: its walks, counts and finds, the list printed, the dead marked, the waiting
// bits and the game flags that travel with the active character.
#include "world/party/Party.h"

#include <iterator>
#include <string>
#include <utility>

#include "data/characters/PCRecord.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/VPList.h"
#include "platform/KeyCodes.h"

namespace {

// Turns the 1-based slot into the list's 0-based index, so slot 1 reads GetAt(0). Only a null list
// is handled here, and the slot goes on unchecked. Callers therefore walk within SlotCount or,
// like GetPartyMember, test the range first.
CPCRecord* At(const CVPList* party, int slot) {
  return party ? static_cast<CPCRecord*>(party->GetAt(slot - 1)) : nullptr;
}
int SlotCount(const CVPList* party) { return party ? party->GetSize() : 0; }

// The members' creatures, slot by slot; slots without a record or figure are passed over. A
// visit that gives true ends the walk.
template <class Visit>
void ForEachMember(const CVPList* party, Visit visit) {
  // The size is read again before each step. A visit has to return false to go on to the next
  // slot, which is why the counting and clearing walks below all end in "return false".
  for (int slot = 1; slot <= SlotCount(party); ++slot) {
    CPCRecord* member = At(party, slot);
    if (member && member->creature && visit(*member, *member->creature)) return;
  }
}

bool IsLiving(const CCreatureObj& creature) { return creature.hp > 0; }
bool IsOnMap(const CCreatureObj& creature) { return creature.stateOff != 1; }
bool IsUsable(const CCreatureObj& creature) { return IsLiving(creature) && IsOnMap(creature); }

void PrintConditions(const CCreatureObj& figure) {
  // A dead figure prints DEAD and nothing else, whatever conditions are still set on it. For a
  // living one the conditions add up, one line each.
  if (!IsLiving(figure)) {
    PrintLine("DEAD");
    return;
  }
  const std::pair<bool, const char*> conditions[] = {
      {!IsOnMap(figure), "OFFMAP"},
      {figure.delay != 0, "DELAYED"},
      {figure.armsParalysed != 0, "CAN'T ATTACK"},
      {figure.legsParalysed != 0, "CAN'T MOVE"},
      {figure.asleep != 0, "ASLEEP"},
      {figure.poisoned != 0, "POISONED"},
  };
  for (const auto& [has, text] : conditions)
    if (has) PrintLine("%s", text);
}

// The first member the test picks, in slot order.
template <class Test>
CPCRecord* FindFirst(const CVPList* party, Test test) {
  CPCRecord* found = nullptr;
  // The visit returns true once something is found, which ends the walk at the lowest matching
  // slot. Members without a figure never reach the test.
  ForEachMember(party, [&](CPCRecord& member, const CCreatureObj& figure) {
    if (test(member, figure)) found = &member;
    return found != nullptr;
  });
  return found;
}

}  // namespace

bool IsMemberUsable(const CPCRecord* member) {
  return member && member->creature && IsUsable(*member->creature);
}

const char* MemberName(const CPCRecord* member) {
  const char* name = member && member->creature ? member->creature->GetName() : nullptr;
  return name ? name : "";
}

void FreePartyList(CVPList* party) {
  if (!party) return;
  // The members are deleted through the list, so they must go before it. Empty slots give null, on
  // which delete does nothing.
  for (int slot = 1; slot <= party->GetSize(); ++slot) delete At(party, slot);
  delete party;
}

void DisplayPartyList(const CVPList* party, int longForm) {
  for (int slot = 1; slot <= SlotCount(party); ++slot) {
    const CPCRecord* member = At(party, slot);
    if (!member) continue;
    const CCreatureObj* figure = member->creature;
    // The long form reads def->maxHP, so a figure without a definition is listed as UNDEFINED in
    // both forms.
    if (!figure || !figure->def) {
      PrintLine("%d: UNDEFINED", slot);
      continue;
    }
    if (!longForm) {
      PrintLine("%d: %s", slot, MemberName(member));
      continue;
    }
    std::string points =
        "HP " + std::to_string(figure->hp) + "/" + std::to_string(figure->def->maxHP);
    // Spell points appear only for members who can have them: hp 12 of 20 and sp 3 of 5 give "HP
    // 12/20  SP 3/5", while spMax 0 gives just "HP 12/20".
    if (member->spMax)
      points += "  SP " + std::to_string(member->sp) + "/" + std::to_string(member->spMax);
    PrintLine("%d: %s  %s", slot, MemberName(member), points.c_str());
    PrintConditions(*figure);
  }
}

// One walk both marks the newly dead and notes who lives. A dead member already off the map is
// passed over, so repeated calls announce each death once. An empty or null party gives 1, the
// same as a dead one.
int CheckPartyDead(CVPList* party) {
  bool living = false, livingOnMap = false;
  ForEachMember(party, [&](CPCRecord& member, CCreatureObj& figure) {
    if (IsLiving(figure)) {
      living = true;
      livingOnMap = livingOnMap || IsOnMap(figure);
    } else if (IsOnMap(figure)) {
      // Hit points below 0 are brought up to 0, and the figure is switched off so that the next
      // call does not report it again.
      figure.hp = 0;
      figure.stateOff = 1;
      ClearConditions(figure);
      PrintLine("%s is dead!", MemberName(&member));
    }
    return false;
  });
  if (!living) return 1;
  // With somebody alive, 2 tells the caller that no living member is left on the map, for which
  // ReturnOffMapMembers is the remedy.
  return livingOnMap ? 0 : 2;
}

int GetNextPartyMember(const CVPList* party, int start, CPCRecord** member, uint8_t* slot,
                       uint8_t* wrapped) {
  if (!party || !member || !slot || !wrapped) {
    PrintLine("ERROR (GetNextPartyMember): Missing param(s)");
    return 0;
  }
  if (start == 0) {
    PrintLine("ERROR (GetNextPartyMember): Invalid party position %d", start);
    return 0;
  }
  const int size = party->GetSize();
  if (size < 1) {
    PrintLine("ERROR (GetNextPartyMember): Invalid party size %d", size);
    return 0;
  }
  *member = nullptr;
  *wrapped = 0;
  int at = start;
  // Visits each slot at most once, the start slot included. With size 4 and start 3 the order is
  // 3, 4, 1, 2, and wrapped is set on reaching 1. A start of 5 wraps at once, so callers may pass
  // "last slot + 1".
  for (int visited = 0; visited < size; ++visited, ++at) {
    if (at > size) {
      at = 1;
      *wrapped = 1;
    }
    // The start slot itself is tested first. To move on from a member, callers pass its slot plus
    // 1.
    if (IsMemberUsable(At(party, at))) {
      *member = At(party, at);
      break;
    }
  }
  *slot = uint8_t(at > size ? size : at);
  return 1;
}

int CheckStackedPM(const CVPList* party, int slot) {
  if (!party) {
    PrintLine("ERROR (CheckStackedPM): Missing param(s)");
    return 0;
  }
  // No slot comes before the first, so it can't be stacked on an earlier one and the list isn't
  // looked at.
  if (slot <= 1) return 1;
  const int size = party->GetSize();
  if (size < 1) {
    PrintLine("ERROR (CheckStackedPM): Invalid party size %d", size);
    return 0;
  }
  if (slot > size) {
    PrintLine("ERROR (CheckStackedPM): Invalid pos %d greater than list size %d", slot, size);
    return 0;
  }
  const CPCRecord* member = At(party, slot);
  if (!member || !member->creature) {
    PrintLine("ERROR (CheckStackedPM): Could not get char %d", slot);
    return 0;
  }
  const CCreatureObj& figure = *member->creature;
  // Only earlier slots are compared, so of several members on one cell the lowest usable slot gets
  // 1 and the later ones 2.
  for (int earlier = 1; earlier < slot; ++earlier) {
    const CPCRecord* other = At(party, earlier);
    if (IsMemberUsable(other) && other->creature->x == figure.x && other->creature->y == figure.y)
      return 2;
  }
  return 1;
}

// Compares pointers, not contents, so it also answers whether the list holds this very record.
// FreeGameParty and CGame::SetActiveChar rely on that to decide ownership.
int GetPartyMemberSlot(const CVPList* party, const CPCRecord* member) {
  for (int slot = 1; member && slot <= SlotCount(party); ++slot)
    if (At(party, slot) == member) return slot;
  return 0;
}

int CountPartyMembers(const CVPList* party, int mode) {
  int count = 0;
  if (mode == 1) {
    // Counts records even without a figure, which ForEachMember would pass over; the other modes
    // need the figure to judge the member.
    for (int slot = 1; slot <= SlotCount(party); ++slot) count += At(party, slot) != nullptr;
    return count;
  }
  ForEachMember(party, [&](const CPCRecord& member, const CCreatureObj& figure) {
    switch (mode) {
      case 2:
        count += IsLiving(figure);
        break;
      case 3:
        count += IsUsable(figure) && !(member.pcFlags & kPCWaiting);
        break;
      default:
        count += IsUsable(figure);
    }
    return false;
  });
  return count;
}

void ReturnOffMapMembers(CVPList* party) {
  ForEachMember(party, [](CPCRecord&, CCreatureObj& figure) {
    // The dead stay off the map, where CheckPartyDead put them.
    if (IsLiving(figure) && !IsOnMap(figure)) figure.stateOff = 0;
    return false;
  });
}

void ClearPartyDelays(CVPList* party) {
  ForEachMember(party, [](CPCRecord&, CCreatureObj& figure) {
    figure.delay = 0;
    return false;
  });
}

void SwapPCFlags(CPCRecord* a, CPCRecord* b) {
  // Only gameFlags change hands; pcFlags, with the waiting bit, stay with their member. A second
  // swap of the same pair undoes the first.
  if (a && b) std::swap(a->gameFlags, b->gameFlags);
}

CPCRecord* GetPartyLeader(const CVPList* party) {
  CPCRecord* leader = nullptr;
  for (int slot = 1; slot <= SlotCount(party); ++slot) {
    CPCRecord* member = At(party, slot);
    if (!member) continue;
    const bool main = member->charID == 0, leaderMain = leader && leader->charID == 0;
    // The level decides only between two members of the same kind. A level 9 joiner in slot 1
    // gives way to a level 3 main character in slot 2, and another level 3 main in slot 4 does not
    // replace that one, since only a higher level does.
    if (!leader || (main && !leaderMain) || (main == leaderMain && member->level > leader->level))
      leader = member;
  }
  return leader;
}

CPCRecord* FindPartyMemberByID(const CVPList* party, uint16_t charID) {
  for (int slot = 1; slot <= SlotCount(party); ++slot) {
    CPCRecord* member = At(party, slot);
    // Main characters all have charID 0, so asking for 0 gives the one in the lowest slot. No
    // figure is needed here.
    if (member && member->charID == charID) return member;
  }
  return nullptr;
}

CPCRecord* FindPartyMember(const CVPList* party, int mode, uint16_t classID) {
  return FindFirst(party, [&](const CPCRecord& member, const CCreatureObj& figure) {
    if (mode == 1) return !IsOnMap(figure);
    // Matches dead and off-map members too; classID is read in this mode only.
    if (mode == 2) return member.classID == classID;
    return IsUsable(figure);
  });
}

CPCRecord* GetPartyMember(const CVPList* party, int slot) {
  // The range test keeps At from reading outside the list. A null list has size 0, so every slot
  // is refused.
  return slot < 1 || slot > SlotCount(party) ? nullptr : At(party, slot);
}

int SetPartyWaitFlags(CVPList* party, const CPCRecord* member, int mode) {
  for (int slot = 1; slot <= SlotCount(party); ++slot) {
    CPCRecord* other = At(party, slot);
    if (!other) continue;
    if (mode == 1) other->pcFlags &= uint8_t(~kPCWaiting);
    // The excepted member's own bit is left as it was, not cleared.
    if (mode == 2 && other != member) other->pcFlags |= kPCWaiting;
  }
  return 1;
}

int GetDirectionIndexInput(uint8_t* direction) {
  constexpr struct {
    int key;
    const char* word;
  } kDirections[] = {
      {vk::Up, "NORTH"},  {vk::Right, "EAST"}, {vk::Down, "SOUTH"},
      {vk::Left, "WEST"}, {vk::Space, "HERE"},
  };
  const int key = GetKey();
  // The index in the table is the direction handed back, so the order of kDirections must not
  // change.
  for (uint8_t index = 0; index < std::size(kDirections); ++index) {
    if (kDirections[index].key != key) continue;
    PrintLine("%s", kDirections[index].word);
    if (direction) *direction = index;
    return 1;
  }
  PrintLine("NONE!");
  return 0;
}

// Leaves hit points and the on-map state alone; CheckPartyDead sets those itself.
void ClearConditions(CCreatureObj& creature) {
  creature.delay = 0;
  creature.asleep = 0;
  creature.poisoned = 0;
  creature.armsParalysed = 0;
  creature.legsParalysed = 0;
}
