// The party menu of the P key: the active character chosen, the party listed, passed, made to
// wait, shown, split and gathered again, its members trading; and the danger near the party
// that the split and the save ask about.
#include <cstdlib>

#include "data/characters/PCRecord.h"
#include "data/maps/MapGameData.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "framework/TextInputHandler.h"
#include "framework/VPList.h"
#include "platform/KeyCodes.h"
#include "world/Dice.h"
#include "world/Directions.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/game/ShellServices.h"
#include "world/party/Party.h"

namespace {

// The limit is exclusive: with 11, a creature at distance 10 counts and one at 11 does not.
constexpr int kDefaultDangerRange = 11;
// Values of the map's PARTYSPLIT. A 0 is treated like kSplitDangerCheck by both Split and Unsplit.
constexpr uint8_t kSplitNever = 1, kSplitAlways = 3, kSplitDangerCheck = 4, kSplitHostile = 5;
constexpr int kLastSlot = 255;

// The message on a line of its own, then the prompt; 1.
int EndWith(CGame& game, const char* message) {
  PrintLine("%s", message);
  return game.PromptCommand();
}

// The slot of the key: 0 for 0, the digit, 10-15 for A-F; -1 for any other key.
int SlotKey(int key) {
  // A to F are taken as slots 10 to 15, so no menu command can use those letters.
  if (key >= '0' && key <= '9') return key - '0';
  if (key >= 'A' && key <= 'F') return key - 'A' + 10;
  return -1;
}

bool InVehicle(const CGame& game) { return game.activeChar && game.activeChar->vehicle; }

int Set(CGame& game, int slot) {
  // While split, the active member changes with the turn, as splitSlot shows, so the player can't
  // choose one here.
  if (game.splitSlot) {
    PrintLine("SET");
    return EndWith(game, "Not when party is split");
  }
  if (InVehicle(game)) {
    PrintNewLine();
    return EndWith(game, "Not when party is in a vehicle");
  }
  PrintNoNewLine("SET ");
  if (slot == 0) {
    PrintLine("--");
    // An answer of 0 goes on to SetActiveChar, which prints INVALID and still returns 1.
    slot = AskPartySlot(game.party, "Which? ");
  } else {
    PrintNoNewLine("%d -- ", slot);
  }
  const int set = SetActiveChar(game, slot);
  game.PromptCommand();
  return set;
}

int Pass(CGame& game) {
  // An unsplit party passes as one through the shell's own rule; without that service the result
  // is 0.
  if (!game.splitSlot) {
    const ShellServices* shell = GetShellServices();
    return shell && shell->passTurn ? shell->passTurn(game) : 0;
  }
  PrintLine("PASS");
  const uint8_t start = game.splitSlot;
  const int size = game.party->GetSize();
  // splitSlot is read again after each turn. Started in slot 2, a value of 3 or 4 goes on, while 1
  // ends the loop, as does 0. The count of passes limits the loop to one turn for each slot if the
  // value keeps rising.
  for (int passed = 1;; ++passed) {
    if (!game.EndPlayerTurnPM()) return 0;
    // Once the cycle has wrapped every member has passed.
    if (game.splitSlot <= start || passed >= size) return 1;
    PrintLine("PASS");
  }
}

int List(CGame& game) {
  PrintLine("LIST");
  PrintLine("Active: %s", MemberName(game.activeChar.get()));
  PrintLine("Party: %s", game.splitSlot ? "(split)" : "(unsplit)");
  DisplayPartyList(game.party, 1);
  return game.PromptCommand();
}

int ShowActive(CGame& game) {
  PrintLine("%s", MemberName(game.activeChar.get()));
  if (game.splitSlot) game.PulseActiveChar();
  return game.PromptCommand();
}

// Without map data the rule is 0, so danger decides.
uint8_t SplitRule(const CGame& game) { return game.curMapData ? game.curMapData->PARTYSPLIT : 0; }

int Split(CGame& game) {
  PrintNoNewLine("SPLIT -- ");
  const uint8_t rule = SplitRule(game);
  // Rules 0 and 4 need danger nearby to allow a split. Rules 3 and 5 allow it without danger, and
  // 1 never does.
  if (!game.attackClosest || rule == kSplitNever ||
      ((rule == 0 || rule == kSplitDangerCheck) && !game.IsDangerNearby(0)))
    return EndWith(game, "NOT HERE!");
  if (InVehicle(game)) return EndWith(game, "NOT IN VEHICLE!");
  uint8_t direction = 0;
  // A key that is no direction has already printed "NONE!", so only the prompt follows. Of the
  // split's results, just 2 gets a message here.
  if (GetDirectionIndexInput(&direction) && game.SplitPartyAndRedraw(direction) == 2)
    PrintLine("Could not split party");
  return game.PromptCommand();
}

int Unsplit(CGame& game) {
  PrintLine("UNSPLIT");
  const uint8_t rule = SplitRule(game);
  // The danger test is the reverse of the one in Split: under rules 0, 4 and 5 danger nearby
  // forbids gathering. Rule 3 forbids it altogether.
  if (rule == kSplitAlways ||
      ((rule == 0 || rule == kSplitDangerCheck || rule == kSplitHostile) && game.IsDangerNearby(0)))
    return EndWith(game, "NOT HERE!");
  if (!game.UnsplitPartyValid())
    return EndWith(game, "You must gather your party before you can unsplit");
  game.RestoreActiveChar();
  game.CollectPartyDelay();
  game.RedrawAll();
  game.PulseActiveChar();
  // Gathering the party uses up a turn, whereas Split goes back to the prompt.
  return game.EndPlayerTurn();
}

// Another usable member on the party's own cell, searched from the slot after the active
// character's.
CPCRecord* MemberHere(const CGame& game) {
  const uint8_t active = GetPartyMemberSlot(game.party, game.activeChar.get());
  // Each round resumes after the slot just found, and a wrapped result ends the search. With the
  // active member in slot 2 of 4, slots 3 and 4 are looked at. If the active one is in the last
  // slot, the first search wraps at once and gives null.
  for (int start = active + 1; start <= kLastSlot;) {
    CPCRecord* member = nullptr;
    uint8_t slot = 0, wrapped = 0;
    if (!GetNextPartyMember(game.party, start, &member, &slot, &wrapped) || !member || wrapped ||
        member == game.activeChar.get())
      return nullptr;
    if (member->creature->x == game.pcX && member->creature->y == game.pcY) return member;
    start = slot + 1;
  }
  return nullptr;
}

int Trade(CGame& game) {
  PrintNoNewLine("TRADE FROM --");
  // An unsplit party trades by slot, wherever the members stand, and no turn is spent.
  if (!game.splitSlot) {
    PrintNewLine();
    const int taken = PartyTakeInv(game, AskPartySlot(game.party, "Which? "));
    game.PromptCommand();
    return taken;
  }
  PrintNoNewLine(" ");
  int dx = 0, dy = 0;
  uint8_t cancelled = 0;
  if (!GetDirectionInput(dx, dy, cancelled, 1) || cancelled) return game.PromptCommand();
  // The party's own cell needs MemberHere, because GetPartyMemberAt could give back the active
  // character itself.
  CPCRecord* from =
      dx || dy ? game.GetPartyMemberAt(game.pcX + dx, game.pcY + dy) : MemberHere(game);
  if (!from) {
    PrintNoNewLine(" -- ");
    return EndWith(game, "NONE!");
  }
  PrintLine(" -- %s", MemberName(from));
  // Only a failed step returns without ending the turn; a refusal inside PartyTakeInv counts as 1
  // and uses it up.
  if (!PartyTakeInv(game, GetPartyMemberSlot(game.party, from))) return 0;
  return game.EndPlayerTurn();
}

int Wait(CGame& game) {
  // Automatic pausing is off while the choices print and is restored before the key is read.
  if (game.mainText) game.mainText->SetAutoPause(0);
  PrintLine("WAIT");
  PrintLine("C: Current character");
  PrintLine("A: All except current character");
  PrintLine("U: Unwait all");
  PrintNoNewLine("Which? ");
  game.RestoreAutoPause();
  switch (GetKey()) {
    case 'C':
      PrintLine("C");
      if (CountPartyMembers(game.party, 3) < 1)
        return EndWith(game, "The last character may not wait");
      // Making the current character wait ends its turn; the other two choices go back to the
      // prompt.
      game.activeChar->pcFlags |= kPCWaiting;
      return game.EndPlayerTurn();
    case 'A':
      PrintLine("A");
      SetPartyWaitFlags(game.party, game.activeChar.get(), 2);
      break;
    case 'U':
      PrintLine("U");
      SetPartyWaitFlags(game.party, nullptr, 1);
      break;
    default:
      PrintNewLine();
  }
  return game.PromptCommand();
}

int ShowStats(CGame& game) {
  const TextInputHandler* input = GetTextInputHandler();
  // Ctrl is read before the slot is asked for, since the player may have let go of it by the time
  // the answer is in.
  const bool list = input && input->IsCtrlDown();
  PrintLine("STATS --");
  // An answer of 0 or an empty slot gives null, which ends the command quietly.
  CPCRecord* member = GetPartyMember(game.party, AskPartySlot(game.party, "Which? "));
  if (!member) return game.PromptCommand();
  const ShellServices* shell = GetShellServices();
  int (*screen)(CGame&) = shell ? (list ? shell->statsList : shell->stats) : nullptr;
  if (!screen) return 0;
  int shown = 0;
  {
    ActiveForAWhile showing(game.activeChar, member);
    shown = screen(game);
  }
  if (list) return shown;  // the list ends with the prompt
  game.DisplaySideBar();
  game.PromptCommand();
  return shown;
}

}  // namespace

