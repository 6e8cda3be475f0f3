/*
 * Runs one console command on whatever stands a step from the party. CheatObj echoes the command's
 * word, reads a direction, looks up the target on that square and prints its name before acting.
 * Items go straight to RemoveItemAt; creatures go through ActOnCreature, whose switch picks the
 * effect. Kill and HP change only the hit points and leave the outcome to the game's own kill
 * check.
 */
#include "shell/cheat/CheatObjects.h"

#include <memory>

#include "data/KeywordValues.h"
#include "data/maps/MapObjects.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "shell/cheat/CheatBalance.h"
#include "world/Directions.h"
#include "world/Game.h"

namespace {

// Indexed by the CheatObjKind value, so the order must follow the enum: 3 is the creature's
// REMOVE, 8 the item's.
constexpr const char* kWords[] = {"STATS -- ", "INFO -- ", "KILL -- ",  "REMOVE -- ", "BALANCE -- ",
                                  "ALLY -- ",  "HP -- ",   "ANGER -- ", "REMOVE -- "};

const char* ItemDefName(const CItemObj& item) {
  const char* name = item.def ? item.def->name.Get() : nullptr;
  return name ? name : "";
}

void ShowInfo(const CCreatureObj& creature) {
  PrintLine("ID: %d  DEF: %d  NPC: %d", creature.id, creature.defId, creature.npcId);
  PrintNoNewLine("DISP: %s", GetBehaviorName(creature.aiState));
  if (creature.groupId) PrintNoNewLine("  GROUP: %d", creature.groupId);
  PrintNewLine();
  if (creature.aiDist)
    PrintLine("AIDIST: %d  ANCHOR: %d %d", creature.aiDist, creature.anchorX, creature.anchorY);
  // The NPC definition has an anchor distance of its own, printed with the same creature anchor,
  // so one creature can show two anchor lines.
  if (const CNPCDef* npc = creature.npc) {
    if (npc->anchorDistance)
      PrintLine("ANCHOR DIST: %d  POS: %d %d", npc->anchorDistance, creature.anchorX,
                creature.anchorY);
    if (npc->convScript) PrintLine("CCONV: %d", npc->convScript);
  }
}

int KillCheck(CGame& game, CCreatureObj* creature) {
  return game.CheckKillOrRetreat(creature, nullptr) ? 1 : 0;
}

int ActOnCreature(CGame& game, CheatObjKind kind, CCreatureObj* creature) {
  switch (kind) {
    case CheatObjKind::Stats:
      return game.DisplayCreatureStats(*creature);
    case CheatObjKind::Info:
      ShowInfo(*creature);
      return 1;
    case CheatObjKind::Kill:
      creature->hp = 0;
      return KillCheck(game, creature);
    case CheatObjKind::Remove:
      game.redrawPending = 1;
      return game.RemoveCreature(creature);
    case CheatObjKind::Balance: {
      const CCreatureObj* hero = game.activeChar ? game.activeChar->creature : nullptr;
      // Without an active character that has a creature there is nobody to compare with, and the
      // command gives 0.
      return hero && CheatCombatBalance(*hero, *creature);
    }
    case CheatObjKind::Ally:
      // Only these two bits are cleared before two others are set; the remaining bits of
      // attackTargets keep their values.
      creature->attackTargets &= uint8_t(~(kAttacksPCs | kAttacksAll));
      creature->attackTargets |= kAttackTargetsSet | kAttacksPCEnemies;
      return 1;
    case CheatObjKind::HP: {
      PrintNoNewLine("HP? ");
      int16_t hp = 0;
      // Left unanswered, hp stays as it was and the check still runs; a typed 0 takes the same
      // path as Kill.
      if (GetShort(&hp)) creature->hp = hp;
      return KillCheck(game, creature);
    }
    case CheatObjKind::Anger:
      game.ProvokeCreature(creature);
      return 1;
    case CheatObjKind::RemoveItem:
      break;
  }
  return 0;
}

// The top node of the cell goes with the item it names.
int RemoveItemAt(CGame& game, CItemObj* item, int x, int y) {
  if (!game.PopCellObject(x, y) || !game.items->Set(item->id, nullptr)) return 0;
  // Ownership is taken only once the cell and the items list no longer refer to the item; it is
  // then deleted on return.
  std::unique_ptr<CItemObj> gone(item);
  game.redrawPending = 1;
  return 1;
}

}  // namespace

const char* CreatureDefName(const CCreatureObj& creature) {
  const char* name = creature.def ? creature.def->name.Get() : nullptr;
  return name ? name : "";
}

int CheatObj(CGame& game, CheatObjKind kind) {
  PrintNoNewLine("%s", kWords[int(kind)]);
  int dx = 0, dy = 0;
  uint8_t cancelled = 0;
  // In first person the key is read relative to the facing, overhead as a compass direction; the 1
  // there also lets the party's own cell be chosen.
  if (game.displayMode == kDisplayFirstPerson)
    KeyToRelativeDir(dx, dy, cancelled, GetKey(), game.facing);
  else
    GetDirectionInput(dx, dy, cancelled, 1);
  if (cancelled) return 1;
  int x = game.pcX + dx, y = game.pcY + dy;
  // A nonzero WrapPos result counts as off the map: the lookup is skipped and the reply is the
  // same as for an empty square.
  const bool onMap = !game.WrapPos(&x, &y, nullptr);
  if (kind == CheatObjKind::RemoveItem) {
    CItemObj* item = onMap ? game.GetItemAt(x, y, false) : nullptr;
    if (!item) {
      PrintLine(" -- NOTHING!");
      return 0;
    }
    PrintLine(" -- %s", ItemDefName(*item));
    return RemoveItemAt(game, item, x, y);
  }
  CCreatureObj* creature = onMap ? game.GetCreatureAt(x, y, false) : nullptr;
  if (!creature) {
    PrintLine(" -- NOTHING!");
    return 0;
  }
  PrintLine(" -- %s", CreatureDefName(*creature));
  return ActOnCreature(game, kind, creature) ? 1 : 0;
}
