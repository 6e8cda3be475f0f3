// Map buffering: maps the party has left kept in memory, or their object lists in the buffer
// folder of their group, until the party comes back or enters a map of another group.
#include <new>

#include "data/maps/MapGameData.h"
#include "data/maps/ObjectListSave.h"
#include "data/saves/SaveFolders.h"
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "framework/Debug.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/maps/MapBuffer.h"

namespace {

constexpr int kMapBufferSlots = 256;

}  // namespace

// The entry in the slot is read before Add writes over it, and deleted only once Add has
// succeeded; for an unused slot it is null and the delete does nothing. The buffer is released
// only after the list holds it, so when Add fails it is destroyed here with the map in it.
int CMapBufferList::AddBuffer(uint16_t mapID, std::unique_ptr<CMapBuffer> buffer) {
  // A full ring overwrites its oldest map, which would otherwise leak with everything it holds.
  const int slot = GetAddSlot();
  CMapBuffer* evicted = GetAt(slot);
  if (!Add(mapID, buffer.get())) return 0;
  buffer.release();
  delete evicted;
  return 1;
}

// Map id 0 is never looked up. The slot is cleared because the caller now owns the buffer;
// otherwise the list would still point to it and could delete it a second time.
std::unique_ptr<CMapBuffer> CMapBufferList::TakeBuffer(uint16_t mapID) {
  int slot = 0;
  if (!mapID || !GetPos(mapID, &slot)) return nullptr;
  std::unique_ptr<CMapBuffer> buffer(GetAt(slot));
  ClearAt(slot);
  return buffer;
}

CMapBuffer* CMapBufferList::FindBuffer(uint16_t mapID) { return mapID ? GetByID(mapID) : nullptr; }

// The loop runs over the whole capacity, because TakeBuffer can leave empty slots between used
// ones.
void ReleaseMapBuffers(CMapBufferList& list) {
  for (int slot = 0; slot < list.GetCapacity(); ++slot) {
    delete list.GetAt(slot);
    list.ClearAt(slot);
  }
}

// The list replaces the one in place only after Init has succeeded; a failure leaves
// memBufferedMaps as it was.
int CGame::CreateMapBufferList() {
  std::unique_ptr<CMapBufferList> list(new (std::nothrow) CMapBufferList);
  if (!list || !list->Init(kMapBufferSlots, 0)) return 0;
  memBufferedMaps = std::move(list);
  return 1;
}

// Buffers last as long as the party stays in one group. Going from group 3 to group 5 frees the
// maps in memory, deletes the folder of group 3 if one was made, and makes a folder for group 5 if
// the new map has FBUFFER set. Group 0 means no group.
int CGame::UpdateGroupBuffer() {
  if (cBuffering) {
    // Leaving through a conditional buffering: the map left stays in its group's buffer.
    cBuffering = 0;
    return 1;
  }
  const int16_t group = curMapData ? int16_t(curMapData->GROUP) : 0;
  DBGMessage("Group buffer: %d", group);
  if (group == bufferGroup) return 1;
  if (bufferGroup) {
    DBGMessage("Deleting group buffer %d", bufferGroup);
    if (memBufferedMaps) ReleaseMapBuffers(*memBufferedMaps);
    // The flag limits the deletion to a folder that was made here for the group being left.
    if (bufferDirMade) {
      DeleteBufferDir(bufferGroup);
      bufferDirMade = 0;
    }
  }
  // The folder is deleted before it is created, so that object lists left in it from earlier are
  // not taken for those of this visit.
  if (curMapData && curMapData->FBUFFER && group) {
    DBGMessage("Deleting group buffer %d", group);
    DeleteBufferDir(group);
    DBGMessage("Creating group buffer %d", group);
    CreateBufferDir(group);
    bufferDirMade = 1;
  }
  // The group is recorded even when no folder was made, because MemoryBufferMap also needs it to
  // be nonzero.
  bufferGroup = group;
  return 1;
}

// The file is created before the lists are written to it, and the first failure stops the rest.
// Locations are not among the lists written.
int CGame::SaveMapToBuffer(int16_t group) {
  const uint16_t mapID = curMap ? curMap->mapID : 0;
  return CreateBufferDirOLSaveFile(group, mapID) &&
         SaveObjectListToBufferDir(creatures.get(), group, mapID) &&
         SaveObjectListToBufferDir(vehicles.get(), group, mapID) &&
         SaveObjectListToBufferDir(items.get(), group, mapID);
}

