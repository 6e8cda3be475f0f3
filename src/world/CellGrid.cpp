// The game's cell object grid: every placement and removal of a map object goes through here,
// so that the grid, the object lists and the display's overlay tiles stay in step.
#include <new>

#include "data/QMap.h"
#include "framework/Print.h"
#include "world/Game.h"

namespace {

// Calls visit with the game's object list of that kind (null when the game has none); 0 for
// any other kind.
template <class Visit>
int VisitObjectList(CGame& game, uint16_t kind, Visit visit) {
  // The visitor is instantiated for each list type, so it has to accept four pointer types, return
  // int and handle null itself.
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

}  // namespace

// The old grid goes first, so a failed allocation or Init leaves qmap null, which the methods
// below test before they use it.
int CGame::CreateQMap() {
  qmap.reset();
  std::unique_ptr<CQMap> grid(new (std::nothrow) CQMap);
  if (!grid || !grid->Init(mapWidth, mapHeight, qmapCapacity)) return 0;
  qmap = std::move(grid);
  return 1;
}

int CGame::AddCellObject(int x, int y, uint16_t ohTile, uint16_t fpTile, uint16_t kind,
                         uint16_t id) {
  // The tile is set before the node is added, so a tile that cannot be set leaves the grid
  // unchanged.
  return qmap && SetOverlayTilePair(x, y, ohTile, fpTile) && qmap->AddObject(x, y, kind, id);
}

int CGame::PopCellObject(int x, int y) {
  return qmap && qmap->DeleteTopNode(x, y) && UpdateCellOverlay(x, y);
}

int CGame::RemoveCellNode(int x, int y, const CQNode* node) {
  int depth = 0;
  if (!qmap || !qmap->RemoveNodeAt(&depth, x, y, node, true)) return 0;
  // A depth other than 0 means the node lay under another, so the tile on show still holds and the
  // overlay is not touched.
  return depth != 0 || UpdateCellOverlay(x, y);
}

int CGame::RemoveCellObject(int x, int y, uint16_t kind, uint16_t id) {
  int depth = 0;
  if (!qmap || !qmap->RemoveObjectAt(&depth, x, y, kind, id, true)) return 0;
  return depth != 0 || UpdateCellOverlay(x, y);
}

int CGame::RemoveMapObject(uint16_t kind, uint16_t id, bool remove) {
  return VisitObjectList(*this, kind, [&](auto* list) {
    // GetAt counts from 0, ids and Set from 1: id 5 is read at index 4 and cleared with Set(5).
    auto* object = list ? list->GetAt(int(id) - 1) : nullptr;
    if (!object) return 0;
    // Its cell is read before the object may go.
    const int x = object->x, y = object->y;
    if (remove) {
      // The slot is emptied before the delete, so that the list does not keep a freed pointer.
      list->Set(id, nullptr);
      delete object;
    } else {
      object->stateOff = 1;
    }
    // The node is found by kind and id, not by pointer, so this works after the object is freed.
    return RemoveCellObject(x, y, kind, id);
  });
}

int CGame::UpdateCellOverlay(int x, int y) {
  const CQNode* top = qmap ? qmap->GetTopNode(x, y, 0) : nullptr;
  if (!top) return SetOverlayTilePair(x, y, 0, 0);
  uint16_t ohTile = 0, fpTile = 0;
  // On failure the cell keeps the overlay tile it had.
  if (!GetObjectTiles(&ohTile, &fpTile, top->kind, top->objectId)) return 0;
  return SetOverlayTile(x, y, GetVisibleTile(ohTile, fpTile));
}

CQNode* CGame::GetTopNodeAt(int x, int y, uint16_t kind, bool wrap) {
  if (!qmap) return nullptr;
  if (wrap && !qmap->Contains(x, y)) {
    PrintLine("ERROR (WrapPos): not built yet");
    return nullptr;
  }
  return qmap->GetTopNode(x, y, kind);
}

int CGame::GetObjectTiles(uint16_t* ohTile, uint16_t* fpTile, uint16_t kind, uint16_t id) {
  // Tested here because VisitObjectList's 0 for another kind would read as a failure, while such a
  // kind succeeds with tiles 0 and 0.
  if (kind < kObjectCreature || kind > kObjectItem) {
    *ohTile = *fpTile = 0;
    return 1;
  }
  return VisitObjectList(*this, kind, [&](auto* list) {
    const auto* object = list ? list->GetAt(int(id) - 1) : nullptr;
    if (!object || !object->def) return 0;
    *ohTile = object->def->tile;
    *fpTile = object->def->vtile;
    return 1;
  });
}

int CGame::GetObjectDisplayTile(uint16_t* tile, uint16_t kind, uint16_t id) {
  uint16_t ohTile = 0, fpTile = 0;
  *tile = 0;
  if (!GetObjectTiles(&ohTile, &fpTile, kind, id)) return 0;
  *tile = SelectDisplayTile(ohTile, fpTile);
  return 1;
}
