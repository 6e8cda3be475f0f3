// Experience: points for one character, shared among the party, and due for a kill.
#include "world/combat/Experience.h"

#include "data/characters/PCRecord.h"
#include "data/rules/ClassDef.h"
#include "framework/Print.h"
#include "framework/VPList.h"
#include "world/Game.h"

int ApplyXP(CGame& game, CPCRecord* pc, int32_t amount) {
  if (!pc) {
    PrintLine("Error (ApplyXP): Missing PC object param");
    return 0;
  }
  pc->xp = int32_t(int64_t(pc->xp) + amount);
  const bool active = pc == game.activeChar.get();
  if (active) game.UpdateSBField(sbfield::XP, pc->xp);
  if (!pc->classID || !pc->classDef) {
    PrintLine("WARNING (ApplyXP): Could not check level up (no class)");
    return 1;
  }
  const int32_t level = pc->level;
  if (!pc->classDef->CheckLevelUp(pc, game.party != nullptr)) {
    PrintLine("Error (ApplyXP): Could not check level up");
    return 0;
  }
  // A new level changes the hit points and spell points the panel shows.
  if (active && pc->level != level) game.DisplaySideBar();
  return 1;
}

int CGame::ApplyPartyXP(int32_t amount) {
  if (VERBOSITY == 1) PrintLine("--EXP.+%.2d", amount);
  if (!party) return ApplyXP(*this, activeChar.get(), amount);
  const int size = party->GetSize();
  if (size < 1) {
    PrintLine("Error (ApplyXP): Invalid party size %d", size);
    return 0;
  }
  int usable = 0;
  for (int slot = 1; slot <= size; ++slot) usable += GetUsablePartyMember(slot) != nullptr;
  if (!usable) return 1;
  int result = 1;
  for (int slot = 1; slot <= size; ++slot)
    if (CPCRecord* member = GetUsablePartyMember(slot))
      if (!ApplyXP(*this, member, amount / usable)) result = 0;
  return result;
}

int CGame::ApplyKillXP(const CCreatureObj& creature) {
  // Under NOEVILXP a creature that was peaceful until provoked is worth nothing.
  if ((optionFlags & kOptionNoEvilXP) && (creature.stateFlags & kStatePeaceful)) return 1;
  return ApplyPartyXP(creature.def ? creature.def->experience : 0);
}
