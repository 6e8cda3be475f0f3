// Trade between party members: units of one of the other member's stacks move to the active
// character, with the vehicle or contents the stack holds.
#include <utility>

#include "data/characters/PCRecord.h"
#include "data/items/Inventory.h"
#include "data/items/InventoryListing.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "world/Game.h"
#include "world/party/Party.h"

namespace {

// The stack of the member's inventory chosen by its number under "0: None"; null for none.
CItemObj* ChooseStack(CGame& game, const CPCRecord& member) {
  if (game.mainText) game.mainText->SetAutoPause(0);
  PrintLine("0: None");
  ListInvEntries(member.inventory.get(), 3, kCategoryAll, game.userInvOrder.get());
  PrintNoNewLine("Which? ");
  game.RestoreAutoPause();
  int16_t number = 0;
  if (!GetShort(&number) || number < 1) return nullptr;
  return GetListedInvEntry(member.inventory.get(), kCategoryAll, number, game.userInvOrder.get());
}

// How many units to move: one of a stack of fewer than two, else the number typed; 0 for none.
int32_t ChooseUnits(const CItemObj& stack) {
  if (stack.count < 2) return 1;
  PrintNoNewLine("There are %d; move how many? ", stack.count);
  int units = 0;
  if (!GetInt(&units) || units < 1 || units > stack.count) return 0;
  return units;
}

}  // namespace

int PartyTakeInv(CGame& game, int slot) {
  if (!game.party) {
    PrintLine("ERROR (PartyTakeInv): No party");
    return 0;
  }
  CPCRecord* other = GetPartyMember(game.party, slot);
  if (!other) {
    PrintLine("NONE!");
    return 1;
  }
  if (other == game.activeChar.get()) {
    PrintLine("You cannot trade to yourself!");
    return 1;
  }
  CItemObj* from = ChooseStack(game, *other);
  if (!from) {
    PrintLine("NONE!");
    return 1;
  }
  CItemObj* into = game.GetInvItemObj(from->defId);
  if (!into) return 0;
  const int32_t units = ChooseUnits(*from);
  if (!units) {
    PrintLine("NONE!");
    return 1;
  }
  const bool living = other->creature && other->creature->hp > 0;
  if (units == from->count && living && IsInvItemInUse(from, other)) {
    PrintLine("In use!  You may not take this item.");
    return 1;
  }
  const int32_t over = game.OverMaxInvItem(into, units);
  if (over >= units) return 1;
  if (over > 0) PrintLine("You are only able to take %d", units - over);
  const int32_t taken = units - over;
  // Part of a stack leaves its top unit's charges behind.
  const int charges = over ? (from->def ? from->def->maxCharges : 0) : from->charges;
  if (!game.ApplyIncInvItem(into, taken, charges, &from->vehicle)) return 0;
  if (from->contents) into->contents = std::move(from->contents);
  return game.ApplyDecInvItem(from, taken);
}
