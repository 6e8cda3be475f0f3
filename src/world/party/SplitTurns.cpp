// The turns of a split party: each member on its own cell acts in slot order, the world takes
// its turn once every member has had one, and the party left behind follows those who went.
#include "data/characters/PCRecord.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "script/RunScript.h"
#include "world/Game.h"
#include "world/maps/BorderMove.h"
#include "world/party/Party.h"

namespace {

// Both are bits of partyFlags; the first is the one ToggleView flips in PartyOptions.cpp.
constexpr uint8_t kShowOnlyReady = 8, kCheckPartyEachCycle = 4;
constexpr int32_t kPulseDelayMs = 250;
constexpr uint16_t kPulseFX = 8;

// Both the creature's sleep and the member's flag must be set; either alone does not cost the
// turn.
bool IsHeldAsleep(const CPCRecord& member) {
  return member.creature && member.creature->asleep && (member.pcFlags & kPCAsleep);
}

// The values that belong to whoever is acting, parked in the outgoing member and loaded from
// the incoming one.
void ParkMemberState(CGame& game, CPCRecord& member) {
  // The position is not stored here, because CheckMemberTriggers has already written it to the
  // figure at the start of the pass. A value added here must also be added to LoadMemberState, or
  // it would pass from one member to the next.
  if (CCreatureObj* figure = member.creature) {
    if (figure->def) figure->def->tile = game.pcTile;
    figure->delay = game.delayTurns;
  }
  member.lastMove = game.lastMoveKind;
  member.terrainWait = game.terrainDelay;
  member.terrainEffect = game.terrainEffect;
  member.terrainCount = game.terrainPoints;
  member.terrainCount2 = game.terrainRatePoints;
}

void LoadMemberState(CGame& game, const CPCRecord& member) {
  if (const CCreatureObj* figure = member.creature) {
    if (figure->def) game.pcTile = figure->def->tile;
    game.pcX = figure->x;
    game.pcY = figure->y;
    game.delayTurns = figure->delay;
  }
  game.lastMoveKind = member.lastMove;
  game.terrainDelay = member.terrainWait;
  game.terrainEffect = member.terrainEffect;
  game.terrainPoints = member.terrainCount;
  game.terrainRatePoints = member.terrainCount2;
}

void SwitchToMember(CGame& game, CPCRecord* next) {
  // For the same member the live values are the current ones, and loading the parked ones would
  // overwrite them with older values.
  if (game.activeChar.get() == next) return;
  // Parking comes first, while activeChar is still the outgoing member, and loading comes last.
  // next must not be null.
  if (game.activeChar) ParkMemberState(game, *game.activeChar);
  SwapPCFlags(game.activeChar.get(), next);
  game.SetActiveChar(next);
  LoadMemberState(game, *next);
}

void BlankSPWithoutMaximum(CGame& game) {
  if (game.activeChar && !game.activeChar->spMax) game.ClearSBField(sbfield::SP);
}

// The next member to act from the slot after splitSlot: 1 with one found, 0 on failure; none
// found leaves next null.
int ChooseNextMember(CGame& game, CPCRecord** next, bool* wrapped) {
  *next = nullptr;
  const int size = game.party ? game.party->GetSize() : 0;
  // Each slot is tried at most once, so the search ends even if nobody can act. With three slots
  // and splitSlot 2 the order is 3, 1, 2: the last to act is tried last and may be chosen again,
  // with wrapped set on passing slot 1.
  for (int tried = 0; tried < size; ++tried) {
    if (++game.splitSlot > size) {
      game.splitSlot = 1;
      *wrapped = true;
    }
    CPCRecord* candidate = GetPartyMember(game.party, game.splitSlot);
    if (!IsMemberUsable(candidate)) continue;
    const int stacked = CheckStackedPM(game.party, game.splitSlot);
    if (!stacked) return 0;
    if (stacked == 2) continue;  // it moves with the member whose cell it shares
    *next = candidate;
    return 1;
  }
  return 1;
}

// This is more than a test: its last case also changes the wait flags, so EndPlayerTurnPM asks
// once per chosen member and keeps the answer.
bool ShouldShow(CGame& game, const CPCRecord& member, bool wrapped) {
  if ((game.partyFlags & kShowOnlyReady) &&
      ((member.creature && member.creature->delay) || IsHeldAsleep(member)))
    return false;
  if (!(member.pcFlags & kPCWaiting)) return true;
  if (!wrapped || CountPartyMembers(game.party, 3) > 0) return false;
  SetPartyWaitFlags(game.party, nullptr, 1);
  return true;
}

int ShowMember(CGame& game) {
  if (!game.MoveDisplayWithLock(game.pcX, game.pcY)) {
    PrintLine("ERROR (EndPlayerTurnPM): Could not move display to %d %d", game.pcX, game.pcY);
    return 0;
  }
  game.DisplaySideBar();
  // The blanking follows the side bar, whose drawing would otherwise put the field back.
  BlankSPWithoutMaximum(game);
  return game.RedrawAll();
}

void RunPostTurnTrigger(CGame& game) {
  const uint16_t id = game.curMapData ? game.curMapData->PSTTRIGGER : 0;
  // ID 0 means the map has no such trigger. A failed or invalid one is reported, but the turn goes
  // on.
  if (!id || !game.activeChar) return;
  const int result = game.CheckPosTriggers(game.activeChar->creature, id);
  if (result == 0) PrintLine("ERROR (EndPlayerTurnPM): Trigger %d failed to run normally", id);
  if (result == 2) PrintLine("ERROR (EndPlayerTurnPM): Invalid trigger %d", id);
}

int ExitFailed() {
  PrintLine("ERROR (EndPartyTurn): Failed to exit map properly");
  return 0;
}

int UnresolvedExit() {
  PrintLine("ERROR (EndPartyTurn): Could not resolve party exit");
  return 0;
}

// The new active member after the old one left the map: the side bar follows it.
int AfterActiveChange(CGame& game) {
  if (!CheckSwitchActiveChar(game)) return 0;
  game.DisplaySideBar();
  BlankSPWithoutMaximum(game);
  return 2;
}

// The first member who left the map living: the dead were put off it too, and come first in slot
// order when they fell before the first one left.
CPCRecord* FirstLivingOffMap(const CVPList* party) {
  for (int slot = 1; party && slot <= party->GetSize(); ++slot) {
    CPCRecord* member = GetPartyMember(party, slot);
    const CCreatureObj* figure = member ? member->creature : nullptr;
    // stateOff is 1 for the dead as well as for those who left, so the hit points tell them apart.
    if (figure && figure->stateOff == 1 && figure->hp > 0) return member;
  }
  return nullptr;
}

int FollowThroughLocation(CGame& game) {
  const CPCRecord* leaver = FirstLivingOffMap(game.party);
  if (!leaver) {
    PrintLine("ERROR (EndPartyTurn): Could not get offmap char");
    return 0;
  }
  CLocationObj* location = game.GetLocationAt(leaver->creature->x, leaver->creature->y, false);
  if (!location) return UnresolvedExit();
  // The active position moves to the leaver's cell first, since the one who fell last may have
  // stood elsewhere, and the location is then used from its own cell.
  game.pcX = leaver->creature->x;
  game.pcY = leaver->creature->y;
  if (!game.UseLocation(location)) return ExitFailed();
  return AfterActiveChange(game);
}

// Every living member is off the map: the rest of the party goes the way the first went.
int FollowTheLeavers(CGame& game) {
  game.DisplaySideBar();
  PrintLine("The party remaining here is dead!");
  PressAnyKey();
  // A provoked zoom is settled before partyExit is looked at.
  if (game.zoomProvoked) {
    if (!game.ZoomRetreat(1)) return 0;
    return AfterActiveChange(game);
  }
  // The delay belonged to the member who fell and must not hold back the party that follows.
  game.delayTurns = 0;
  if (game.partyExit >= 1 && game.partyExit <= 4) {
    // partyExit counts sides from 1 and the border functions from 0, so exit 2 is side 1, towards
    // higher x. Exit 5 covers the ways out that are not a map edge.
    const int side = game.partyExit - 1;
    int x = game.pcX, y = game.pcY;
    if (BorderMove(game, &x, &y, game.GetSideBorder(side), side, 0) != 1) return ExitFailed();
    return 3;
  }
  if (game.partyExit != 5) return UnresolvedExit();
  if (game.borderDir == 4 || game.borderDir == 5) {
    if (!game.KlimbDescend(game.borderDir == 5)) return ExitFailed();
    return 3;
  }
  return FollowThroughLocation(game);
}

}  // namespace

