// Where items may be left on the map, and units paid out that do not all fit in hand.
#include "data/maps/QMap.h"
#include "framework/Print.h"
#include "world/Game.h"

namespace {

const char* NameOf(const CItemObj& entry) {
  const char* name = entry.def ? entry.def->name.Get() : nullptr;
  return name ? name : "";
}

}  // namespace

// The top object on the cell decides before the terrain does: an item there lets another be
// dropped on it, and any other kind blocks. Only a cell with no object is judged by terrain, under
// ITEMTERRAINCAP when it is non-zero, else under the active character's own move class.
int CGame::IsDropBlocked(int x, int y) {
  const CQNode* top = GetTopNodeAt(x, y, 0, false);
  if (top) return top->kind != kObjectItem;
  const uint16_t own = activeChar ? activeChar->baseMoveClass : 0;
  return IsMapCellBlocked(x, y, ITEMTERRAINCAP ? uint16_t(ITEMTERRAINCAP) : own);
}

int CGame::GiveItemByGID(uint16_t type, int32_t quantity) {
  const CGInventory* inventory = activeChar ? activeChar->inventory.get() : nullptr;
  CItemObj* entry = inventory ? inventory->FindType(type) : nullptr;
  if (!entry || quantity < 0) {
    PrintLine("ERROR (GiveItemByGID): Failed");
    return 0;
  }
  // Of 50 units with 20 over, 20 go to the ground and 30 to the stack. The ground comes first, so
  // a failure there leaves the stack unchanged.
  const int32_t over = quantity ? OverMaxInvItem(entry, quantity) : 0;
  if (over > 0 && !CreateGroundItem(entry->defId, over)) {
    PrintLine("ERROR (GiveItemByGID): Could not create ground item %s", NameOf(*entry));
    PrintLine("ERROR (GiveItemByGID): Failed");
    return 0;
  }
  ApplyIncInvItem(entry, quantity - over, 0, nullptr);
  return 1;
}
