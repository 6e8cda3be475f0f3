// The party as data: the walks over its list that moves and map changes use, what former
// members standing on the map leave in the save folder, the party's meal, the party file of a
// save, and the death of the whole party.
#include "world/Party.h"

#include "data/PCRecord.h"
#include "framework/Print.h"
#include "framework/VPList.h"
#include "world/Game.h"

namespace {

// The members' creatures, slot by slot; slots without a record or figure are passed over.
template <class Visit>
void ForEachMember(const CVPList* party, Visit visit) {
  if (!party) return;
  for (int index = 0; index < party->GetSize(); ++index) {
    auto* member = static_cast<CPCRecord*>(party->GetAt(index));
    if (member && member->creature) visit(*member, *member->creature);
  }
}

bool IsLiving(const CCreatureObj& creature) { return creature.hp > 0; }
bool IsUsable(const CCreatureObj& creature) { return IsLiving(creature) && creature.stateOff != 1; }

}  // namespace

int CountPartyMembers(const CVPList* party, int mode) {
  int count = 0;
  if (mode == 1) {
    for (int index = 0; party && index < party->GetSize(); ++index) count += !!party->GetAt(index);
    return count;
  }
  ForEachMember(party, [&](const CPCRecord& member, const CCreatureObj& creature) {
    switch (mode) {
      case 2:
        count += IsLiving(creature);
        break;
      case 3:
        count += IsUsable(creature) && !(member.pcFlags & kPCWaiting);
        break;
      default:
        count += IsUsable(creature);
    }
  });
  return count;
}

void ReturnOffMapMembers(CVPList* party) {
  ForEachMember(party, [](CPCRecord&, CCreatureObj& creature) {
    if (IsLiving(creature) && creature.stateOff == 1) creature.stateOff = 0;
  });
}

void ClearPartyDelays(CVPList* party) {
  ForEachMember(party, [](CPCRecord&, CCreatureObj& creature) { creature.delay = 0; });
}

CPCRecord* CGame::GetPartyMemberAt(int x, int y) const {
  CPCRecord* found = nullptr;
  ForEachMember(party, [&](CPCRecord& member, const CCreatureObj& creature) {
    if (!found && IsUsable(creature) && creature.x == x && creature.y == y) found = &member;
  });
  return found;
}

int CGame::IsPartyMemberAt(int x, int y) const { return GetPartyMemberAt(x, y) != nullptr; }

CPCRecord* CGame::GetUsablePartyMember(int slot) const {
  if (!party || slot < 1 || slot > party->GetSize()) return nullptr;
  auto* member = static_cast<CPCRecord*>(party->GetAt(slot - 1));
  return member && member->creature && IsUsable(*member->creature) ? member : nullptr;
}

int CGame::SaveCreaturePCData() {
  if (!(partyFlags & kPartyFormerMembers)) return 1;  // no former member is on a map
  PrintLine("ERROR (SaveCreaturePCData): not built yet");
  return 0;
}

void CGame::FeedParty() { PrintLine("ERROR (FeedParty): not built yet"); }

int CGame::CheckPartyDeath() {
  const CCreatureObj* figure = activeChar ? activeChar->creature : nullptr;
  if ((figure && figure->hp > 0) || CountPartyMembers(party, 2) > 0) return 0;
  CheckPCDeath();
  return 1;
}

CVPList* LoadParty(CGame& game) {
  if (game.PARTY) PrintLine("ERROR (LoadParty): not built yet");
  return nullptr;
}

int CGame::ApplyPowerToParty(CPowerDef*, CCreatureObj*) {
  PrintLine("ERROR (ApplyPowerToParty): not built yet");
  return 0;
}

int CGame::SwitchActiveRecord(CPCRecord*) {
  PrintLine("ERROR (SwitchActiveRecord): not built yet");
  return 0;
}
