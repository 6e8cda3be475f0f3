// The current map's locations: bound to their definitions and shown, found by cell.
#include "data/QMap.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

int CGame::LoadLocationList() {
  // Locations are never saved: every arrival reads the scenario's.
  locations.reset();
  // The list starts out unbound: ApplyLocationList still has to fill in each definition before the
  // locations can be shown.
  return LoadMapObjectListFromData(&locations);
}

int CGame::ApplyLocationList() {
  if (!locations) return 1;
  for (int slot = 1; slot <= locations->GetSize(); ++slot) {
    // Slots count from 1, and the same number goes into the map node, which GetNodeLocation reads
    // back as a list position.
    CLocationObj* location = AtPosition(locations.get(), slot);
    if (!location) continue;
    CLocationDef* def = AtPosition(locationDefs.get(), location->defId);
    if (!def) {
      // One bad definition costs only its own location; the rest are still applied and the result
      // stays 1.
      PrintLine("ERROR (ApplyLocationList): Could not get definition %d", location->defId);
      continue;
    }
    location->def = def;
    // A location that is off keeps its definition but gets neither tile nor node.
    if (location->stateOff) continue;
    CQNode* node = nullptr;
    ShowListedObject(*this, "ApplyLocationList", *location, uint16_t(slot), kObjectLocation,
                     GetVisibleTile(def->tile, def->vtile), &node);
    if (node) node->mark = def->nodeMark;
  }
  return 1;
}

int CGame::PushLocationToMap(CLocationObj* location) {
  if (!location || !location->def) return 0;
  // The node gets the location's id here, not a slot, so a lookup by cell finds the location only
  // if its id equals its list position.
  CQNode* node = PushVisibleObject(*this, *location, kObjectLocation, *location->def);
  if (node) node->mark = location->def->nodeMark;
  return node != nullptr;
}

CLocationObj* CGame::GetLocationAt(int x, int y, bool wrap) {
  return GetNodeLocation(GetTopNodeAt(x, y, kObjectLocation, wrap));
}

CLocationObj* CGame::GetNodeLocation(const CQNode* node) const {
  return node ? AtPosition(locations.get(), node->objectId) : nullptr;
}

int CGame::RunLocationTrigger() {
  PrintLine("ERROR (RunLocationTrigger): not built yet");
  return 0;
}
