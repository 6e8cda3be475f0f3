// Unlocking: a locked door item opened with the key it names, or with any key, which the lock
// keeps.
#include <memory>

#include "data/rules/Effects.h"
#include "framework/Print.h"
#include "world/Game.h"

namespace {

// The inventory stack that opens the door, or null.
CItemObj* FindKey(const CGame& game, uint16_t keyId) {
  const CGInventory* inventory = game.activeChar ? game.activeChar->inventory.get() : nullptr;
  if (!inventory) return nullptr;
  // A keyId of 0 means the lock names no key, and the first stack of the key type will do.
  return keyId ? inventory->GetItemObj(keyId) : inventory->FindType(kItemTypeKey);
}

}  // namespace

// A refusal prints its reason, prompts again and returns 1 without ending the turn; only an opened
// door ends it.
int CGame::DoUnlock(int x, int y) {
  CItemObj* door = GetItemAt(x, y, true);
  const char* refusal = "NOTHING TO UNLOCK THERE!";
  if (!door) {
    CGEffect* lock = nullptr;
    // With no item on the cell, a door effect there changes only the wording of the refusal.
    if (!GetEffectByGID(&lock, GetCellEffect(x, y), kEffectLDOOR, effects.get())) return 0;
    if (lock) refusal = "NO KEY WILL FIT!";
  } else if (door->def && door->def->kind == kItemTypeDoor) {
    // The door's own refId goes before its definition's.
    const uint16_t keyId = door->refId ? door->refId : door->def->refId;
    CItemObj* key = FindKey(*this, keyId);
    refusal = keyId ? "NO KEY WILL FIT!" : "NO KEY!";
    if (key && key->count > 0) {
      if (!keyId) DecInvItem(key);
      if (door->defenderGroup) {
        AngerGroup(door->defenderGroup, 0);
        ChangeReputation(door->defenderGroup, -1);
      }
      if (keyId) PrintLine("Unlocked with %s", key->def ? key->def->name.Get() : "");
      if (!items->Set(door->id, nullptr)) return 0;
      // Takes ownership only after the slot is emptied, so the door is freed once, on either
      // return below, yet its x and y can still be read for the cell.
      const std::unique_ptr<CItemObj> opened(door);
      if (!PopCellObject(door->x, door->y)) return 0;
      redrawPending = 1;
      EndPlayerTurn();
      return 1;
    }
  }
  PrintLine("%s", refusal);
  PromptCommand();
  return 1;
}