// LeaveMap calls this right after MemoryBufferMap. If that took the map, curMapData is null by now
// and this returns 1, so a map kept in memory is not written to disk as well.
int CGame::DiskBufferMap() {
  if (!curMapData || !curMapData->FBUFFER || !bufferGroup) return 1;
  if (!SaveMapToBuffer(bufferGroup)) {
    PrintLine("ERROR: Failed to buffer map");
    return 0;
  }
  return 1;
}

int CGame::MemoryBufferMap() {
  if (!curMapData || !curMapData->MBUFFER || !bufferGroup || !curMap || !memBufferedMaps) return 1;
  DBGMessage("Memory buffering map %d", curMap->mapID);
  std::unique_ptr<CMapBuffer> buffer(new (std::nothrow) CMapBuffer);
  if (!buffer) return 0;
  // Stored before the map data moves into the buffer, so that the value travels with the map.
  curMapData->CRTURN = creatureResume;
  // Read now because curMap is null once it has been moved, and AddBuffer still needs the id.
  const uint16_t mapID = curMap->mapID;
  // Only the display of the current mode shows this map, so the overlay is taken from that one.
  buffer->overlay = displayMode == kDisplayFirstPerson
                        ? (fpDisplay ? fpDisplay->DetachOverlay() : nullptr)
                        : (ohDisplay ? ohDisplay->DetachOverlay() : nullptr);
  // Each move leaves the game's own pointer null, so from here until another map is set up the
  // game has no current map.
  buffer->map = std::move(curMap);
  buffer->mapData = std::move(curMapData);
  buffer->qmap = std::move(qmap);
  buffer->creatures = std::move(creatures);
  buffer->vehicles = std::move(vehicles);
  buffer->locations = std::move(locations);
  buffer->items = std::move(items);
  buffer->encTable = std::move(encTable);
  buffer->triggers = std::move(triggers);
  buffer->zoneTriggers = std::move(zoneTriggers);
  buffer->zmEncList = std::move(zmEncList);
  buffer->saveMapGrid = saveMapGrid;
  // The grid went with its map.
  curTileGrid = nullptr;
  curTiles = nullptr;
  return memBufferedMaps->AddBuffer(mapID, std::move(buffer));
}

// The display mode is set first, while a failure still leaves the current map and its lists
// untouched. The parts then move over, and the map is attached before its overlay is handed back.
int CGame::RestoreBufferedMap(std::unique_ptr<CMapBuffer> buffer) {
  if (!buffer || !buffer->map || !SetDisplayMode(buffer->map->displayMode)) return 0;
  // The lists in place now go.
  DropScriptReferencesIn(creatures.get());
  DropScriptReferencesIn(vehicles.get());
  DropScriptReferencesIn(items.get());
  // Each assignment destroys what the game still held, so the script references to the old objects
  // had to be dropped before this point.
  curMap = std::move(buffer->map);
  curMapData = std::move(buffer->mapData);
  qmap = std::move(buffer->qmap);
  creatures = std::move(buffer->creatures);
  vehicles = std::move(buffer->vehicles);
  locations = std::move(buffer->locations);
  items = std::move(buffer->items);
  encTable = std::move(buffer->encTable);
  triggers = std::move(buffer->triggers);
  zoneTriggers = std::move(buffer->zoneTriggers);
  zmEncList = std::move(buffer->zmEncList);
  saveMapGrid = buffer->saveMapGrid;
  bufferGroup = curMapData ? int16_t(curMapData->GROUP) : 0;
  // This needs curMap in place: it derives the tile pointers and the map size from it and puts the
  // party on the map's start cell. ChangeMap sets the real arrival position afterwards.
  TakeMapStart();
  if (!AttachMapToDisplay(curMap.get())) return 0;
  // Attaching let go of whatever overlay the display had: the map's own comes back.
  if (displayMode == kDisplayFirstPerson) {
    if (!fpDisplay->AdoptOverlay(std::move(buffer->overlay))) return 0;
  } else {
    ohDisplay->AdoptOverlay(std::move(buffer->overlay));
  }
  CheckProcessTCRevList();
  return FinishMapSetUp();
}
