// A map kept in memory after the party left it: everything the game held of the map, taken
// over whole, so that a return finds it exactly as it was left.
#pragma once

#include <cstdint>
#include <memory>

#include "data/maps/MapGameData.h"
#include "data/maps/MapObjects.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "data/zoom/EncTable.h"
#include "data/zoom/ZMEncList.h"
#include "display/TileMap.h"
#include "framework/BArray.h"
#include "framework/OwnedList.h"

struct CMapBuffer {
  std::unique_ptr<CTileMap> map;
  std::unique_ptr<CMapGameData> mapData;
  std::unique_ptr<CQMap> qmap;
  std::unique_ptr<CBArray> overlay;  // of the display the map was shown on
  std::unique_ptr<CCreatureObjList> creatures;
  std::unique_ptr<CVehicleObjList> vehicles;
  std::unique_ptr<CLocationObjList> locations;
  std::unique_ptr<CItemObjList> items;
  std::unique_ptr<CEncTable> encTable;
  std::unique_ptr<CTriggerList> triggers;
  std::unique_ptr<CTriggerZoneList> zoneTriggers;
  std::unique_ptr<CZMEncList> zmEncList;
  uint8_t saveMapGrid = 0;
};

// The buffered maps under their map ids, in a ring: once every slot has been used, a new map
// takes the place of the one buffered longest ago.
class CMapBufferList : public OwnedVPIList<CMapBuffer> {
 public:
  // 0, the buffer not taken, when the list has no slots.
  int AddBuffer(uint16_t mapID, std::unique_ptr<CMapBuffer> buffer);
  // The buffer of the map, out of its slot; null when the map is not buffered.
  std::unique_ptr<CMapBuffer> TakeBuffer(uint16_t mapID);
  CMapBuffer* FindBuffer(uint16_t mapID);
};

// Destroys every buffered map of the list with all its parts and empties its slot.
void ReleaseMapBuffers(CMapBufferList& list);