// 0 is a failure and 1 lets the turn go on. 2 means the game is over or a new active character has
// followed the leavers, and 3 that the party left over a border or through KlimbDescend.
int CGame::EndPartyTurn() {
  switch (CheckPartyDead(party)) {
    case 1:
      CheckPCDeath();
      return inPlay ? 1 : 2;
    case 2:
      return FollowTheLeavers(*this);
    default:
      return 1;
  }
}

int CGame::CheckMemberTriggers() {
  CCreatureObj* figure = splitSlot && activeChar ? activeChar->creature : nullptr;
  if (!figure) return 1;
  // The live position and facing go into the figure before the triggers run, since they are handed
  // the figure.
  figure->x = pcX;
  figure->y = pcY;
  figure->facing = facing;
  CheckBMapTriggers(figure);
  CheckObjectTriggers(figure);
  CheckTriggersAt(figure);
  UpdatePoisonAndSleep(figure);
  return 1;
}

// Returns 0 on failure, 2 when the party left the map by the exits EndPartyTurn reports as 3, and
// 1 otherwise. While extraTurns is set, food, light, wind, creatures and encounters stand still,
// but the vehicle and death checks still run.
int CGame::DoPartyCycle() {
  if (CheckWin()) return 1;
  if (!extraTurns) UpdateFood();
  if (!extraTurns) UpdateLight();
  if (!extraTurns && windDir) UpdateWind();
  if (npcAIOn && !extraTurns) {
    const int phase = DoCreaturePhase(1);
    if (!phase) return 0;
    // Phase 1 ends the cycle early; a higher result lets it go on.
    if (phase == 1) {
      DisplaySideBar();
      return 1;
    }
  }
  CheckPCVehicle();
  if (!inPlay) CheckPCDeath();
  switch (EndPartyTurn()) {
    case 0:
      return 0;
    case 2:
      return 1;
    case 3:
      return 2;
  }
  if (!extraTurns) DoRandomEncounter();
  return 1;
}

