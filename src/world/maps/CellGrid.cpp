// The game's cell object grid: every placement and removal of a map object goes through here,
// so that the grid, the object lists and the display's overlay tiles stay in step.
#include <new>

#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "display/Tile.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

// Calls visit with the game's object list of that kind (null when the game has none); 0 for
// any other kind.
template <class Visit>
int VisitObjectList(CGame& game, uint16_t kind, Visit visit) {
  // The lists have different element types, so the generic visit is instantiated once for each
  // case and must return int for all of them.
  switch (kind) {
    case kObjectCreature:
      return visit(game.creatures.get());
    case kObjectVehicle:
      return visit(game.vehicles.get());
    case kObjectLocation:
      return visit(game.locations.get());
    case kObjectItem:
      return visit(game.items.get());
  }
  return 0;
}

// The overload is picked by the object's static type, so the generic lambda in ShowObject reaches
// the right push method without a second switch on kind.
int PushToMap(CGame& game, CCreatureObj* creature) { return game.PushCreatureToMap(creature); }
int PushToMap(CGame& game, CVehicleObj* vehicle) { return game.PushVehicleToMap(vehicle); }
int PushToMap(CGame& game, CLocationObj* location) { return game.PushLocationToMap(location); }
int PushToMap(CGame& game, CItemObj* item) { return game.PushItemToMap(item); }

}  // namespace

// The grid takes its size from mapWidth and mapHeight, which must already be those of the new map.
// The old grid goes first, so a failed allocation or Init leaves qmap null, which the other cell
// methods test for.
int CGame::CreateQMap() {
  qmap.reset();
  std::unique_ptr<CQMap> grid(new (std::nothrow) CQMap);
  if (!grid || !grid->Init(mapWidth, mapHeight, qmapCapacity)) return 0;
  qmap = std::move(grid);
  return 1;
}

// The overlay is written before the node: if that write fails, the chain stops and the grid is not
// touched.
int CGame::AddCellObject(int x, int y, uint16_t ohTile, uint16_t fpTile, uint16_t kind,
                         uint16_t id) {
  return qmap && SetOverlayTilePair(x, y, ohTile, fpTile) && qmap->AddObject(x, y, kind, id);
}

// The node must go before the overlay is updated, because UpdateCellOverlay reads whatever is then
// on top.
int CGame::PopCellObject(int x, int y) {
  return qmap && qmap->DeleteTopNode(x, y) && UpdateCellOverlay(x, y);
}

// RemoveNodeAt reports through depth where the node lay, and 0 is taken as the top. Only then does
// the shown tile change; a node removed at depth 1 was covered by another, so the overlay stays
// and the result is 1.
int CGame::RemoveCellNode(int x, int y, const CQNode* node) {
  int depth = 0;
  if (!qmap || !qmap->RemoveNodeAt(&depth, x, y, node, true)) return 0;
  return depth != 0 || UpdateCellOverlay(x, y);
}

int CGame::RemoveCellObject(int x, int y, uint16_t kind, uint16_t id) {
  int depth = 0;
  if (!qmap || !qmap->RemoveObjectAt(&depth, x, y, kind, id, true)) return 0;
  return depth != 0 || UpdateCellOverlay(x, y);
}

// With remove set the object is destroyed; without it the object stays in its list, switched off,
// until ShowObject brings it back. Its node leaves the cell either way. An unknown kind or an id
// without an object gives 0.
int CGame::RemoveMapObject(uint16_t kind, uint16_t id, bool remove) {
  return VisitObjectList(*this, kind, [&](auto* list) {
    auto* object = AtPosition(list, id);
    if (!object) return 0;
    // Its cell is read before the object may go.
    const int x = object->x, y = object->y;
    if (remove) {
      list->Set(id, nullptr);
      // The references are dropped while the object still exists. RemoveCellObject afterwards
      // needs only the saved position, the kind and the id.
      DropScriptReferences(object);
      delete object;
    } else {
      object->stateOff = 1;
    }
    return RemoveCellObject(x, y, kind, id);
  });
}

