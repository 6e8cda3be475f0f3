// Map change: the party leaves the current map, which is saved or buffered, and arrives on
// another, taken back from its memory buffer or loaded from the files and set up. A change
// that fails on the way brings the party back to the map it left.
#include <memory>

#include "data/maps/MapGameData.h"
#include "display/MDisplay.h"
#include "display/MapSet.h"
#include "framework/Debug.h"
#include "framework/Print.h"
#include "script/RunScript.h"
#include "world/Game.h"
#include "world/maps/MapBuffer.h"

namespace {

constexpr uint8_t kArrivalMapChange = 3;
constexpr uint8_t kModeOverhead = 1;

void PlaceCreature(CCreatureObj* creature, int x, int y, uint8_t facing) {
  if (!creature) return;
  creature->x = int16_t(x);
  creature->y = int16_t(y);
  creature->facing = facing;
}

}  // namespace

int CGame::ChangeMap(uint16_t mapID, int x, int y, uint8_t takeMapFacing) {
  const uint8_t oldFacing = facing;
  const bool changed = mapID && (!curMap || mapID != curMap->mapID);
  if (changed) {
    const uint16_t leftID = curMap ? curMap->mapID : 0;
    const int leftX = pcX, leftY = pcY;
    if (curMapData && curMapData->EXITSCRIPT)
      RunScriptByID(*this, curMapData->EXITSCRIPT, stype::EXIT);
    // Decided while the map being left still has its data: buffering takes it away.
    SetSecurityCheckPending();
    if (!LeaveMap(0)) {
      securityCheckPending = 0;
      return 0;
    }
    if (!LoadMap(mapID)) return ReturnToLeftMap(leftID, leftX, leftY, oldFacing, "ChangeMap");
    arrivalKind = kArrivalMapChange;
  }
  if (x >= 0 || y >= 0) {
    // A position off the map the party now stands on would have it read beyond the grid.
    const int toX = x >= 0 ? x : pcX, toY = y >= 0 ? y : pcY;
    if (toX >= mapWidth || toY >= mapHeight) {
      PrintLine("WARNING (ChangeMap): Position %d %d is off map %d", x, y,
                curMap ? curMap->mapID : 0);
    } else {
      pcX = toX;
      pcY = toY;
    }
  }
  if (!takeMapFacing) facing = oldFacing;
  if (changed) {
    const int shown =
        curMap->flags & kMapLockedView ? SetScreenLockingByMap(*this) : MoveDisplay(pcX, pcY);
    if (!shown) return 0;
    if (curMapData && curMapData->STARTSCRIPT)
      RunScriptByID(*this, curMapData->STARTSCRIPT, stype::START);
  } else if (!MoveDisplayWithLock(pcX, pcY)) {
    return 0;
  }
  redrawPending = 1;
  ApplyTerrainDelay();
  if (activeChar) PlaceCreature(activeChar->creature, pcX, pcY, facing);
  return 1;
}

int CGame::ReturnToLeftMap(uint16_t mapID, int x, int y, uint8_t oldFacing, const char* operation) {
  // Whatever the failed change left current, map or no map, goes: the map left comes back
  // from its buffer, else from the files, and gets no second security roll.
  securityCheckPending = 0;
  if (LoadMap(mapID)) {
    pcX = x;
    pcY = y;
    facing = oldFacing;
    if (MoveDisplay(pcX, pcY)) {
      if (activeChar) PlaceCreature(activeChar->creature, pcX, pcY, facing);
      redrawPending = 1;
      PrintLine("ERROR (%s): Map change failed; back on map %d", operation, mapID);
      return 0;
    }
  }
  PrintLine("ERROR (%s): Map change failed and map %d could not be restored; the game ends",
            operation, mapID);
  EndGame(0);
  return 0;
}

