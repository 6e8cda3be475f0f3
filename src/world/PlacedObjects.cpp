/*
 * Puts placed objects on view in two layers, a tile in the overlay and a node in the qmap, and
 * binds the items inside held containers. The tile goes first in both showing functions, and a
 * node is added only once the tile is set.
 */
#include "world/PlacedObjects.h"

#include "data/items/IContainer.h"
#include "data/maps/MapObjects.h"
#include "data/maps/QMap.h"
#include "framework/Print.h"
#include "world/Game.h"

int ShowListedObject(CGame& game, const char* owner, const CMapObject& object, uint16_t slot,
                     uint16_t kind, uint16_t tile, CQNode** node) {
  if (node) *node = nullptr;
  if (!game.SetOverlayTile(object.x, object.y, tile)) {
    PrintLine("ERROR (%s): Could not add game object %d to overlay map at %d,%d", owner, slot,
              object.x, object.y);
    return 0;
  }
  CQNode* added = game.qmap ? game.qmap->AddObject(object.x, object.y, kind, slot) : nullptr;
  if (!added)
    PrintLine("ERROR (%s): Could not add game object %d to qmap at %d,%d", owner, slot, object.x,
              object.y);
  // A missing node still counts as success because the tile is showing, so callers that need the
  // node must test it for null.
  if (node) *node = added;
  return 1;
}

CQNode* PushVisibleObject(CGame& game, const CMapObject& object, uint16_t kind,
                          const CObjectDef& def) {
  // The qmap is tested before the tile is set, so no tile is drawn when there is no map to hold
  // its node.
  if (!game.qmap ||
      !game.SetOverlayTile(object.x, object.y, game.GetVisibleTile(def.tile, def.vtile)))
    return nullptr;
  return game.qmap->AddObject(object.x, object.y, kind, object.id);
}

int BindHeldContents(CGame& game, const char* owner, int slot, CIContainer& container) {
  // An absent list is an error, since InitLLInv needs a list to bind to the item and vehicle
  // definitions.
  if (!container.contents) {
    PrintLine("ERROR (%s, item %d): Container object missing item list", owner, slot);
    return 0;
  }
  if (!InitLLInv(container.contents.get(), game.itemDefs.get(), game.vehicleDefs.get())) {
    PrintLine("ERROR (%s, item %d): Could not init container item", owner, slot);
    return 0;
  }
  return 1;
}
