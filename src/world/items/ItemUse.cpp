// What using an item lying on the map costs it.
#include "world/Game.h"

int CGame::UseMapItemCharge(CItemObj* item) {
  if (!item || !item->def || !item->def->useCharges || item->count < 1) return 1;
  const int16_t full = item->def->maxCharges;
  if (full && item->charges > 1) {
    --item->charges;
    return 1;
  }
  // The unit is used up; the next one starts full.
  --item->count;
  item->charges = full;
  if (item->count > 0) return 1;
  // Like a stack that GET took whole: nothing of it may stay drawn.
  redrawPending = 1;
  return RemoveMapObject(kObjectItem, item->id, true);
}
