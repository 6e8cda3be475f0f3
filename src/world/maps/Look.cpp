/*
 * Prints what is on a map cell: split party members first, then the objects of the cell's stack,
 * or the name of the ground when nothing was told. LOOK copies the kinds and ids of the stack and
 * looks each object up in the game's lists only when its turn comes, so one that a script has
 * removed in the meantime is skipped. A running count of the blocks told decides where a separator
 * goes and whether the ground is named. An item's look script runs after the item's own text and
 * can end the whole look.
 */
#include "world/maps/Look.h"

#include <utility>
#include <vector>

#include "data/characters/PCRecord.h"
#include "data/maps/QMap.h"
#include "data/rules/Effects.h"
#include "framework/Print.h"
#include "framework/VPList.h"
#include "script/RunScript.h"
#include "world/Dice.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

void PrintText(const CStringObject& text) {
  if (text.Get()) PrintStringLine(text.Get());
}

// The name line of a block, with the count when there are several.
void PrintBlockName(const char* name, int32_t count) {
  // The line is left open so that a count can follow the name; a count of 0 or 1 is not shown.
  PrintNoNewLine("%s", name && *name ? name : "NOTHING!");
  if (count >= 2)
    PrintLine(" (%d)", count);
  else
    PrintNewLine();
}

void PrintConditions(const CCreatureObj& creature) {
  if (creature.delay) PrintLine("Delayed");
  if (creature.asleep) PrintLine("Sleeping");
  if (creature.armsParalysed) PrintLine("Attacks immobilized");
  if (creature.legsParalysed) PrintLine("Movement immobilized");
}

// Whether the object's tile of the display mode carries a HIDDEN effect.
bool IsTileHidden(CGame& game, uint16_t kind, uint16_t id) {
  uint16_t tile = 0;
  // An object without a display tile cannot carry the effect and counts as visible.
  if (!game.GetObjectDisplayTile(&tile, kind, id) || !tile) return false;
  CGEffect* hidden = nullptr;
  // Both the result and the pointer are tested, so a lookup that succeeds without setting an
  // effect does not hide the object.
  return GetEffectByGID(&hidden, game.GetTileEffect(tile), kEffectHIDDEN, game.effects.get()) &&
         hidden;
}

// The living members of a split party on the cell, the active character left out; the number
// told of.
int DescribeMembers(const CGame& game, int x, int y) {
  int told = 0;
  // Without a split or a party the condition fails at once, and the result is 0.
  for (int index = 0; game.splitSlot && game.party && index < game.party->GetSize(); ++index) {
    const auto* member = static_cast<const CPCRecord*>(game.party->GetAt(index));
    const CCreatureObj* creature = member ? member->creature : nullptr;
    if (!creature || member == game.activeChar.get() || creature->hp <= 0 || creature->x != x ||
        creature->y != y)
      continue;
    // The count is tested before it goes up, so the first member gets no separator. LOOK carries
    // on from the returned count, so an object told after a member does get one.
    if (told++) PrintNoNewLine("-- ");
    const CCreatureDef* def = creature->def;
    PrintLine("%s (%d/%d)", def && def->name.Get() ? def->name.Get() : "", creature->hp,
              def ? def->maxHP : 0);
    PrintConditions(*creature);
    if (creature->poisoned) PrintLine("Poisoned");
  }
  return told;
}

// The definition is used without a test, so the caller must have checked it, as LOOK does. A look
// text of the creature's npc record goes before the one of its definition.
void DescribeCreature(const CCreatureObj& creature) {
  PrintBlockName(creature.GetName(), 1);
  const CStringObject* look = creature.npc && creature.npc->lookText.Get()
                                  ? &creature.npc->lookText
                                  : &creature.def->lookText;
  PrintText(*look);
  // A percentage of 0 prints no line.
  if (const int percent = GetPercent(creature.hp, creature.def->maxHP))
    PrintLine("HP: %d%%", percent);
  if (creature.attackTargets & kAttacksPCEnemies) PrintLine("Ally");
  PrintConditions(creature);
  // A delayed or sleeping creature shows its conditions but no behavior.
  if (creature.delay || creature.asleep) return;
  // The behavior is told only if the creature can carry it out: staying and retreating need its
  // legs, attacking its arms. States not listed print nothing.
  switch (creature.aiState) {
    case aistate::STATIC:
      if (!creature.legsParalysed) PrintLine("Behavior: Staying in place");
      break;
    case aistate::RETREAT:
    case aistate::CORNERED:
      if (!creature.legsParalysed) PrintLine("Behavior: Retreating");
      break;
    case aistate::ENRAGED:
    case aistate::ATTACK:
      if (!creature.armsParalysed) PrintLine("Behavior: Attacking");
      break;
  }
}

