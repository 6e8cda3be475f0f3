// Triggers in play: the current map's trigger list, loaded with its saved state; the terrain
// effect under a creature, the trigger of the object on top of its cell, and the position and
// zone triggers of the map's trigger list with their ONCE, DONE and REMOVE states.
#include <string>

#include "data/maps/MapGameData.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "data/saves/TriggerSave.h"
#include "data/zoom/EncTable.h"
#include "framework/Debug.h"
#include "framework/FileOps.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "framework/TextDisplay.h"
#include "script/RunScript.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/maps/MapBuffer.h"

namespace {

// Whether a rule keeps the trigger from firing now.
bool HeldBack(const CGame& game, const CTrigger& trigger) {
  const uint8_t flags = trigger.flags;
  if (flags & kTriggerRunning) return true;  // a trigger never re-enters itself
  if ((trigger.flags2 & kTriggerNoDark) && game.dark) return true;
  // A loaded game: the triggers acted before it was saved.
  if (game.arrivalCheck && !(flags & kTriggerImmediate) && game.arrivalKind == arrival::LOADED)
    return true;
  if ((flags & kTriggerOnce) && (flags & kTriggerDone)) return true;
  if ((flags & kTriggerMoveOnly) && !game.lastMoveKind) return true;
  if (flags & kTriggerNoIncap) {
    const CCreatureObj* figure = game.activeChar ? game.activeChar->creature : nullptr;
    if (game.delayTurns || (figure && figure->asleep)) return true;
  }
  return false;
}

uint16_t CurrentMapID(const CGame& game) { return game.curMap ? game.curMap->mapID : 0; }

// Where a trigger stands once its script has run: the record, and the grid and encounter table
// that its REMOVE clears, at the cell given. No record when it is gone.
struct TriggerHome {
  CTrigger* trigger = nullptr;
  CQMap* grid = nullptr;
  CEncTable* encounters = nullptr;
  int x = 0;
  int y = 0;
};

// Without a figure its REMOVE has no cell to clear.
TriggerHome OnCurrentMap(CGame& game, CTrigger* trigger, const CCreatureObj* creature) {
  if (!creature) return {trigger};
  return {trigger, game.qmap.get(), game.encTable.get(), creature->x, creature->y};
}

// The trigger in the buffer of the innermost exit point's map, when that is the map it fired on;
// its REMOVE clears the cell of that exit point.
TriggerHome InExitBuffer(CGame& game, uint16_t mapId, uint16_t id) {
  CMapBuffer* buffer = game.GetExitMapBuffer();
  if (!buffer || !buffer->map || buffer->map->mapID != mapId || !buffer->triggers) return {};
  uint16_t map = 0;
  int16_t x = 0, y = 0;
  game.GetExitPoint(&map, &x, &y);
  return {buffer->triggers->GetByID(id), buffer->qmap.get(), buffer->encTable.get(), x, y};
}

}  // namespace

int CGame::LoadMapTriggers() {
  // A trigger whose script is running finds its record again by this count.
  ++mapLoads;
  triggerSaveCutShort = 0;
  triggers.reset();
  zoneTriggers.reset();
  const uint16_t listNumber = curMapData ? curMapData->TRIGGERLIST : 0;
  if (!listNumber) return 1;
  triggers = LoadTriggerListByID(scenarioID, listNumber, qmap.get(), &zoneTriggers);
  if (!triggers) return 0;
  bool cutShort = false;
  if (LoadSavedTriggerList(scenarioID, listNumber, triggers.get(), qmap.get(), &cutShort))
    return 1;
  triggerSaveCutShort = cutShort;
  return 0;
}

void CGame::CheckTriggerSaveKept() const {
  if (!triggers || !curMap || !curMapData) return;
  // A save writes the map's file and its list's trigger save together.
  const std::string path = MakeSaveDirTrigSavePath(scenarioID, curMapData->TRIGGERLIST);
  if (AFileExists(path.c_str()) ||
      !AFileExists(MakeSaveDirMapPath(scenarioID, curMap->mapID).c_str()))
    return;
  PrintLine("WARNING (LoadMapTriggers): Save file %s is missing; the map's triggers start anew",
            path.c_str());
}

void CGame::CheckBMapTriggers(CCreatureObj* creature) {
  if (!creature) return;
  // A loaded game: the effect acted before it was saved.
  if (arrivalCheck && arrivalKind == arrival::LOADED) return;
  if (creature->x < 0 || creature->y < 0) {
    PrintLine("ERROR (CheckBMapTriggers): Invalid position less than 0");
    return;
  }
  const uint16_t effect = GetCellEffectID(creature->x, creature->y);
  if (!effect) {
    // Effect terrain left behind.
    if (!terrainEffect) return;
    terrainEffect = 0;
    terrainPoints = 0;
    if (terrainTurnRate) {
      terrainRatePoints = 0;
      ClearTerrainRate();
    }
    return;
  }
  const CLocationObj* location = GetLocationAt(creature->x, creature->y, false);
  if (location && location->def && (location->def->locationFlags & kLocationNoBaseTile)) return;
  if (!DoTerrainEffect(effect, nullptr, creature))
    PrintLine("ERROR (CheckBMapTriggers): Effect %d failed", effect);
}

void CGame::CheckObjectTriggers(CCreatureObj* creature) {
  if (!creature) return;
  if (arrivalCheck && (arrivalKind == arrival::NONE || arrivalKind == arrival::MAPCHANGE)) return;
  const CQNode* node = GetTopNodeAt(creature->x, creature->y, 0, false);
  if (!node || !node->mark) return;
  if (node->kind == kObjectCreature) {
    if (!RunCreatureTrigger()) PrintLine("ERROR: Creature trigger failure");
  } else if (node->kind == kObjectLocation) {
    if (!RunLocationTrigger()) PrintLine("ERROR: Location trigger failure");
  }
}