// An empty cell, or no grid at all, clears both overlay tiles. If the top object or its definition
// is missing, the result is 0 and the overlay is left as it was.
int CGame::UpdateCellOverlay(int x, int y) {
  const CQNode* top = qmap ? qmap->GetTopNode(x, y, 0) : nullptr;
  if (!top) return SetOverlayTilePair(x, y, 0, 0);
  uint16_t ohTile = 0, fpTile = 0;
  if (!GetObjectTiles(&ohTile, &fpTile, top->kind, top->objectId)) return 0;
  return SetOverlayTile(x, y, GetVisibleTile(ohTile, fpTile));
}

// A kind outside the range has nothing to show and counts as success; without this test
// VisitObjectList would return 0 for it, the same as for a missing object.
int CGame::ShowObject(uint16_t kind, uint16_t id) {
  if (kind < kObjectCreature || kind > kObjectItem) return 1;
  return VisitObjectList(*this, kind, [&](auto* list) {
    auto* object = AtPosition(list, id);
    if (!object) return 0;
    object->stateOff = 0;
    return PushToMap(*this, object);
  });
}

// A nonzero result from WrapPos means there is no cell to read. The coordinates are copies, so the
// caller's position is not changed by wrapping.
CQNode* CGame::GetTopNodeAt(int x, int y, uint16_t kind, bool wrap) {
  if (!qmap || (wrap && WrapPos(&x, &y, nullptr))) return nullptr;
  return qmap->GetTopNode(x, y, kind);
}

// Only the top object counts. For the class kTerrainEmpty any object blocks; otherwise a creature
// blocks if creaturesBlock is set, and anything else by the terrain of its display tile. terrain
// is written only when that last test is reached, so the caller must give it a starting value.
int CGame::IsCellObjectBlocking(uint8_t* empty, int x, int y, uint16_t moveClass,
                                bool creaturesBlock, uint16_t* terrain) {
  const CQNode* top = qmap ? qmap->GetTopNode(x, y, 0) : nullptr;
  *empty = !top;
  if (!top) return 0;
  if (moveClass == kTerrainEmpty || (creaturesBlock && top->kind == kObjectCreature)) return 1;
  uint16_t tile = 0;
  if (!GetObjectDisplayTile(&tile, top->kind, top->objectId) || !tile) return 0;
  const uint16_t objectTerrain = GetTileTerrain(tile);
  if (terrain) *terrain = objectTerrain;
  return IsTerrainBlocked(objectTerrain, moveClass);
}

// Id 0 stands for no trigger, and a creatureTerrain of 0 blocks nobody. A nonzero id also implies
// that triggers is set, so the lookup needs no test of its own.
int CGame::IsTriggerBlocking(int x, int y, uint16_t moveClass) {
  const uint16_t id = triggers && qmap ? qmap->GetTriggerID(x, y) : 0;
  const CTrigger* trigger = id ? triggers->GetByID(id) : nullptr;
  if (!trigger || !trigger->creatureTerrain) return 0;
  return IsTerrainBlocked(trigger->creatureTerrain, moveClass);
}

// An unknown kind succeeds with both tiles 0. When the object or its definition is missing, the
// result is 0 and the outputs are not written, which is why callers set them to 0 first.
int CGame::GetObjectTiles(uint16_t* ohTile, uint16_t* fpTile, uint16_t kind, uint16_t id) {
  if (kind < kObjectCreature || kind > kObjectItem) {
    *ohTile = *fpTile = 0;
    return 1;
  }
  return VisitObjectList(*this, kind, [&](auto* list) {
    const auto* object = AtPosition(list, id);
    if (!object || !object->def) return 0;
    *ohTile = object->def->tile;
    *fpTile = object->def->vtile;
    return 1;
  });
}

// Success can still come with tile 0, so callers that need a real tile test both the result and
// the tile.
int CGame::GetObjectDisplayTile(uint16_t* tile, uint16_t kind, uint16_t id) {
  uint16_t ohTile = 0, fpTile = 0;
  *tile = 0;
  if (!GetObjectTiles(&ohTile, &fpTile, kind, id)) return 0;
  *tile = SelectDisplayTile(ohTile, fpTile);
  return 1;
}
