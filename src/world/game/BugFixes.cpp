// Repairs of a running game whose save was damaged by older versions of the engine, offered by
// the options menu: each explains itself, asks before it changes anything, and ends at the
// prompt.
#include <cstdint>
#include <initializer_list>

#include "data/characters/PCRecord.h"
#include "data/items/Inventory.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/VPList.h"
#include "world/Game.h"
#include "world/game/ShellServices.h"
#include "world/party/Party.h"

namespace {

// The repair is over, whatever it did.
int Reprompt(CGame& game) {
  // Without shell services, or without a reprompt hook in them, the repair still counts as
  // handled.
  const ShellServices* shell = GetShellServices();
  if (shell && shell->reprompt) shell->reprompt(game);
  return 1;
}

void Title(const char* title) {
  PrintLine("!!! BUG FIX OPTION: %s !!!", title);
  PrintNewLine();
}

// Explanations, each followed by a key pause.
void Explain(std::initializer_list<const char*> paragraphs) {
  for (const char* paragraph : paragraphs) {
    // The text goes through "%s" so that a percent sign in it would not be read as a format.
    PrintLine("%s", paragraph);
    PressAnyKey();
  }
}

bool Confirm(const char* question) {
  // No line break, so the answer stands beside the question.
  PrintNoNewLine("%s", question);
  return GetYesNo();
}

// Null stands for a missing record, creature or definition and for an empty name alike. Callers
// use it to pass over slots that hold no usable character, and a non-null result also proves that
// pc is not null.
const char* CharacterName(const CPCRecord* pc) {
  const CCreatureDef* def = pc && pc->creature ? pc->creature->def : nullptr;
  const char* name = def ? def->name.Get() : nullptr;
  return name && *name ? name : nullptr;
}

void PrintExitPoint(const CGame& game) {
  uint16_t map = 0;
  int16_t x = 0, y = 0;
  game.GetExitPoint(&map, &x, &y);
  PrintLine("Map %d at position %d %d", map, x, y);
}

// The map starts at 0, and the callers read 0 as "no exit point".
uint16_t InnermostExitMap(const CGame& game) {
  uint16_t map = 0;
  int16_t x = 0, y = 0;
  game.GetExitPoint(&map, &x, &y);
  return map;
}

void RemoveExitPoint(CGame& game) {
  Title("REMOVE INVALID EXIT POINT");
  if (!InnermostExitMap(game)) {
    PrintLine("You have no exit maps defined; this fix does not apply to this save");
    return;
  }
  // A nonzero exitMap2 marks a second level. Each pop below requires it, so an exit point that is
  // the only one is never taken away by this option.
  if (!game.exitMap2) {
    PrintLine("You have only 1 exit map defined; this fix does not apply to this save");
    return;
  }
  PrintLine("Please use this option very carefully and only when needed!");
  Explain(
      {"Use it only for a save of an older version whose exit leads to the wrong place. Run it "
       "before you exit, on the map you are about to leave, not on one inside it. More than one "
       "exit value may need removing.",
       "Back up the current save first, and save the next game under a new name."});
  PrintLine("The following exit value will be removed:");
  PrintExitPoint(game);
  // The value is shown before the question, and nothing has changed yet if the answer is no.
  if (!Confirm("Are you sure you wish to proceed? ")) return;
  game.PopExitPoint();
  PrintLine("DONE");
  // At most one more, while a second level stays.
  if (!game.exitMap2 || !InnermostExitMap(game)) return;
  PrintLine("There is still an additional exit value:");
  PrintExitPoint(game);
  if (!Confirm("Would you like to also remove it? ")) return;
  game.PopExitPoint();
  PrintLine("DONE");
}

void RecalculateAttributeValues(CGame& game) {
  Title("RECALCULATE ATTRIBUTE-RELATED VALUES");
  Explain(
      {"For a save in which an attribute raised by an older version lowered the AC, attack bonus, "
       "damage bonus or saving throws. Every value the attributes, class, race and level give is "
       "worked out again."});
  if (!Confirm("Do you wish to proceed? ")) return;
  PrintLine(game.ResetAttribVals() ? "DONE" : "FAILED");
}

bool HasFlags(const CPCRecord& pc) {
  uint8_t value = 0;
  // Flag numbers count from 1. A missing list gives false, and a flag whose value is 0 counts as
  // not set.
  for (int index = 1; pc.gameFlags && index <= pc.gameFlags->GetSize(); ++index)
    if (pc.gameFlags->Get(index, &value) && value) return true;
  return false;
}

// The member of the slot the player names (null for an empty slot); 0 for an empty answer.
int ChooseFlagsMember(CGame& game, CPCRecord** chosen) {
  PrintLine("Swap flags with:");
  for (int slot = 1; slot <= game.party->GetSize(); ++slot) {
    const CPCRecord* member = GetPartyMember(game.party, slot);
    // Slots without a name are left out of the list but keep their number: with slot 2 empty the
    // list reads 1, 3, and typing 3 means slot 3.
    if (const char* name = CharacterName(member))
      PrintLine("%d: %s %s", slot, name, HasFlags(*member) ? "(has flags)" : "(no flags)");
  }
  PrintLine("(<RETURN> to exit)");
  PrintNoNewLine("Which? ");
  uint8_t slot = 0;
  if (!GetByte(&slot)) return 0;
  *chosen = GetPartyMember(game.party, slot);
  return 1;
}

void ShowFlags(const CPCRecord& pc) {
  PrintNoNewLine("Flags (%s): ", MemberName(&pc));
  int shown = 0;
  uint8_t value = 0;
  // The flag list must exist; RestoreFlagsFromMember tests it before the call. Each set flag is
  // printed as number and value, so flag 5 holding 2 appears as "5 2" and adds one to the total,
  // not two.
  for (int index = 1; index <= pc.gameFlags->GetSize(); ++index) {
    if (!pc.gameFlags->Get(index, &value) || !value) continue;
    PrintNoNewLine("%d %d  ", index, value);
    ++shown;
  }
  if (shown) {
    PrintNewLine();
    PrintLine("Total set: %d", shown);
  } else {
    PrintLine("None");
  }
}

void RestoreFlagsFromMember(CGame& game) {
  Title("RESTORE LOST FLAGS FROM PARTY MEMBER");
  if (!game.party) {
    PrintLine(
        "There is no party.  You may need to reload from a save prior to disbanding a party "
        "then try this option again (or reload from a save prior to losing the flags in the "
        "first place).");
    return;
  }
  Explain(
      {"The game flags of the active character are swapped with those of the member you choose: "
       "use it when a change of the active character lost them.",
       "Swapping again with the same member undoes it."});
  // An unusable choice, or a no after the flags are shown, leads back to the list. An empty answer
  // leaves at once, and the last question ends the option whichever way it is answered.
  for (;;) {
    CPCRecord* member = nullptr;
    if (!ChooseFlagsMember(game, &member)) return;
    // The active character is refused because the swap needs two different records.
    if (!member || member == game.activeChar.get() || !member->creature || !member->creature->def) {
      PrintLine("Invalid character");
      PressAnyKey();
      continue;
    }
    // Only the member's list is required. That of the active character is not tested, as its loss
    // is the very case this option serves.
    if (!member->gameFlags) {
      PrintLine("This character has no flags");
      PressAnyKey();
      continue;
    }
    ShowFlags(*member);
    PressAnyKey();
    if (!Confirm("Is this the character you wish to select? ")) continue;
    PrintLine("This will swap the flags between %s and %s", MemberName(game.activeChar.get()),
              MemberName(member));
    if (Confirm("Are you sure you wish to proceed? ")) {
      SwapPCFlags(game.activeChar.get(), member);
      PrintLine("DONE");
    }
    return;
  }
}

void RecalculateWeight(CGame& game) {
  Title("RECALCULATE ENCUMBRANCE");
  Explain(
      {"Counts the weight each character carries again from the inventory. Harmless when the "
       "weight is already right."});
  if (!Confirm("Do you wish to proceed? ")) return;
  // Without a party the loop runs once and the active character takes the place of slot 1.
  const int count = game.party ? game.party->GetSize() : 1;
  for (int slot = 1; slot <= count; ++slot) {
    // GetAt counts from 0 and the slots from 1, so slot 1 is read with GetAt(0).
    CPCRecord* pc =
        game.party ? static_cast<CPCRecord*>(game.party->GetAt(slot - 1)) : game.activeChar.get();
    const char* name = CharacterName(pc);
    // Also keeps a null pc away from the lines below, since CharacterName gives null for it.
    if (!name) continue;
    if (game.party) PrintLine("%s:", name);
    PrintLine("Current weight: %d", int(pc->weight));
    // The weight is replaced, not added to, so a second run over the same inventory gives the same
    // figure. A character without an inventory weighs 0.
    pc->weight = pc->inventory ? uint32_t(pc->inventory->GetWeight()) : 0;
    PrintLine("New weight: %d", int(pc->weight));
  }
  PrintLine("DONE");
}

}  // namespace

// Options 1 to 4 end in Reprompt even when the player refused or the repair did not apply. Any
// other number returns 0 without a new prompt, which tells the caller that the option is unknown.
int CGame::DoBugFixOption(int option) {
  switch (option) {
    case 1:
      RemoveExitPoint(*this);
      break;
    case 2:
      RecalculateAttributeValues(*this);
      break;
    case 3:
      RestoreFlagsFromMember(*this);
      break;
    case 4:
      RecalculateWeight(*this);
      break;
    default:
      return 0;
  }
  return Reprompt(*this);
}
