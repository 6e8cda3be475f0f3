// Talking to a creature: its conversation script, or its text, store and gift.
#include <cstdint>

#include "data/maps/MapObjects.h"
#include "framework/Print.h"
#include "script/RunScript.h"
#include "world/Game.h"

namespace {

// Script types.
constexpr uint8_t kScriptConv = 1;

// The states in which a creature gives no response unless its definition has kTalkCombatTalk.
bool IsFighting(uint8_t state) {
  using namespace aistate;
  return state == HOSTILE || state == RETREAT || state == ENRAGED || state == ATTACK ||
         state == CORNERED;
}

uint16_t MapID(const CGame& game) { return game.curMap ? game.curMap->mapID : 0; }

// The creature's slot in the map's list; 0 when it is in none.
int SlotOf(const CGame& game, const CCreatureObj* creature) {
  if (!game.creatures) return 0;
  // Slots count from 1 while GetAt counts from 0, which leaves 0 free to mean no slot.
  for (int slot = 1; slot <= game.creatures->GetSize(); ++slot)
    if (game.creatures->GetAt(slot - 1) == creature) return slot;
  return 0;
}

bool FlagSet(const CGame& game, uint16_t flag) {
  uint8_t value = 0;
  // A flag that cannot be read counts as not set.
  return game.GetPCFlag(flag, &value) && value;
}

}  // namespace

// The refusals come in a fixed order: no definition or fighting, then bad reputation, then sleep.
// Each prints its line and returns 1; 0 is kept for a script, store or gift that failed.
int CGame::DoTalk(CCreatureObj* creature) {
  const CNPCDef* npc = creature ? creature->npc : nullptr;
  if (!npc || (IsFighting(creature->aiState) && !(npc->talkFlags & kTalkCombatTalk))) {
    PrintLine("No response");
    return 1;
  }
  if (curMapData && curMapData->PCREP < 0 && !(npc->talkFlags & kTalkNoCheckRep)) {
    PrintLine("You are ignored!");
    return 1;
  }
  if (creature->asleep) {
    PrintLine("The target is asleep and cannot respond");
    return 1;
  }
  // Copied now, as the script may remove the creature through which npc was reached, and the flags
  // are needed after it.
  const uint8_t talkFlags = npc->talkFlags;
  if (npc->convScript) {
    const int slot = SlotOf(*this, creature);
    const uint16_t npcId = creature->npcId;
    const uint16_t mapId = MapID(*this);
    scriptCreature = creature;
    const int ran = RunScriptByID(*this, npc->convScript, kScriptConv);
    // Cleared before the result is tested, so a failed script does not leave it set.
    scriptCreature = nullptr;
    if (!ran) return 0;
    // On another map the remembered slot would point into a different creature list.
    if (arrivalCheck || MapID(*this) != mapId) return 1;
    // The script may have removed the speaker: only what still stands in its slot is met.
    creature = slot && creature ? creatures->GetAt(slot - 1) : nullptr;
    // The slot may have been refilled meanwhile, so the npcId must still match.
    if (!creature || creature->npcId != npcId) return 1;
  } else {
    if (npc->talkText.Get()) PrintStringLine(npc->talkText.Get());
    if (npc->store && !DoStore(npc->store, creature, 0)) return 0;
    if (npc->gift && !DoNPCGive(*npc->gift)) return 0;
  }
  if (!(talkFlags & kTalkNoSetMet)) creature->stateFlags |= kStateMet;
  return 1;
}

// With no givenFlag the gift can be had again at each talk. A gift already given and a missing
// requiredFlag are refused alike, with the same text and a result of 1.
int CGame::DoNPCGive(const CNPCGift& gift) {
  const bool given = gift.givenFlag && FlagSet(*this, gift.givenFlag);
  if (given || (gift.requiredFlag && !FlagSet(*this, gift.requiredFlag))) {
    if (gift.refusedText.Get()) PrintStringLine(gift.refusedText.Get());
    return 1;
  }
  if (gift.giftText.Get()) PrintStringLine(gift.giftText.Get());
  if (gift.giveType) {
    CStoreItem result;
    result.giveType = gift.giveType;
    result.id = gift.giveId;
    result.quantity = gift.giveAmount;
    if (!GiveStoreItem(result)) return 0;
  }
  // Marked only after the gift succeeded, so a failed one can still be given later.
  if (gift.givenFlag) {
    CBList* flags = activeChar ? activeChar->gameFlags.get() : nullptr;
    if (!flags || !flags->Set(gift.givenFlag, 1)) return 0;
  }
  return 1;
}
