// The object lists of the current map, each read from the first of its sources that has it:
// the map's buffer folder, the current save, the scenario.
#include <new>

#include "data/maps/MapGameData.h"
#include "data/maps/ObjectListFile.h"
#include "world/Game.h"

template <class List>
int CGame::LoadMapObjectList(std::unique_ptr<List>* list) {
  const uint16_t mapID = curMap ? curMap->mapID : 0;
  // A damaged list the engine wrote is no reason to fall back on an older one.
  if (curMapData && curMapData->FBUFFER)
    if (const int buffered = LoadObjectListFromBufferDir(list, bufferGroup, mapID))
      return buffered > 0;
  if (const int saved = LoadObjectListFromSaveDir(list, scenarioID, mapID)) return saved > 0;
  return LoadMapObjectListFromData(list);
}

template <class List>
int CGame::LoadMapObjectListFromData(std::unique_ptr<List>* list) {
  // The scenario's item entries are checked against their definitions; what the engine wrote
  // was checked when first read.
  const int loaded =
      curMap && !curMap->dataFileName.empty()
          ? LoadObjectListFromNamedFile(list, scenarioID, curMap->dataFileName.c_str(),
                                        itemDefs.get())
          : LoadObjectListFromDataDir(list, scenarioID, curMap ? curMap->mapID : 0, itemDefs.get());
  if (loaded) return 1;
  std::unique_ptr<List> empty(new (std::nothrow) List);
  if (!empty || !empty->Init(newObjectListSize)) return 0;
  *list = std::move(empty);
  return 1;
}

#define ORVEL_MAP_OBJECT_LIST(List)                              \
  template int CGame::LoadMapObjectList(std::unique_ptr<List>*); \
  template int CGame::LoadMapObjectListFromData(std::unique_ptr<List>*);
ORVEL_MAP_OBJECT_LIST(CCreatureObjList)
ORVEL_MAP_OBJECT_LIST(CLocationObjList)
ORVEL_MAP_OBJECT_LIST(CVehicleObjList)
ORVEL_MAP_OBJECT_LIST(CItemObjList)
#undef ORVEL_MAP_OBJECT_LIST
