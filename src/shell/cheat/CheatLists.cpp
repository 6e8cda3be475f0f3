/*
 * Prints the contents of the current map and some of the game's running values as text. Creatures,
 * locations, vehicles and items share one template that walks a list's slots, each command
 * supplying the line for one object. Triggers are gathered separately, from the map's cells and
 * from its zones, and each ID found is looked up in the trigger list. The last command prints
 * counters and rates, leaving out several groups while their values are zero.
 */
#include "shell/cheat/CheatLists.h"

#include "data/maps/MapGameData.h"
#include "data/maps/MapObjects.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "data/zoom/EncTable.h"
#include "framework/Print.h"
#include "world/Game.h"

namespace {

// Passing null for %s is undefined, so a missing name prints as nothing.
const char* Text(const char* name) { return name ? name : ""; }

// Leaves the line open for the caller to finish.
void PrintPlace(const CMapObject& object) {
  if (object.stateOff)
    PrintNoNewLine("(offmap %d %d)", object.x, object.y);
  else
    PrintNoNewLine("at %d %d", object.x, object.y);
}

// "List:", a line for each filled slot, "Total: %d".
template <class List, class Line>
int ListSlots(const List* list, Line line) {
  // No list is a failure, while an empty one succeeds with a total of 0.
  if (!list) return 0;
  PrintLine("List:");
  int total = 0;
  // Slots are shown counting from 1 but fetched from 0, and empty ones keep their number: with the
  // first and third filled, the lines say 1 and 3 and the total is 2.
  for (int slot = 1; slot <= list->GetSize(); ++slot) {
    if (const auto* object = list->GetAt(slot - 1)) {
      line(slot, *object);
      ++total;
    }
  }
  PrintLine("Total: %d", total);
  return 1;
}

// The id's trigger, null (its line ended with the error) when the list lacks it.
const CTrigger* FindTrigger(CTriggerList& list, uint16_t id) {
  // The error completes the line the caller began, so a caller that gets null must not end it
  // again.
  const CTrigger* trigger = list.GetByID(id);
  if (!trigger) PrintLine("  !ERROR: Missing from list");
  return trigger;
}

// Needs both the cell map and the trigger list to exist; CheatListTriggers checks them first.
int ListCellTriggers(const CGame& game) {
  int total = 0;
  for (int y = 0; y < game.mapHeight; ++y)
    for (int x = 0; x < game.mapWidth; ++x) {
      // The lookup does no range check of its own; the loop limits keep x and y inside the map.
      const uint16_t id = game.qmap->GetTriggerIDUnchecked(x, y);
      if (!id) continue;
      PrintNoNewLine("%d at %d %d", id, x, y);
      const CTrigger* trigger = FindTrigger(*game.triggers, id);
      if (!trigger) continue;
      if (trigger->flags & kTriggerOnce) PrintNoNewLine(" (ONCE)");
      if (trigger->flags & kTriggerDone) PrintNoNewLine(" (DONE)");
      PrintNewLine();
      // Counts places, not different triggers: one ID on three cells adds 3. An ID the list lacks
      // is printed but not counted.
      ++total;
    }
  return total;
}

int ListZoneTriggers(const CGame& game) {
  int total = 0;
  const CTriggerZoneList* zones = game.zoneTriggers.get();
  // A map without a zone list simply gives 0.
  for (int slot = 0; zones && slot < zones->GetSize(); ++slot) {
    const CTriggerZone* zone = zones->GetAt(slot);
    if (!zone) continue;
    PrintNoNewLine("%d at zone %d %d %d %d", zone->triggerId, zone->x1, zone->y1, zone->x2,
                   zone->y2);
    // In a cell an ID of 0 means no trigger, but a zone exists to carry one, so here it is
    // reported as an error and not counted.
    if (!zone->triggerId) {
      PrintLine("  !ERROR: Missing ID");
      continue;
    }
    const CTrigger* trigger = FindTrigger(*game.triggers, zone->triggerId);
    if (!trigger) continue;
    if (trigger->flags & kTriggerOnce) PrintNoNewLine("  ONCE");
    if (trigger->flags & kTriggerDone) PrintNoNewLine("  DONE");
    PrintNewLine();
    ++total;
  }
  return total;
}

void PrintExits(const CGame& game) {
  // A first exit map of 0 stands for no exit, and the second and third are then not looked at.
  if (!game.exitMap) {
    PrintLine("Exit: None");
    return;
  }
  PrintLine("Exit: %d %d %d", game.exitMap, game.exitX, game.exitY);
  if (game.exitMap2) PrintLine("Exit2: %d %d %d", game.exitMap2, game.exitX2, game.exitY2);
  if (game.exitMap3) PrintLine("Exit3: %d %d %d", game.exitMap3, game.exitX3, game.exitY3);
}

}  // namespace

