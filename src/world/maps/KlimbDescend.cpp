// KLIMB and DESCEND: the party goes up or down by the ladder, stair or hole on its cell, or by
// ground whose effect leads up or down, to the map above or below (the map's UPMAP and
// DOWNMAP, else its up and down border records).
#include <memory>
#include <new>

#include "data/maps/MapGameData.h"
#include "data/rules/Effects.h"
#include "display/TileMap.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

constexpr int kKlimb = 0, kDescend = 1;

int What(CGame& game) {
  PrintLine("-WHAT?");
  return game.PromptCommand();
}

bool HasWay(const CGame& game, bool up) {
  const CMapGameData* data = game.curMapData.get();
  const bool byData =
      data && (up ? data->upMap || data->upMapType : data->downMap || data->downMapType);
  const bool byRecord = game.curMap && (up ? game.curMap->upBorder : game.curMap->downBorder);
  return byData || byRecord;
}

// Whether the kind leads that way.
bool LeadsThatWay(uint16_t kind, bool up) {
  if (kind == kLocationKindUp) return up;
  if (kind == kLocationKindDown) return !up;
  return kind == kLocationKindUpDown;
}

}  // namespace

int CGame::KlimbDescend(int direction) {
  if (!inPlay) return 1;
  if (direction != kKlimb && direction != kDescend) return 0;
  const bool up = direction == kKlimb;
  PrintNoNewLine(up ? "KLIMB" : "DESCEND");

  // Made for ground that leads up or down, and freed on every way out.
  std::unique_ptr<CLocationObj> temporary;
  CLocationObj* location = GetLocationAt(pcX, pcY, true);
  if (!location) {
    const bool onMap = pcX >= 0 && pcY >= 0 && pcX < mapWidth && pcY < mapHeight;
    const uint16_t tile = onMap ? GetMapCellTile(pcX, pcY) : 0;
    const CGEffect* effect = tile ? GetTileEffect(tile) : nullptr;
    if (!effect || effect->type != kEffectUD) return What(*this);
    if (AtPosition(locationDefs.get(), effect->reference) && HasWay(*this, up)) {
      temporary.reset(new (std::nothrow) CLocationObj);
      if (!temporary || !SetUpLocation(temporary.get(), effect->reference)) {
        PrintLine("ERROR (KlimbDescend): Init of location object failed");
        return 0;
      }
      temporary->name.Replace(GetTileName(tile));
      location = temporary.get();
    } else if (const char* text = effect->message.Get()) {
      PrintNewLine();
      PrintStringLine(text);
      EndPlayerTurn();
      return 1;
    } else {
      return What(*this);
    }
  }

  if (!CheckVehicleUseLocation(location)) return PromptCommand();
  const uint16_t kind = location->def ? location->def->kind : 0;
  if (!LeadsThatWay(kind, up)) return What(*this);
  if (kind == kLocationKindUpDown) {
    // One record serves both ways: a way filled in for the other direction is filled in anew.
    if (location->filledIn) {
      location->linkMap = 0;
    } else if (!up && location->nextLocation) {
      if (CLocationObj* next = AtPosition(locations.get(), location->nextLocation)) location = next;
    }
  }
  const char* name = location->GetName();
  PrintLine("-%s", name ? name : "");

  const CUDBorder* record = curMap ? (up ? curMap->upBorder : curMap->downBorder) : nullptr;
  const CMapGameData* data = curMapData.get();
  if (!location->linkMap) {
    const uint16_t map = data ? (up ? data->upMap : data->downMap) : 0;
    location->linkMap = map ? map : record ? record->targetMap : 0;
    if (location->linkMap) location->filledIn = 1;
  }
  if (!location->linkType) {
    location->linkType = data ? (up ? data->upMapType : data->downMapType) : 0;
    if (location->linkType) location->filledIn = 1;
  }
  if (record) {
    // The exit point is popped once, by the use, after it has read where the point leads.
    if (record->exit) location->linkFlags |= kLinkExit;
    if (record->buffering) cBuffering = 1;
  }

  const int used = UseLocation(location);
  if (used == 2) return PromptCommand();
  if (used) {
    lastMoveKind = up ? 5 : 6;
    borderDir = up ? 4 : 5;
    EndPlayerTurn();
  }
  return used;
}
