// Random encounters: the current map's encounter table and what it brings each world turn.
#include "data/EncTable.h"
#include "data/MapGameData.h"
#include "world/Game.h"

int CGame::LoadMapEncTable() {
  encTable.reset();
  const uint16_t tableNumber = curMapData ? curMapData->ENCTABLE : 0;
  if (!tableNumber) return 1;
  if (!LoadEncTableByID(&encTable, scenarioID, tableNumber)) return 0;
  // The count of encounters still about, as the map was left.
  if (curMapData->ENCCOUNT) encTable->SetEncCount(curMapData->ENCCOUNT);
  return 1;
}

// The table's draw comes with the random encounters; until then nothing appears.
int CGame::DoRandomEncounter() { return 1; }
