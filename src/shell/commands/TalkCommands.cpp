/*
 * Speaks to a neighbouring creature, or pays it gold and hands back what its offer grants. Both
 * commands ask for a direction, find the creature there and act on it; talking can also reach one
 * square further, over a shop counter. The gold leaves the character before the offer is judged,
 * so an offer that is turned down still costs it. A cancelled direction or amount gives 1, and a
 * failing step gives 0.
 */
#include "shell/commands/TalkCommands.h"

#include <cstdint>

#include "data/items/Inventory.h"
#include "data/rules/Effects.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "shell/commands/CommandFrame.h"
#include "world/Dice.h"
#include "world/Game.h"

namespace {

// Whether the square's effect is, or holds, a shop counter; false after an effect that cannot
// be resolved, with ok cleared.
bool IsCounter(CGame& game, int x, int y, bool* ok) {
  // Off the map there is no counter, and ok keeps the caller's value.
  if (game.WrapPos(&x, &y, nullptr)) return false;
  CGEffect* counter = nullptr;
  *ok = GetEffectByGID(&counter, game.GetCellEffect(x, y), kEffectCOUNTER, game.effects.get());
  return *ok && counter;
}

bool FlagSet(const CGame& game, uint16_t flag) {
  uint8_t value = 0;
  return game.GetPCFlag(flag, &value) && value;
}

// The reward of an offer of amount gold that was taken; 0 when giving it failed.
int Reward(CGame& game, const CNPCOffer* offer, int64_t amount) {
  // No offer, too little gold or a reward already given all end in plain thanks; a doneFlag of 0
  // lets the offer repeat.
  if (!offer || amount < offer->minGold || (offer->doneFlag && FlagSet(game, offer->doneFlag))) {
    PrintLine("Thank you very much!");
    return 1;
  }
  // A requiredFlag or chance of 0 sets no condition; the dice are rolled only once the flag has
  // passed.
  const bool accepted = (!offer->requiredFlag || FlagSet(game, offer->requiredFlag)) &&
                        (!offer->chance || PercentChance(offer->chance));
  if (!accepted) {
    PrintLine("%s", offer->refusedText.Get() ? offer->refusedText.Get() : "Thank you very much!");
    return 1;
  }
  if (offer->acceptedText.Get()) PrintStringLine(offer->acceptedText.Get());
  CStoreItem gift;
  gift.giveType = offer->giveType;
  gift.id = offer->giveId;
  gift.quantity = offer->giveAmount;
  if (!game.GiveStoreItem(gift)) return 0;
  // Set only after the gift was given, so a failed gift leaves the offer open.
  if (!offer->doneFlag) return 1;
  CBList* flags = game.activeChar ? game.activeChar->gameFlags.get() : nullptr;
  return flags && flags->Set(offer->doneFlag, 1);
}

}  // namespace

int TalkCommand(CGame& game) {
  if (!StartCommand(game, "TALK -- ")) return 1;
  int dx = 0, dy = 0;
  if (!AskDirection(game, &dx, &dy, false)) return 1;
  const int x = game.pcX + dx, y = game.pcY + dy;
  CCreatureObj* creature = game.GetCreatureAt(x, y, true);
  if (!creature) {
    bool ok = true;
    // The step is repeated past the counter: from (10,10) with dx 1 and dy 0 the counter is at
    // (11,10) and the creature is sought at (12,10).
    if (IsCounter(game, x, y, &ok)) creature = game.GetCreatureAt(x + dx, y + dy, true);
    if (!ok) return 0;
  }
  if (!creature) {
    PrintNewLine();
    PrintLine("FUNNY, NO RESPONSE!");
    return EndCommand(game, false);
  }
  PrintLine(" -- %s", creature->GetName() ? creature->GetName() : "");
  if (!game.DoTalk(creature)) return 0;
  return EndCommand(game, false);
}

int OfferGoldCommand(CGame& game) {
  if (!game.OFFER || !StartCommand(game, "OFFER GOLD DIRECT-")) return 1;
  int dx = 0, dy = 0;
  if (!AskDirection(game, &dx, &dy, true)) return 1;
  CCreatureObj* creature = game.GetCreatureAt(game.pcX + dx, game.pcY + dy, true);
  if (!creature) {
    PrintNewLine();
    return RefuseCommand(game, "OFFER TO WHOM?");
  }
  const char* name = creature->def ? creature->def->name.Get() : nullptr;
  PrintLine(" -- %s", name ? name : "");
  PrintNoNewLine("How much (*%d)? ", game.OFFER);
  int typed = 0;
  if (!AskNumber(game, &typed)) return 1;
  // In 64 bits: a large answer must not wrap to a small offer.
  const int64_t amount = int64_t(typed) * game.OFFER;
  // At a factor of 10 an answer of 3 offers 30 gold; 0 or less just prompts again.
  if (amount <= 0) return Reprompt(game);
  CGInventory* inventory = game.activeChar ? game.activeChar->inventory.get() : nullptr;
  CItemObj* gold = inventory ? inventory->FindType(kItemTypeCurrency) : nullptr;
  if (!gold || gold->count < amount) return RefuseCommand(game, "You don't have that much!");
  game.ApplyDecInvItem(gold, int32_t(amount));
  if (!Reward(game, creature->npc ? creature->npc->offer.get() : nullptr, amount)) return 0;
  return EndCommand(game, false);
}