void DescribeVehicle(const CVehicleObj& vehicle) {
  PrintBlockName(vehicle.GetName(), 1);
  PrintText(vehicle.def->lookText);
  if (vehicle.def->maxHP) PrintLine("HP: %d/%d", vehicle.hp, vehicle.def->maxHP);
}

void DescribeItem(const CGame& game, const CItemObj& item) {
  const CItemDef& def = *item.def;
  PrintBlockName(def.name.Get(), item.count);
  PrintText(def.lookText);
  // The stored weight is scaled by 0.001 and multiplied by the count, where a count below 1 is
  // taken as 1: weight 250 and count 4 print 1.
  if (game.weightOn && def.weight)
    PrintLine("Weight: %g", double(def.weight) * (item.count < 1 ? 1 : item.count) * 0.001);
}

// The item's look script, run with the item, its cell and its parameter handed over; 0 after
// the error line.
int RunLookScript(CGame& game, CItemObj& item) {
  if (!item.refId) {
    PrintLine("ERROR (LOOK): Script ID missing");
    return 0;
  }
  game.scriptObject.SetMapItem(&item);
  game.scriptX = item.x;
  game.scriptY = item.y;
  // A parameter of 0 on the item means that the one of its definition is used, so the definition
  // must exist.
  game.scriptParam = item.param ? item.param : item.def->param;
  const int ran = RunScriptByID(game, item.refId, stype::LOOK);
  // Cleared whether or not the script succeeded, so that the parameter does not stay set after
  // this run.
  game.scriptParam = 0;
  if (!ran) PrintLine("ERROR (LOOK): Script %d failed", item.refId);
  return ran;
}

}  // namespace

int LOOK(CGame& game, int x, int y) {
  // Darkness ends the look before anything is described, so no look script runs either.
  if (game.dark) {
    PrintLine("DARKNESS!");
    return game.PromptCommand();
  }
  int described = DescribeMembers(game, x, y);
  // The stack is read first: a look script may change the cell.
  std::vector<std::pair<uint16_t, uint16_t>> stack;
  int cellX = x, cellY = y;
  // If the position cannot be wrapped onto the map, the stack stays empty and the look goes on
  // with the members and the ground.
  if (game.qmap && !game.WrapPos(&cellX, &cellY, nullptr))
    for (const CQNode* node : game.qmap->GetStack(cellX, cellY))
      stack.emplace_back(node->kind, node->objectId);
  const auto separate = [&described] {
    if (described++) PrintNoNewLine("-- ");
  };
  for (const auto& [kind, id] : stack) {
    const bool hidden = IsTileHidden(game, kind, id);
    switch (kind) {
      case kObjectCreature: {
        const CCreatureObj* creature = AtPosition(game.creatures.get(), id);
        // A missing or hidden creature is passed over without being counted, and the loop goes on
        // to the next object.
        if (!creature || !creature->def || hidden) break;
        separate();
        DescribeCreature(*creature);
        break;
      }
      case kObjectVehicle: {
        const CVehicleObj* vehicle = AtPosition(game.vehicles.get(), id);
        if (!vehicle || !vehicle->def || hidden) break;
        separate();
        DescribeVehicle(*vehicle);
        break;
      }
      case kObjectLocation: {
        const CLocationObj* location = AtPosition(game.locations.get(), id);
        if (!location || !location->def || hidden) break;
        separate();
        PrintBlockName(location->GetName(), 1);
        PrintText(location->def->lookText);
        break;
      }
      case kObjectItem: {
        CItemObj* item = AtPosition(game.items.get(), id);
        if (!item || !item->def) break;
        // An item can be hidden by its tile's effect or by a flag of its definition. That
        // suppresses only the text: the look script below still runs.
        if (!hidden && !(item->def->itemFlags & kItemHidden)) {
          separate();
          DescribeItem(game, *item);
        }
        if ((item->itemFlags & kItemObjLookScript) && !RunLookScript(game, *item)) return 0;
        break;
      }
      default:
        PrintNewLine();
        PrintLine("ERROR (LOOK): Invalid object type %d", kind);
        return 0;
    }
  }
  // Hidden objects were not counted, so a cell that holds nothing else is described by its ground.
  if (!described) {
    const char* name = nullptr;
    if (const uint16_t tile = game.GetTileAt(x, y)) name = game.GetTileName(tile);
    PrintStringLine(name && *name ? name : "NOTHING!");
  }
  return game.PromptCommand();
}
