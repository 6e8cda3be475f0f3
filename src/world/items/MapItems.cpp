// The current map's items: bound to their definitions and shown, found by cell; items made for
// no list, on a cell, and on the party's cell.
#include <new>

#include "data/maps/QMap.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

int CGame::LoadItemList() {
  // This must run while the old items still exist, since the reset frees them.
  DropScriptReferencesIn(items.get());
  items.reset();
  return LoadMapObjectList(&items);
}

// A bad item is reported and skipped, so the rest of the list is still bound and shown; the result
// is 1 even then, and also when either list is absent.
int CGame::ApplyItemList() {
  if (!items || !itemDefs) return 1;
  for (int slot = 1; slot <= items->GetSize(); ++slot) {
    CItemObj* item = AtPosition(items.get(), slot);
    if (!item) continue;
    CItemDef* def = AtPosition(itemDefs.get(), item->defId);
    if (!def) {
      PrintLine("ERROR (ApplyItemList): Could not get definition %d", item->defId);
      continue;
    }
    // Not bound: charges and flags stay as loaded.
    item->def = def;
    if (def->kind == kItemTypeVehicle && item->vehicle) {
      if (!vehicleDefs) {
        PrintLine("ERROR (ApplyItemList): Could not apply vehicle - no definitions");
        continue;
      }
      CVehicleObj& vehicle = *item->vehicle;
      // The vehicle has its own definition, looked up apart from the item's. If it is missing, the
      // item keeps its definition but is not shown.
      vehicle.def = AtPosition(vehicleDefs.get(), vehicle.defId);
      if (!vehicle.def) {
        PrintLine(
            "ERROR (ApplyItemList, item %d): Could not apply vehicle item - no definition for %d",
            slot, vehicle.defId);
        continue;
      }
    }
    if (def->kind == kItemTypeIContainer && item->contents &&
        !BindHeldContents(*this, "ApplyItemList", slot, *item->contents))
      continue;
    // An item switched off is bound like the others, but gets no place on the map.
    if (item->stateOff) continue;
    ShowListedObject(*this, "ApplyItemList", *item, uint16_t(slot), kObjectItem,
                     SelectDisplayTile(def->tile, def->vtile));
  }
  return 1;
}

// The caller owns the result, which is in no list and on no cell. A failed setup frees the object
// on return.
std::unique_ptr<CItemObj> CGame::CreateItem(uint16_t defId) {
  std::unique_ptr<CItemObj> item(new (std::nothrow) CItemObj);
  if (!item) {
    PrintLine("ERROR (CreateItem): Could not create item object");
    return nullptr;
  }
  if (!SetUpItem(item.get(), defId)) return nullptr;
  return item;
}

// Fails without freeing the item, which stays the caller's.
int CGame::SetUpItem(CItemObj* item, uint16_t defId) {
  if (!itemDefs) {
    PrintLine("ERROR (SetUpItem): Undefined item definition list");
    return 0;
  }
  CItemDef* def = AtPosition(itemDefs.get(), defId);
  if (!def) {
    PrintLine("ERROR (SetUpItem): Could not get definition %d", defId);
    return 0;
  }
  if (!item->Bind(0, def)) {
    PrintLine("ERROR (SetUpItem): Init failed");
    return 0;
  }
  return 1;
}

// Makes the item, lists it, then puts it on its cell, undoing the earlier steps on failure. The
// returned pointer is only borrowed: the item belongs to the list.
CItemObj* CGame::CreateApplyItem(uint16_t defId, int x, int y) {
  std::unique_ptr<CItemObj> item(new (std::nothrow) CItemObj);
  if (!item) {
    PrintLine("ERROR (CreateApplyItem): Could not create item object");
    return nullptr;
  }
  // Set before the push, which reads the cell from the item.
  item->x = int16_t(x);
  item->y = int16_t(y);
  if (!SetUpItem(item.get(), defId)) return nullptr;
  if (!items) {
    PrintLine("ERROR (CreateApplyItem): Undefined item list");
    return nullptr;
  }
  // The item list never grows: a full list refuses the item.
  int slot = 0;
  if (!items->AddToFreeSlot(&slot, item.get())) {
    PrintLine("ERROR (CreateApplyItem): Could not add item to list");
    return nullptr;
  }
  // The id is the slot number and must be set before the push, because the cell's node carries it
  // and GetNodeItem uses it to find the item again.
  item->id = uint16_t(slot);
  if (!PushItemToMap(item.get())) {
    PrintLine("ERROR (CreateApplyItem): Could not push item to map");
    // The slot is emptied because the item is freed on return, and the list would be left pointing
    // at it.
    items->Set(slot, nullptr);
    return nullptr;
  }
  // From here the list is the owner, so the local pointer lets go.
  return item.release();
}

int CGame::CreateGroundItem(uint16_t defId, int32_t quantity) {
  CItemObj* item = CreateApplyItem(defId, pcX, pcY);
  if (!item) return 0;
  // The whole quantity lies as one stack in one list slot, set after the item is already on the
  // map.
  item->count = quantity;
  return 1;
}

int CGame::PushItemToMap(CItemObj* item) {
  if (!item || !item->def) return 0;
  return AddCellObject(item->x, item->y, item->def->tile, item->def->vtile, kObjectItem, item->id);
}

// Takes the topmost item node of the cell and resolves it through the list; null when the cell has
// no item node.
CItemObj* CGame::GetItemAt(int x, int y, bool wrap) {
  return GetNodeItem(GetTopNodeAt(x, y, kObjectItem, wrap));
}

CItemObj* CGame::GetNodeItem(const CQNode* node) const {
  return node ? AtPosition(items.get(), node->objectId) : nullptr;
}