int CGame::CheckTriggersAt(CCreatureObj* creature) {
  if (!triggers || !creature) return 0;
  const int x = creature->x, y = creature->y;
  const uint32_t loads = mapLoads;
  int result = 1;
  if (const uint16_t id = qmap ? qmap->GetTriggerID(x, y) : 0)
    result = CheckPosTriggers(creature, id);
  // A script that loaded a map freed the zones of this one.
  for (int slot = 1; mapLoads == loads && zoneTriggers && slot <= zoneTriggers->GetSize(); ++slot) {
    const CTriggerZone* zone = AtPosition(zoneTriggers.get(), slot);
    if (!zone || !zone->triggerId || x < zone->x1 || x > zone->x2 || y < zone->y1 || y > zone->y2)
      continue;
    result = CheckPosTriggers(creature, zone->triggerId);
  }
  return result;
}

int CGame::CheckPosTriggers(CCreatureObj* creature, uint16_t id) {
  CTrigger* trigger = triggers ? triggers->GetByID(id) : nullptr;
  if (!trigger) return 2;
  if (HeldBack(*this, *trigger)) return 1;
  scriptTargetSet = 0;
  if (!trigger->script) {
    PrintLine(
        "ERROR (CheckPosTriggers): Script does not exist (incorrectly deleted after a load?)");
    return 0;
  }
  if (trigger->redraw) {
    if (redrawPending && !RedrawAll()) return 0;
  } else if (mainText) {
    mainText->SetAutoPause(0);
  }
  // The script leaves the trigger for its run: a map change may free the trigger meanwhile.
  ScriptPtr script = std::move(trigger->script);
  const uint16_t mapId = CurrentMapID(*this);
  const uint32_t loads = mapLoads, games = gameLoads;
  const bool once = trigger->flags & kTriggerOnce;
  PendingTrigger owed{.listNumber = curMapData ? curMapData->TRIGGERLIST : uint16_t(0),
                      .id = id,
                      .x = int16_t(creature ? creature->x : -1),
                      .y = int16_t(creature ? creature->y : -1),
                      .width = int16_t(mapWidth),
                      .height = int16_t(mapHeight)};
  const bool activeFigure = activeChar && creature == activeChar->creature;
  scriptAutoRedraw = trigger->redraw;
  scriptParam = trigger->scriptFlag;
  scriptType = stype::TRIGGER;
  trigger->flags |= kTriggerRunning;
  scriptFlags &= uint8_t(~kScriptTriggerGone);
  // A failed run is not an incomplete one.
  const uint8_t state = RunScript(*this, script.get()) ? scriptResult : uint8_t(sstate::NORM);
  scriptParam = 0;
  scriptType = stype::NONE;
  RestoreAutoPause();
  // A reloaded game brings the active character a new figure.
  if (activeFigure) creature = activeChar ? activeChar->creature : nullptr;

  TriggerHome home = OnCurrentMap(*this, trigger, creature);
  const bool gone = scriptFlags & kScriptTriggerGone;
  const bool loaded = mapLoads != loads;
  bool away = false;
  if (!gone && loaded && CurrentMapID(*this) == mapId) {
    // The list was loaded again: find the trigger there by its id.
    home.trigger = triggers ? triggers->GetByID(id) : nullptr;
  } else if (gone || loaded || CurrentMapID(*this) != mapId) {
    home = InExitBuffer(*this, mapId, id);
    away = true;
  }
  // A ONCE trigger is done wherever its script took the party: its list, freed or buffered,
  // and the saves made before the list is current again are owed that. A game the script
  // loaded owes it nothing.
  if (away && once && state != sstate::INC && gameLoads == games) {
    if (home.trigger) {
      owed.x = int16_t(home.x);
      owed.y = int16_t(home.y);
      owed.settled = true;
    }
    OwePendingTrigger(owed);
  }
  if (!home.trigger) {
    DBGPrintLine("DBG (CheckPosTriggers): Script deleted after load");
    return 1;
  }
  trigger = home.trigger;
  trigger->flags &= uint8_t(~kTriggerRunning);
  // A record loaded anew brought its own script; the one that ran goes.
  if (!trigger->script) trigger->script = std::move(script);

  if (state != sstate::INC)
    trigger->flags |= kTriggerDone;
  else
    DBGPrintLine("DBG (CheckPosTriggers): Script done flag not set due to state INCOMPLETE");
  if (trigger->flags & kTriggerRemove) {
    if (state == sstate::INC) {
      DBGPrintLine("DBG (CheckPosTriggers): Script remove not done due to state INCOMPLETE");
    } else if (home.grid) {
      home.grid->SetTriggerID(0, home.x, home.y, -1, -1);
      if (home.encounters) home.encounters->DecEncCount();
    }
  }

  if (scriptTargetSet && creature) {
    // A trigger without ONCE whose script sets a target each time would fire again and again.
    if (triggerRechecks >= kMaxScriptDepth) {
      PrintLine("ERROR (CheckPosTriggers): Too many trigger re-checks nested (%d)",
                triggerRechecks);
    } else {
      ++triggerRechecks;
      CheckTriggersAt(creature);
      --triggerRechecks;
    }
  }
  return 1;
}

void CGame::CheckTriggersUnder(CCreatureObj* creature) {
  const bool activeFigure = activeChar && creature == activeChar->creature;
  // A reloaded game brings the active character a new figure.
  auto figure = [&]() -> CCreatureObj* {
    if (!activeFigure) return creature;
    return activeChar ? activeChar->creature : nullptr;
  };
  CheckBMapTriggers(creature);
  CheckObjectTriggers(figure());
  CheckTriggersAt(figure());
}
