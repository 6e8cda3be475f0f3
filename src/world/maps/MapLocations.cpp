// The current map's locations: bound to their definitions and shown, found by cell, made while
// playing; the location trigger of the party's cell, and who may use a location.
#include <memory>
#include <new>

#include "data/maps/QMap.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

// Unlike the other object lists, this one skips the buffer folder and the save. With no scenario
// file the result is an empty list of newObjectListSize, so 0 means that even this could not be
// made.
int CGame::LoadLocationList() {
  // Locations are never saved: every arrival reads the scenario's.
  locations.reset();
  return LoadMapObjectListFromData(&locations);
}

// A location whose definition is missing is reported and skipped while the rest go on, so the
// result is 1 in every case.
int CGame::ApplyLocationList() {
  if (!locations) return 1;
  // Slots count from 1, and the slot is the object id by which GetNodeLocation finds the location
  // again.
  for (int slot = 1; slot <= locations->GetSize(); ++slot) {
    CLocationObj* location = AtPosition(locations.get(), slot);
    if (!location) continue;
    CLocationDef* def = AtPosition(locationDefs.get(), location->defId);
    if (!def) {
      PrintLine("ERROR (ApplyLocationList): Could not get definition %d", location->defId);
      continue;
    }
    // Bound before the stateOff test, so a location that is off still has its definition;
    // PushLocationToMap refuses one without.
    location->def = def;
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

// The unique_ptr owns the location until the last line; every earlier return frees it. On success
// the list's raw pointer is what keeps it.
CLocationObj* CGame::CreateApplyLocation(uint16_t defId, int x, int y) {
  std::unique_ptr<CLocationObj> location(new (std::nothrow) CLocationObj);
  if (!location) {
    PrintLine("ERROR (CreateApplyLocation): Could not create location object");
    return nullptr;
  }
  location->x = int16_t(x);
  location->y = int16_t(y);
  if (!SetUpLocation(location.get(), defId)) return nullptr;
  if (!locations) {
    PrintLine("ERROR (CreateApplyLocation): Undefined location list");
    return nullptr;
  }
  // The location list never grows: a full list refuses the location.
  int slot = 0;
  if (!locations->AddToFreeSlot(&slot, location.get())) {
    PrintLine("ERROR (CreateApplyLocation): Could not add location to list");
    return nullptr;
  }
  // The push below is given no slot, so the id must be set first for the node to lead back to this
  // list entry.
  location->id = uint16_t(slot);
  if (!PushLocationToMap(location.get())) {
    PrintLine("ERROR (CreateApplyLocation): Could not push location to map");
    // Empties the slot before the unique_ptr frees the object; otherwise the list would keep a
    // dangling pointer.
    locations->Set(slot, nullptr);
    return nullptr;
  }
  return location.release();
}

int CGame::SetUpLocation(CLocationObj* location, uint16_t defId) {
  if (!locationDefs) {
    PrintLine("ERROR (SetUpLocation): Undefined location definition list");
    return 0;
  }
  CLocationDef* def = AtPosition(locationDefs.get(), defId);
  if (!def) {
    PrintLine("ERROR (SetUpLocation): Could not get definition %d", defId);
    return 0;
  }
  if (!location || !location->Bind(0, def)) {
    PrintLine("ERROR (SetUpLocation): Init failed");
    return 0;
  }
  return 1;
}

// On foot every location passes. Aboard a vehicle, the definition must carry kLocationVehicles,
// and a location without a definition is refused.
int CGame::CheckVehicleUseLocation(const CLocationObj* location) {
  if (!location) {
    PrintNewLine();
    PrintLine("ERROR (CheckVehicleUseLocation): Missing param(s)");
    return 0;
  }
  const bool aboard = activeChar && activeChar->vehicle;
  if (aboard && !(location->def && (location->def->locationFlags & kLocationVehicles))) {
    PrintLine("-ONLY ON FOOT!");
    return 0;
  }
  return 1;
}

// 0 means no location here, a failed redraw or a failed use. 1 also covers a location that was
// found but not used: held back, declined or refused to a split party.
int CGame::RunLocationTrigger() {
  CLocationObj* location = GetLocationAt(pcX, pcY, true);
  if (!location) return 0;
  // While the party is held back the location waits for the turn it can move on.
  if (delayTurns) return 1;
  if (!RedrawAll()) return 0;
  // Standing on it without having stepped there: the player may not want to go.
  if (!lastMoveKind && (location->linkFlags & kLinkVerifyNM)) {
    const char* name = location->GetName();
    PrintNoNewLine("Do you wish to use this location (%s)? ", name ? name : "");
    if (!GetYesNo()) return 1;
  }
  const uint16_t here = curMap ? curMap->mapID : 0;
  // A linkMap of 0 or of the current map does not count as leaving, so split members may still use
  // such a location.
  const bool elsewhere = location->linkMap && location->linkMap != here;
  if (splitSlot && partyExit >= 1 && partyExit <= 4 && elsewhere) {
    PrintLine("You must use the same exit as the rest of your party");
    // Back off the cell against the last step.
    switch (lastMoveKind) {
      // lastMoveKind is the step direction plus one: a step north from row 5 to 4 left 1 here, and
      // adding one restores row 5.
      case 1:
        ++pcY;
        break;
      case 2:
        --pcX;
        break;
      case 3:
        --pcY;
        break;
      case 4:
        ++pcX;
        break;
    }
    // The active character's creature keeps its own position, which must follow the party's.
    if (CCreatureObj* figure = activeChar ? activeChar->creature : nullptr) {
      figure->x = int16_t(pcX);
      figure->y = int16_t(pcY);
    }
    return 1;
  }
  return UseLocation(location) ? 1 : 0;
}
