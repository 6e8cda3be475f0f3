// Retreat from a zoom battle: the escape roll against the creatures that would pursue, a split
// party's members leaving one by one, and the group left behind, which withdraws or follows
// the party and is met again as it was.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/Random.h"
#include "script/RunScript.h"
#include "world/Dice.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/party/Party.h"
#include "world/zoom/ZoomMaps.h"

namespace {

constexpr uint16_t kFailSound = 3;

// Asleep, held fast or waiting out a delay: no help and no pursuit.
bool CannotAct(const CCreatureObj& creature) {
  return creature.asleep || creature.legsParalysed || creature.delay;
}

// The pursuit the creatures make against the help the party has, the nearest weighing most:
// T into target, S into help; false when no creature pursues.
bool WeighPursuit(CGame& game, int* target, int* help) {
  const int D = std::min(game.mapWidth, game.mapHeight) - 2;
  const int K = game.RETREATCHECKDISTINC < 0 ? 150 : game.RETREATCHECKDISTINC;
  bool pursued = false;
  *target = 10;
  *help = 0;
  for (int slot = 1; game.creatures && slot <= game.creatures->GetSize(); ++slot) {
    const CCreatureObj* creature = AtPosition(game.creatures.get(), slot);
    if (!creature || !creature->def || game.IsPeaceful(*creature) || CannotAct(*creature)) continue;
    const CCreatureDef& def = *creature->def;
    const bool forParty = creature->attackTargets & kAttacksAll;
    if (!forParty && game.IsMapCellBlocked(game.pcX, game.pcY, def.moveClass)) continue;
    int weight = 5;
    if (game.RETREATCHECKXP >= 1 && def.experience >= game.RETREATCHECKBASEXP)
      weight = (def.experience - game.RETREATCHECKBASEXP) / game.RETREATCHECKXP + 5;
    const int distance = std::max(1, std::min(D, ApproxDistance(std::abs(creature->x - game.pcX),
                                                                std::abs(creature->y - game.pcY))));
    const int share = weight + (D > 1 ? (D - distance) * K * weight / 100 / (D - 1) : 0);
    if (forParty) {
      *help += share;
    } else {
      *target += share;
      pursued = true;
    }
  }
  return pursued;
}

// The escape roll of the active character, helped by the members who can act; true escaped.
bool RollEscape(CGame& game, int target, int help) {
  for (int slot = 1; game.party && slot <= game.party->GetSize(); ++slot) {
    const CPCRecord* member = game.GetUsablePartyMember(slot);
    if (member && member != game.activeChar.get() && !CannotAct(*member->creature))
      help += 2 * member->level + 5;
  }
  const int roll = RandomInt(1, 100);
  if (roll == 100) {
    PrintLine("You easily find an escape route (critical success)");
    return true;
  }
  if (roll == 1) {
    PrintLine("You have a very difficult time finding an escape route (critical failure)");
    return false;
  }
  target = std::max(3, target - help);
  const CPCRecord& pc = *game.activeChar;
  const int16_t* a = pc.attrib;
  const int modified = roll + a[kAttribDEX] / 5 + a[kAttribCON] / 7 + a[kAttribINT] / 5 +
                       a[kAttribWIS] / 3 + a[kAttribSTR] / 7 + 2 * pc.level;
  if (game.VERBOSITY >= 3)
    PrintLine("Retreat roll: %d  Modified: %d  Target: %d", roll, modified, target);
  if (modified < target) {
    PrintLine("You fail to find an escape route");
    return false;
  }
  PrintLine("You find an escape route");
  return true;
}

// The turn lost looking for a way out.
int FailEscape(CGame& game) {
  game.PlaySound(kFailSound, 0);
  const int8_t delay = int8_t(game.RETREATCHECKDELAY);
  if (delay < 0)
    game.delayTurns = 3;
  else if (delay > 0)
    game.delayTurns = uint8_t(delay);
  game.EndPlayerTurn();
  return 1;
}

std::string LowerCase(const char* text) {
  std::string lower = text ? text : "";
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

int CGame::ZoomRetreat(int forced) {
  if (!activeChar || !activeChar->creature) return 0;
  if (!forced) {
    PrintNewLine();
    PrintNoNewLine("Are you sure you wish to retreat? ");
    if (!GetYesNo()) {
      PromptCommand();
      return 1;
    }
    int target = 0, help = 0;
    if (WeighPursuit(*this, &target, &help) && !RollEscape(*this, target, help))
      return FailEscape(*this);
    if (splitSlot && CountPartyMembers(party, 0) >= 2) {
      activeChar->creature->stateOff = 1;
      PlaySound(uint16_t(stepSound), 0);
      EndPlayerTurn();
      return 1;
    }
  }
  if (zoomFacing != 255) {
    facing = borderDir < 4 ? uint8_t((zoomFacing + borderDir) % 4) : zoomFacing;
    zoomFacing = 255;
  }
  const bool withdraws = zoomLeader && (aiFlags & kAIDoGroupDisband) && groupRetreatThreshold > 0 &&
                         killCount >= groupRetreatThreshold;
  std::unique_ptr<ZMEncInfo> left = zoomLeader && !withdraws ? GetZMEncInfo() : nullptr;
  mapFlags |= kMapFlagKeepTempChanges;
  if (!ExitZoomMap()) return 0;
  if (zoomLeader) {
    CCreatureObj* leader = AtPosition(creatures.get(), zoomLeader);
    if (!leader) return 0;
    const std::string name = LowerCase(leader->GetName());
    if (withdraws) {
      PrintLine("The %s group also withdraws", name.c_str());
      if (!RemoveCreature(leader)) return 0;
    } else {
      PrintLine("The %s group chases you!", name.c_str());
      if (!StoreZMEncInfo(std::move(left))) return 0;
    }
  }
  CGProcessTCRevList();
  if (!forced) {
    PlaySound(uint16_t(stepSound), 0);
    DisplaySideBar();
  }
  ArriveFromZoomMap(*this);
  if (forced) return 1;
  CheckRunTurnScript(*this);
  ResumeTurn();
  arrivalCheck = 0;
  return 1;
}
