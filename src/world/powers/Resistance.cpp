// A character's resistance against a resistance id: an item it carries, with charges to spend,
// or points of its own or of a shared pool; what the resistance uses is spent whether it works
// or not.
#include "data/characters/PCResistances.h"
#include "framework/Print.h"
#include "framework/Random.h"
#include "world/Game.h"
#include "world/powers/PowerRules.h"

int CGame::CheckPCResistance(uint16_t rid, const char* name, CPCRecord* pc) {
  if (!pc) pc = activeChar.get();
  CPCResList* list = pc ? pc->resists.get() : nullptr;
  CPCResEntry* entry = CPCResList::Find(list, rid);
  if (!entry) return 0;
  // The entry may go with what the resistance spends: what comes after needs these.
  const uint8_t kind = entry->kind, chance = entry->CH;
  const int16_t charges = entry->CRG;
  const uint16_t replacement = entry->REP;
  CPCResEntry* pool = entry->pool;

  const char* text = nullptr;
  CItemObj* item = nullptr;
  if (kind == kPCResItem) {
    item = pc->inventory ? pc->inventory->GetItemObj(entry->I) : nullptr;
    if (!item || item->count < 1 || (charges > 0 && !HasCharges(item, charges))) return 0;
    text = TextOrEmpty(item->def ? item->def->name.Get() : nullptr);
  } else if (kind == kPCResPointDef) {
    int16_t& points = pool ? pool->PT() : entry->PT();
    const int cost = pool ? entry->UPT() : 1;
    if (points < cost) {
      if (points <= 0) return 0;
      points = 0;
    } else {
      points = int16_t(points - cost);
      text = "charge-based resistance";
    }
  } else {
    return 0;
  }

  int resisted = text != nullptr;
  if (resisted && chance != 100) {
    const int roll = RandomInt(1, 100);
    if (VERBOSITY >= 3) PrintLine("Resist roll (%%): %d", roll);
    resisted = roll <= chance;
  }
  if (resisted && name) {
    PrintNoNewLine("%s resisted by %s", name, text);
    if (party)
      PrintLine(" (%s)", TextOrEmpty(pc->creature ? pc->creature->GetName() : nullptr));
    else
      PrintNewLine();
  }

  if (kind == kPCResItem) {
    if (charges > 0) {
      const int32_t before = item->count;
      if (!UseCharges(item, charges)) return 0;
      if (item->count < before && replacement) GiveInvItem(replacement, before - item->count, pc);
    }
  } else if (pool) {
    CPCResList::RemoveIfEmpty(list, pool);
  } else if (entry->PT() <= 0) {
    CPCResList::Remove(list, entry);
  }
  return resisted;
}