int CheatListCreatures(CGame& game) {
  return ListSlots(game.creatures.get(), [](int slot, const CCreatureObj& creature) {
    PrintNoNewLine("%d ", slot);
    PrintPlace(creature);
    PrintNoNewLine(": %s", Text(creature.GetTrueName()));
    // The ally bit is tested first, so a creature with both bits shows as an ally; one with
    // neither gets no mark.
    if (creature.attackTargets & kAttacksPCEnemies)
      PrintNoNewLine(" (ally)");
    else if (creature.attackTargets & kAttacksPCs)
      PrintNoNewLine(" (enemy)");
    PrintNewLine();
  });
}

int CheatListLocations(CGame& game) {
  return ListSlots(game.locations.get(), [](int slot, const CLocationObj& location) {
    PrintNoNewLine("%d at %d %d: %s", slot, location.x, location.y, Text(location.GetName()));
    if (location.stateOff) PrintNoNewLine(" (offmap)");
    PrintNewLine();
  });
}

int CheatListVehicles(CGame& game) {
  return ListSlots(game.vehicles.get(), [](int slot, const CVehicleObj& vehicle) {
    PrintLine("%d at %d %d: %s", slot, vehicle.x, vehicle.y, Text(vehicle.GetName()));
  });
}

int CheatListItems(CGame& game) {
  return ListSlots(game.items.get(), [](int slot, const CItemObj& item) {
    PrintNoNewLine("%d ", slot);
    PrintPlace(item);
    // An item without a definition is still listed, with a blank name and its count.
    PrintLine(": %s (%d)", Text(item.def ? item.def->name.Get() : nullptr), int(item.count));
  });
}

int CheatListTriggers(CGame& game) {
  // Unlike the slot lists, missing data here prints "None" and counts as success.
  if (!game.triggers || !game.qmap) {
    PrintLine("None");
    return 1;
  }
  PrintLine("List:");
  const int total = ListCellTriggers(game) + ListZoneTriggers(game);
  PrintLine("Total: %d", total);
  return 1;
}

int CheatListVariables(CGame& game) {
  PrintLine("Border dir: %d", game.borderDir);
  PrintLine("Light: points=%d power=%d", game.lightPoints, game.lightPower);
  // The light's timing is shown only while its timer is not zero.
  if (game.lightTimer)
    PrintLine("timer=%d, rate=%d, base rate=%d, amount=%d", game.lightTimer, game.lightRate,
              game.lightBaseRate, game.lightAmount);
  PrintLine("Food: timer=%d, rate=%d, base rate=%d", game.foodTimer, game.foodRate,
            game.GetBaseFoodRate());
  // The character may have no figure, in which case the poison line is skipped.
  const CCreatureObj* figure = game.activeChar ? game.activeChar->creature : nullptr;
  if (figure && figure->poisoned)
    PrintLine("Poison: timer=%d, PC rate=%d, base rate=%d, damage mult=%d", figure->poisonTimer,
              game.poisonPCRate, game.poisonBaseRate, game.poisonDamageMult);
  if (game.terrainDelay || game.terrainPoints || game.terrainEffect)
    PrintLine("Terrain delay: delay=%d, points=%d, effect=%d", game.terrainDelay,
              game.terrainPoints, game.terrainEffect);
  if (game.terrainRatePoints || game.terrainRate)
    PrintLine("Terrain rate delay: points=%d, rate=%d, base rate=%d, prate=%d",
              game.terrainRatePoints, game.terrainRate, game.terrainBaseRate, game.terrainPRate);
  PrintLine("Extra turns: %d  Delay turns: %d", game.extraTurns, game.delayTurns);
  PrintExits(game);
  // Without map data both encounter numbers print as 0.
  const CMapGameData* data = game.curMapData.get();
  PrintLine("ETable: %d  EGroup: %d", data ? data->ENCTABLE : 0, data ? data->EGTABLE : 0);
  if (game.encTable)
    PrintLine("Encounter count: %d/%d", game.encTable->GetEncCount(), game.encTable->GetMaximum());
  return 1;
}