int SetActiveChar(CGame& game, int slot) {
  if (!game.party) {
    PrintLine("ERROR (SetActiveChar): No party");
    return 0;
  }
  const int size = game.party->GetSize();
  if (size < 1) {
    PrintLine("ERROR (SetActiveChar): Invalid party size %d", size);
    return 0;
  }
  CPCRecord* member = GetPartyMember(game.party, slot);
  // Only hit points are tested, so a living member off the map can be chosen.
  if (!member || !member->creature || member->creature->hp <= 0) {
    PrintLine("INVALID");
    return 1;
  }
  PrintLine("%s", MemberName(member));
  MakeMemberActive(game, member);
  game.RedrawAll();
  return 1;
}

uint8_t AskPartySlot(const CVPList* party, const char* question) {
  DisplayPartyList(party, 0);
  PrintNoNewLine("%s", question);
  // Starts at 0, which GetPartyMember refuses as no slot.
  uint8_t slot = 0;
  GetByte(&slot);
  return slot;
}

int CGame::PartyMenu() {
  PrintNoNewLine("PARTY -- ");
  const int key = GetKey();
  // Space and O are handled before the party test because both work without a party: passing falls
  // back on the shell, and the options can create one.
  if (key == vk::Space) return Pass(*this);
  if (key == 'O') return PartyOptions(*this);
  const int slot = SlotKey(key);
  const bool needsParty =
      slot >= 0 || key == 'L' || key == 'P' || key == 'S' || key == 'T' || key == 'W' || key == 'Z';
  // The handlers behind these keys read the party without testing it again, so a new command that
  // needs one belongs in needsParty.
  if (needsParty && !party) return EndWith(*this, "NO PARTY!");
  if (slot >= 0) return Set(*this, slot);
  switch (key) {
    case 'L':
      return List(*this);
    case 'P':
      return ShowActive(*this);
    case 'S':
      return splitSlot ? Unsplit(*this) : Split(*this);
    case 'T':
      return Trade(*this);
    case 'W':
      return Wait(*this);
    case 'Z':
      return ShowStats(*this);
  }
  return EndWith(*this, "WHAT?");
}

// Measured from the active character's position. A range below 1 asks for the default, which is
// what the split commands do with 0.
int CGame::IsDangerNearby(int16_t range) {
  const int reach = range < 1 ? kDefaultDangerRange : range;
  for (int slot = 1; creatures && slot <= creatures->GetSize(); ++slot) {
    const CCreatureObj* creature = AtPosition(creatures.get(), slot);
    if (!creature || IsFriendly(*creature)) continue;
    // The cheap distance test goes first, so the line of sight is worked out only for hostile
    // creatures within reach.
    if (ApproxDistance(std::abs(creature->x - pcX), std::abs(creature->y - pcY)) >= reach) continue;
    uint8_t sight = 0;
    CheckLineOfSight(&sight, creature->x, creature->y, pcX, pcY);
    // One hostile creature whose sight result is not 2 is enough, and the rest are not looked at.
    if (sight != 2) return 1;
  }
  return 0;
}

int CGame::SplitPartyAndRedraw(uint8_t direction) {
  const int split = SplitParty(direction);
  // Only a result of 1 changes the screen; every result is passed on so that the caller can report
  // a 2.
  if (split == 1) {
    RedrawAll();
    PulseActiveChar();
  }
  return split;
}