int CGame::PulseActiveChar() {
  // FXDELAY is shared by other effects, so it is changed for this one call and put back.
  const int32_t kept = FXDELAY;
  FXDELAY = kPulseDelayMs;
  DoFX(kPulseFX, 0, pcX, pcY);
  FXDELAY = kept;
  return 1;
}

// The outer loop makes one pass for each turn that passes without a command, and the inner one
// finds who is next. The world moves in DoPartyCycle once the slots have wrapped. The function
// returns when a member has been prompted, the split or the game has ended, or something failed.
int CGame::EndPlayerTurnPM() {
  const int steps = PARTY * 8;
  for (int looped = 0;;) {
    CheckMemberTriggers();
    // A trigger may have ended the split, in which case the ordinary turn takes over.
    if (!splitSlot) return ResumeTurn();
    bool wrapped = false;
    CPCRecord* next = nullptr;
    for (;;) {
      if (!ChooseNextMember(*this, &next, &wrapped)) return 0;
      if (!next) {
        // With nobody to choose, the party should be dead or gone; a 1 here contradicts that and
        // is reported as an error.
        switch (EndPartyTurn()) {
          case 0:
            return 0;
          case 1:
            PrintLine("ERROR (EndPlayerTurnPM): No valid party member found");
            return 0;
          default:
            return 1;
        }
      }
      SwitchToMember(*this, next);
      RunPostTurnTrigger(*this);
      const bool shown = ShouldShow(*this, *next, wrapped);
      if (shown && !ShowMember(*this)) return 0;
      PrintLine("TURN: %s", MemberName(next));
      if (shown) PulseActiveChar();
      if (!wrapped) break;
      const int cycle = DoPartyCycle();
      if (!cycle) return 0;
      if (!inPlay) return 1;
      // The cycle itself may have gathered the party. After 2 it has already moved on; otherwise
      // one turn of any delay left is used up before the ordinary turn continues.
      if (!splitSlot) {
        if (cycle == 2) return 1;
        if (!delayTurns) return ResumeTurn();
        --delayTurns;
        return EndPlayerTurn();
      }
      // If the cycle killed the chosen member, the inner loop looks for another.
      if (activeChar && activeChar->creature && activeChar->creature->hp > 0) {
        if (redrawPending && !RedrawAll()) return 0;
        DisplaySideBar();
        break;
      }
    }
    CPCRecord& member = *activeChar;
    // Delay is tested before sleep, so a sleeper with a delay works that off first, one step for
    // each turn of its own.
    if (delayTurns) {
      fastTurns = 0;
      --delayTurns;
      PrintLine("%s is delayed!", MemberName(&member));
    } else if (IsHeldAsleep(member)) {
      PrintLine("%s is asleep!", MemberName(&member));
    } else if (!(member.pcFlags & kPCWaiting)) {
      if (wrapped) {
        // The turn script runs once per wrap: here for a member about to be prompted, or at the
        // foot of the loop for one whose turn is passed over.
        CheckRunTurnScript(*this);
        if (partyFlags & kCheckPartyEachCycle) {
          const int end = EndPartyTurn();
          if (!end) return 0;
          if (end == 3) return 1;
        }
        if (!inPlay) return 1;
      }
      lastMoveKind = 0;
      PromptCommand();
      return 1;
    }
    // The limit breaks a long run of turns without a prompt. With PARTY at 4, steps is 32 and the
    // question comes on the 33rd such turn; declining starts the count again.
    if (looped >= steps) {
      PrintNoNewLine("Turn looping has reached %d; quit? ", steps);
      if (GetYesNo()) {
        EndGame(0);
        return 1;
      }
      looped = 0;
    }
    ++looped;
    if (wrapped) {
      CheckRunTurnScript(*this);
      if (!inPlay) return 1;
    }
  }
}
