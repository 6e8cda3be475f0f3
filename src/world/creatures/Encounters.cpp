// Random encounters: the current map's encounter table, what it brings on a map's first visit
// and each world turn, the free cells its encounters take, and the creatures a table gives for
// a terrain.
#include <algorithm>
#include <memory>
#include <new>

#include "data/maps/MapGameData.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "data/zoom/EncTable.h"
#include "display/Tile.h"
#include "framework/Debug.h"
#include "framework/Print.h"
#include "framework/Random.h"
#include "script/RunScript.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

constexpr int kRandomCellTries = 10;
// The entries of a table are walked no further than a 16-bit count reaches.
constexpr int kMaxEncEntries = 65535;

const char* NameOf(const CCreatureDef* def) {
  const char* name = def ? def->name.Get() : nullptr;
  return name ? name : "";
}

// The entry's trigger on a free cell, to be gone once it has fired.
int PlaceTrigger(CGame& game, const CEncEntry& entry, int* x, int* y) {
  if (!game.triggers) {
    PrintLine("ERROR (GenerateRandomEnc): Trigger list undefined");
    return 0;
  }
  CTrigger* trigger = game.triggers->GetByID(entry.id);
  if (!trigger) {
    PrintLine("ERROR (GenerateRandomEnc): Trigger %d undefined", entry.id);
    return 0;
  }
  trigger->flags |= kTriggerRemove;
  const uint16_t terrain = entry.terrain ? entry.terrain : trigger->terrainCap;
  if (!game.GetRandomFreeCell(x, y, terrain)) {
    PrintLine(
        "ERROR (GenerateRandomEnc): Could not generate random location for trigger "
        "(terrain %d)",
        terrain);
    return 0;
  }
  if (!game.qmap || !game.qmap->SetTriggerID(entry.id, *x, *y, -1, -1)) {
    PrintLine("ERROR (GenerateRandomEnc): Could not set trigger at %d %d", *x, *y);
    return 0;
  }
  return 1;
}

// The entry's creature on a free cell, in the first free slot of the list. A failure leaves
// neither the creature nor its slot behind.
int PlaceCreature(CGame& game, const CEncEntry& entry, int* x, int* y) {
  const bool tempDef = entry.flags & kEncTempDef;
  std::unique_ptr<CCreatureObj> creature;
  const CCreatureDef* def = nullptr;
  if (tempDef) {
    // A bare record: a script binds its definition later, and shows it then.
    creature.reset(new (std::nothrow) CCreatureObj);
    if (creature) {
      creature->defId = entry.id;
      creature->stateFlags |= kStateTempDef;
      creature->stateOff = 1;
    }
    def = AtPosition(game.creatureDefs.get(), entry.id);
  } else {
    creature = game.CreateCreature(entry.id, 0);
    def = creature ? creature->def : nullptr;
  }
  if (!creature) {
    PrintLine("ERROR (GenerateRandomEnc): Could not generate creature %d", entry.id);
    return 0;
  }
  const uint16_t terrain = entry.terrain ? entry.terrain : def ? def->moveClass : 0;
  if (!game.GetRandomFreeCell(x, y, terrain)) {
    PrintLine("ERROR (GenerateRandomEnc): Could not generate random location for %s (terrain %d)",
              NameOf(def), terrain);
    return 0;
  }
  game.SetCreaturePos(creature.get(), *x, *y);
  if (game.encTable && game.encTable->aiDistance) creature->aiDist = game.encTable->aiDistance;
  const int slot = game.AddCreatureToList(creature.get());
  if (!slot) {
    PrintLine("ERROR (GenerateRandomEnc): Could not add creature to list");
    return 0;
  }
  if (!tempDef && !game.PushCreatureToMap(creature.get())) {
    PrintLine("ERROR (GenerateRandomEnc): Could not push creature to map at %d %d", *x, *y);
    game.creatures->Set(slot, nullptr);
    return 0;
  }
  // Drawn at the turn's redraw.
  if (!tempDef) game.redrawPending = 1;
  creature.release();
  return 1;
}

}  // namespace

int CGame::LoadMapEncTable() {
  encTable.reset();
  const uint16_t tableNumber = curMapData ? curMapData->ENCTABLE : 0;
  if (!tableNumber) return 1;
  if (!LoadEncTableByID(&encTable, scenarioID, tableNumber)) return 0;
  // The count of encounters still about, as the map was left.
  if (curMapData->ENCCOUNT) encTable->SetEncCount(curMapData->ENCCOUNT);
  // A FILL table peoples the map on its first visit; a script drawn may take the table away.
  const int maximum = encTable->GetMaximum();
  if (maximum <= 0 || !encTable->fill || (curMapData->flags & kMapInitDone)) return 1;
  for (int drawn = 0; drawn < maximum && encTable; ++drawn) {
    const CEncEntry* entry = encTable->PickEncounter(kEncPickNow);
    if (!entry) break;
    if (!GenerateRandomEnc(entry)) return 0;
  }
  return 1;
}

