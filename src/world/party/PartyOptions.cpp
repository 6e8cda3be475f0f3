// The party options of the party menu: the party made and disbanded, its order changed, a member
// removed to stay on the map as a creature or deleted for good, and the view switch for members
// that cannot act.
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapGameData.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "framework/VPList.h"
#include "world/Game.h"
#include "world/party/Party.h"

namespace {

// The same bit of partyFlags is named kShowOnlyReady in SplitTurns.cpp, where ShouldShow reads it,
// so the two values must change together.
constexpr uint8_t kSkipViewOfDisabled = 8;
constexpr int16_t kNPCHitSound = 7;

// The result is that of PromptCommand, so an option can report its outcome and go back to the
// command prompt in one return.
int EndWith(CGame& game, const char* message) {
  PrintLine("%s", message);
  return game.PromptCommand();
}

// A refusal that leaves the player the delete option.
int RefuseButDeletable(CGame& game, const char* message) {
  PrintLine("%s", message);
  return EndWith(game, "You may delete it from the party (although it will be lost if you do so)");
}

// More than one record may carry ID 0, which is why Delete counts them before it lets one go.
bool IsMain(const CPCRecord& member) { return member.charID == 0; }

int Create(CGame& game) {
  if (game.party) return EndWith(game, "Party already exists");
  PrintLine(
      "NOTE: This is entirely optional and is not required in order to allow new party members to "
      "join.");
  PrintNoNewLine("Create party? ");
  if (!GetYesNo()) return game.PromptCommand();
  if (!game.CreateParty()) {
    // This failure returns 0 and drops the result of the prompt, unlike the refusals above, which
    // pass it on.
    PrintLine("ERROR: Could not create party");
    game.PromptCommand();
    return 0;
  }
  // A nonzero result of CreateParty is not taken as proof of a party; the pointer decides which
  // message is shown.
  return EndWith(game, game.party ? "Done" : "Party not created");
}

int Disband(CGame& game) {
  if (!game.party) return EndWith(game, "No party to disband");
  if (game.splitSlot) return EndWith(game, "Not when party is split");
  // With two or more counted members it would be unclear who carries on alone, so the steps below
  // can take the first one found as the one who stays.
  if (CountPartyMembers(game.party, 1) >= 2)
    return EndWith(game, "You must first remove or delete all but one character");
  PrintNoNewLine("Disband party? ");
  if (!GetYesNo()) return game.PromptCommand();
  CPCRecord* main = nullptr;
  uint8_t slot = 0, wrapped = 0;
  if (!GetNextPartyMember(game.party, 1, &main, &slot, &wrapped) || !main)
    return EndWith(game, "Could not get main character; aborted");
  // The member who stays must be the active character before the party goes. The flags are swapped
  // first, while activeChar still names the old one, and the map tile is then taken from the new
  // one's definition.
  if (main != game.activeChar.get()) {
    SwapPCFlags(game.activeChar.get(), main);
    game.SetActiveChar(main);
    if (main->creature && main->creature->def) game.pcTile = main->creature->def->tile;
  }
  // The slot is emptied before FreeGameParty runs, so the list being freed no longer holds the
  // record that lives on as activeChar.
  if (!game.party->Set(slot, nullptr))
    return EndWith(game, "Could not remove main char from party; disband aborted");
  FreeGameParty(game);
  game.partyFlags |= kPartyDisbanded;
  game.RedrawAll();
  return EndWith(game, "Done");
}

// The entry moves to the new slot, those between shifting one slot towards where it was.
void MoveSlot(CVPList& party, int from, int to) {
  // Slots count from 1 and the vector from 0, hence the "- 1" in the iterators. With A B C D E,
  // moving 2 to 4 rotates B C D into C D B and gives A C D B E; moving 4 to 2 rotates it into D B
  // C and gives A D B C E. Equal slots change nothing. Both numbers must lie in 1 to GetSize,
  // which Reorder checks.
  std::vector<void*> slots;
  for (int slot = 1; slot <= party.GetSize(); ++slot) slots.push_back(party.Get(slot));
  const auto first = slots.begin();
  if (from < to)
    std::rotate(first + from - 1, first + from, first + to);
  else
    std::rotate(first + to - 1, first + from - 1, first + from);
  // Writing starts after the whole list has been copied, since each Set replaces an entry that a
  // later slot may still need.
  for (int slot = 1; slot <= party.GetSize(); ++slot) party.Set(slot, slots[size_t(slot - 1)]);
}

int Reorder(CGame& game) {
  if (!game.party) return EndWith(game, "No party");
  // splitSlot and preSplitSlot hold slot numbers while the party is split, so moving entries then
  // would make them point at other members.
  if (game.splitSlot) return EndWith(game, "Not when party is split");
  const int size = game.party->GetSize();
  if (size == 0) {
    PrintLine("ERROR: Could not get party size");
    game.PromptCommand();
    return 0;
  }
  const uint8_t from = AskPartySlot(game.party, "Move which? ");
  if (!from || from > size) return EndWith(game, "NONE!");
  PrintNoNewLine("To where? ");
  // Starting from 0 makes an entry that GetByte leaves unset count as no choice.
  uint8_t to = 0;
  GetByte(&to);
  if (!to || to > size) return EndWith(game, "NONE!");
  MoveSlot(*game.party, from, to);
  DisplayPartyList(game.party, 0);
  return game.PromptCommand();
}

// The member leaves the party and stays on the map as a creature of its kind, whose own
// definition holds its record, so that the record is saved with the map and freed with it.
int StayOnMap(CGame& game, CPCRecord* member, int slot) {
  // The member's figure supplies the creature type and npcId, but the new creature is placed on
  // the active character's cell.
  const CCreatureObj& figure = *member->creature;
  CCreatureObj* creature = game.CreateApplyCreature(figure.defId, game.pcX, game.pcY, figure.npcId);
  if (!creature) return EndWith(game, "ERROR: Could not add creature to map");
  // The copy gives this creature a definition of its own, so that the record can be attached
  // without touching the one it was created with. The nothrow form turns a failed allocation into
  // a null that can be reported, and the unique_ptr frees the copy if CopyCreatureDef fails.
  std::unique_ptr<CCreatureDef> def(new (std::nothrow) CCreatureDef);
  if (!def) return EndWith(game, "ERROR: Could not create def object");
  if (!CopyCreatureDef(creature->def, def.get())) return EndWith(game, "ERROR: Copy def failed");
  creature->def = def.release();
  creature->stateFlags |= kStatePrivateDef | kStateSaveSPC;
  // The party lets go of the record before the definition takes it over. If Set fails, the record
  // still belongs to the party alone and does not end up with two owners.
  if (!game.party->Set(slot, nullptr))
    return EndWith(game, "Could not remove character from party");
  creature->def->pcRecord = member;
  creature->def->defFlags |= kDefOwnsPCRecord;
  game.partyFlags |= kPartyFormerMembers;
  creature->stateFlags |= kStateMet;
  return EndWith(game, "Done");
}

int Remove(CGame& game) {
  if (!game.party) return EndWith(game, "No party");
  if (game.splitSlot) return EndWith(game, "Not when party is split");
  // A removed member's record is kept with the map, so on a map that is not saved it would be
  // lost. With no curMapData the test is passed over.
  if (game.curMapData && !game.curMapData->SAVE)
    return EndWith(game, "Not here (this map is not saved)");
  if (!game.attackClosest) return EndWith(game, "Not here");
  if (game.IsDangerNearby(0)) return EndWith(game, "Not when danger nearby");
  const uint8_t slot = AskPartySlot(game.party, "Which? ");
  CPCRecord* member = GetPartyMember(game.party, slot);
  // The figure is required as well as the record, because the checks below and StayOnMap read
  // through it without testing it again.
  if (!member || !member->creature) {
    PrintLine("Could not get character %d", slot);
    return game.PromptCommand();
  }
  if (IsMain(*member)) return RefuseButDeletable(game, "You may not remove a main character");
  if (member == game.activeChar.get())
    return EndWith(game, "You may not remove the active character");
  if (!member->creature->defId)
    return RefuseButDeletable(
        game, "This character cannot be removed from the party (missing creature type ID)");
  if (member->creature->hp <= 0 || member->creature->poisoned)
    return RefuseButDeletable(game,
                              "This character is dead or going to die without help and therefore "
                              "cannot be removed from the party");
  PrintNoNewLine("Are you sure you wish to remove %s from the party? ", MemberName(member));
  if (!GetYesNo()) return game.PromptCommand();
  return StayOnMap(game, member, slot);
}

int ToggleView(CGame& game) {
  // The exclusive or flips this one bit and leaves the others alone; the message then shows 1 or 0
  // and not the bit's own value.
  game.partyFlags ^= kSkipViewOfDisabled;
  PrintLine("Skip view change of disabled characters: %d",
            (game.partyFlags & kSkipViewOfDisabled) ? 1 : 0);
  return game.PromptCommand();
}

// The active member of a split party stuck where it stands may be killed instead.
int OfferKill(CGame& game) {
  PrintLine(
      "However, you may kill this character.  This option is intended for if it is stuck.  Keep in "
      "mind that you could instead reload from your most recent save.");
  PressAnyKey();
  PrintNoNewLine("Do you wish to kill this character? ");
  if (!GetYesNo()) return game.PromptCommand();
  game.hitSound = kNPCHitSound;
  game.DoAttackFXAt(game.pcX, game.pcY);
  // Only the hit points are set here; stateOff and the conditions stay as they were. The function
  // then ends the turn and does not prompt for another command.
  game.activeChar->creature->hp = 0;
  game.UpdateSBField(sbfield::HP, 0);
  return game.EndPlayerTurn();
}

int Delete(CGame& game) {
  if (!game.party) return EndWith(game, "No party");
  const uint8_t slot = AskPartySlot(game.party, "Which? ");
  CPCRecord* member = GetPartyMember(game.party, slot);
  if (!member) {
    PrintLine("Could not get character %d", slot);
    return game.PromptCommand();
  }
  if (IsMain(*member)) {
    // The count includes the chosen member itself, so 1 means it is the last main character and 2
    // or more lets the deletion go on.
    int mains = 0;
    for (int other = 1; other <= game.party->GetSize(); ++other) {
      const CPCRecord* record = GetPartyMember(game.party, other);
      mains += record && IsMain(*record);
    }
    if (mains < 2) return EndWith(game, "You may not delete the last main character");
  }
  // This comes after the count of main characters, so an active member who is the last of them is
  // refused above and is not offered the kill.
  if (member == game.activeChar.get()) {
    PrintLine("You may not delete the active character");
    return game.splitSlot ? OfferKill(game) : game.PromptCommand();
  }
  PrintLine(
      "!!!WARNING: This option is for special purposes only.  It will not only remove the "
      "character from the party, but it will be PERMANENTLY DELETED.  Use the Remove option "
      "instead to allow the character to potentially rejoin the party again later.");
  PressAnyKey();
  PrintNoNewLine("Are you sure you wish to delete %s from the party? ", MemberName(member));
  if (!GetYesNo()) return game.PromptCommand();
  // The slot is cleared before the record is deleted, so the list keeps no pointer to freed
  // memory, and a failed Set leaves the record untouched.
  if (!game.party->Set(slot, nullptr))
    return EndWith(game, "ERROR: Could not remove character from party");
  DeletePCRecord(member);
  return EndWith(game, "Done");
}

}  // namespace

int PartyOptions(CGame& game) {
  // Automatic pausing is off while the menu prints and is restored before the key is read.
  if (game.mainText) game.mainText->SetAutoPause(0);
  PrintLine("OPTIONS");
  PrintLine("O: Reorder party");
  PrintLine("R: Remove character from party");
  PrintLine("D: Disband party");
  PrintLine("C: Create party");
  PrintLine("X: Delete character from party");
  PrintLine("V: Skip disabled character view change (toggle on/off)");
  PrintNoNewLine("Which? ");
  game.RestoreAutoPause();
  const struct {
    int key;
    int (*option)(CGame&);
  } kOptions[] = {{'C', Create}, {'D', Disband},    {'O', Reorder},
                  {'R', Remove}, {'V', ToggleView}, {'X', Delete}};
  const int key = GetKey();
  for (const auto& entry : kOptions) {
    // The match is exact, so an option runs only for the capital letter in the table. The key is
    // echoed on the line that "Which? " left open, and the option's own result is returned.
    if (entry.key != key) continue;
    PrintLine("%c", key);
    return entry.option(game);
  }
  PrintNewLine();
  return game.PromptCommand();
}