int CGame::LeaveMap(uint8_t force, bool staying) {
  if (!curMapData) return 1;
  bool save = true, buffer = true;
  if (curMapData->USECBUFFERING) {
    if (cBuffering)
      save = false;
    else
      buffer = curMapData->USECBUFFERING == 2;
  }
  // A map left unsaved would be missing from every later save, its changes lost for good: the
  // party stays until its save can be written.
  if ((force == 1 || save) && curMapData->SAVE && !SaveGame()) {
    PrintLine("ERROR: Failed to save game");
    if (!staying && curMap)
      PrintLine("ERROR (LeaveMap): Map %d could not be saved; the party stays on it",
                curMap->mapID);
    return 0;
  }
  if (buffer && !staying) {
    MemoryBufferMap();
    DiskBufferMap();
  }
  return 1;
}

int CGame::LoadMap(uint16_t mapID) {
  if (!mapID) return 0;
  // A trigger whose script is running finds its record again by this count.
  ++mapLoads;
  // Out of its slot first: whatever happens next, the buffer's parts have one owner.
  std::unique_ptr<CMapBuffer> buffer =
      memBufferedMaps ? memBufferedMaps->TakeBuffer(mapID) : nullptr;
  const bool restored = buffer != nullptr;
  if (restored) {
    DBGMessage("Loading from memory buffer map %d", mapID);
    if (!RestoreBufferedMap(std::move(buffer))) return 0;
  } else if (!LoadMapFromFiles(mapID) || !SetUpMap()) {
    return 0;
  }
  if (restored)
    mapFlags |= kMapFlagRestored;
  else
    mapFlags &= uint8_t(~kMapFlagRestored);
  return 1;
}

int CGame::LoadMapFromFiles(uint16_t mapID) {
  DBGMessage("Loading map %d", mapID);
  std::unique_ptr<CTileMap> map;
  return LoadCreateMap(&map, scenarioID, mapID) && AttachNewMap(std::move(map));
}

int CGame::AttachNewMap(std::unique_ptr<CTileMap> map) {
  if (!map || !SetDisplayMode(map->displayMode)) return 0;
  if (map->startX < 0) map->startX = 0;
  if (map->startY < 0) map->startY = 0;
  const int attached = AttachMapToDisplay(map.get());
  // The display may hold the map even when it could not show it: it must outlive that.
  curMap = std::move(map);
  TakeMapStart();
  return attached;
}

void CGame::TakeMapStart() {
  curTileGrid = curMap->grid.get();
  curTiles = curTileGrid ? reinterpret_cast<uint16_t*>(curTileGrid->GetFirstField()) : nullptr;
  if (curTileGrid) curTileGrid->GetDims(&mapWidth, &mapHeight, nullptr);
  pcX = curMap->startX;
  pcY = curMap->startY;
  if (curMap->startFacing != kKeepFacing)
    facing = curMap->startFacing;
  else if (displayMode != kDisplayFirstPerson)
    facing = 0;
}

int CGame::SetDisplayMode(uint8_t mode) {
  if (mode == 0 || mode > kDisplayFirstPerson) mode = kModeOverhead;
  if (mode == displayMode) return 1;
  ClearDisplay();
  displayMode = mode;
  SetPlayUIMode();
  const bool aboard = activeChar && activeChar->vehicle;
  if (mode == kDisplayFirstPerson) {
    if (!fpDisplay) {
      PrintLine("ERROR: FP map display undefined");
      return 0;
    }
    aiDiagonal = 0;
  } else {
    if (!ohDisplay) {
      PrintLine("ERROR: OH map display undefined");
      return 0;
    }
    aiDiagonal = AIDIAGONAL;
  }
  if (!aboard) SetStepSoundByMode();
  if (viewMapDisplay && vmTileSet && vmaTileSet && VMTYPE != 1 && VMTYPE != 2) {
    if (vmaFrameSet) VMSetAltDisplay();
    const int set = mode == kDisplayFirstPerson ? viewMapDisplay->SetSets(vmaTileSet, vmaFrameSet)
                                                : viewMapDisplay->SetSets(vmTileSet, vmFrameSet);
    if (!set) PrintLine("ERROR: Could not set view map tileset");
  }
  return 1;
}

int CGame::LoadMapByID(uint16_t mapID) {
  securityCheckPending = 0;
  if (!LoadMap(mapID)) return 0;
  if (curMapData && curMapData->STARTSCRIPT)
    RunScriptByID(*this, curMapData->STARTSCRIPT, stype::START);
  return RedrawAll();
}