int CGame::DoRandomEncounter() {
  const CEncEntry* entry = encTable ? encTable->PickEncounter(kEncPickNormal) : nullptr;
  return entry ? GenerateRandomEnc(entry) : 1;
}

int CGame::GenerateRandomEnc(const CEncEntry* entry) {
  if (!entry) return 0;
  // The script an entry runs may free the table and its entries.
  const CEncEntry drawn = *entry;
  int x = 0, y = 0;
  if (drawn.objectType == kEncTrigger) {
    if (!PlaceTrigger(*this, drawn, &x, &y)) return 0;
  } else if (drawn.objectType == kEncScript) {
    // A script is over once it has run: it is no encounter that stays about.
    if (encTable) encTable->DecEncCount();
    if (!RunScriptByID(*this, drawn.id, stype::RENC)) return 0;
  } else if (!PlaceCreature(*this, drawn, &x, &y)) {
    return 0;
  }
  DBGMessage("Random enc generated: %d (type %d) at %d %d", drawn.id, drawn.objectType, x, y);
  return 1;
}

int CGame::GetRandomFreeCell(int* x, int* y, uint16_t moveClass) {
  if (!moveClass) moveClass = kTerrainEmpty;
  const int others = mapWidth * mapHeight - 1;
  int cx = 0, cy = 0;
  const auto take = [&] {
    if (IsCellBlockedOrTaken(moveClass, cx, cy)) return false;
    *x = cx;
    *y = cy;
    return true;
  };
  for (int tries = std::min(kRandomCellTries, others); tries > 0; --tries) {
    cx = RandomInt(0, mapWidth - 1);
    cy = RandomInt(0, mapHeight - 1);
    if (take()) return 1;
  }
  // Then the cells in turn from the last one tried, row by row, round to it again.
  for (int step = 0; step < others; ++step) {
    if (++cx >= mapWidth) {
      cx = 0;
      if (++cy >= mapHeight) cy = 0;
    }
    if (take()) return 1;
  }
  return 0;
}

uint16_t CGame::GetRandomEncCreature(CEncTable* table, uint16_t terrain) {
  if (!table) {
    PrintLine("ERROR (GetRandomEncCreature): Missing param");
    return 0;
  }
  const CEncEntry* entry = table->PickEncounter(kEncPickAlways);
  if (!entry) {
    PrintLine("ERROR (GetRandomEncCreature): Check failed");
    return 0;
  }
  if (entry->objectType != kEncTrigger && entry->objectType != kEncScript) {
    const CCreatureDef* def = AtPosition(creatureDefs.get(), entry->id);
    if (!def) {
      PrintLine("ERROR (GetRandomEncCreature): Could get def for creature %d", entry->id);
      return 0;
    }
    if (!IsTerrainBlocked(terrain, def->moveClass)) return entry->id;
  }
  const CEncEntry* match = GetRandomEncMatch(table, kEncCreature, 0, terrain);
  return match ? match->id : 0;
}

uint16_t CGame::GetRandomEncCreatureByID(uint16_t number, uint16_t terrain) {
  std::unique_ptr<CEncTable> table;
  if (!LoadEncTableByID(&table, scenarioID, number)) {
    PrintLine("ERROR (GetRandomEncCreature): Could not load table %d", number);
    return 0;
  }
  return GetRandomEncCreature(table.get(), terrain);
}

const CEncEntry* CGame::GetRandomEncMatch(const CEncTable* table, uint16_t type, uint16_t id,
                                          uint16_t terrain) {
  const int slots = table ? std::min(table->GetSize(), kMaxEncEntries) : 0;
  for (int slot = 0; slot < slots; ++slot) {
    const CEncEntry* entry = table->GetEntryAt(slot);
    if (!entry) continue;
    // Entries of no known type are creatures too.
    const bool typeMatches =
        !type || type == entry->objectType || (type == kEncCreature && entry->objectType == 0);
    if (!typeMatches || (id && id != entry->id)) continue;
    if (!terrain) return entry;
    const CCreatureDef* def = AtPosition(creatureDefs.get(), entry->id);
    if (!def) {
      PrintLine("ERROR (GetRandomEncMatch): Could get def for creature %d", entry->id);
      return nullptr;
    }
    if (!IsTerrainBlocked(terrain, def->moveClass)) return entry;
  }
  return nullptr;
}
