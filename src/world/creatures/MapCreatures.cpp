// The current map's placed creatures: bound to their definitions and shown, found by cell; the
// trigger script of the one on the party's cell.
#include "data/maps/QMap.h"
#include "framework/Print.h"
#include "script/RunScript.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

// One of these bits is enough for SetCreatureDefaults to leave the targets alone.
// kAttackTargetsSet on its own therefore keeps a creature that attacks nobody as it is.
constexpr uint8_t kAttackTargetBits =
    kAttackTargetsSet | kAttacksPCs | kAttacksPCEnemies | kAttacksAll | kAttacksDefenders;

}  // namespace

int CGame::LoadCreatureList() {
  // Must come before the reset: scripts may still refer to creatures that the reset frees.
  DropScriptReferencesIn(creatures.get());
  creatures.reset();
  return LoadMapObjectList(&creatures);
}

int CGame::ApplyCreatureList() {
  if (!creatures || !creatureDefs) return 1;
  for (int slot = 1; slot <= creatures->GetSize(); ++slot) {
    CCreatureObj* creature = AtPosition(creatures.get(), slot);
    if (!creature) continue;
    if (creature->stateFlags & kStateTempDef) {
      creature->stateOff = 1;
      continue;
    }
    CCreatureDef* def = AtPosition(creatureDefs.get(), creature->defId);
    if (!def) {
      // Left unbound in its slot until the list is verified.
      PrintLine("ERROR (ApplyCreatureList): Could not get definition %d", creature->defId);
      continue;
    }
    // The result is dropped on purpose of the walk: a creature that is switched off or cannot be
    // shown does not keep the later slots from being bound.
    ApplyCreature(creature, def, uint16_t(slot));
  }
  return 1;
}

int CGame::ApplyCreature(CCreatureObj* creature, CCreatureDef* def, uint16_t objectId) {
  // Binding comes before SetCreatureDefaults, which reads creature->def without a test.
  if (!creature || !def || !ApplyNPCDef(creature) || !creature->Bind(objectId, def)) return 0;
  const uint16_t tile = SetCreatureDefaults(creature);
  // A switched-off creature is bound and has its defaults by now, but is not put on the map. The 0
  // here means "not shown" and need not be an error.
  if (creature->stateOff) return 0;
  CQNode* node = nullptr;
  if (!ShowListedObject(*this, "ApplyCreatureList", *creature, objectId, kObjectCreature, tile,
                        &node))
    return 0;
  if (node && (def->moveFlags & kMoveEffect)) node->mark = 1;
  return 1;
}

uint16_t CGame::SetCreatureDefaults(CCreatureObj* creature) {
  if (!(creature->attackTargets & kAttackTargetBits) && !IsPeaceful(*creature))
    creature->attackTargets |= kAttacksPCs;
  const uint16_t tile = GetVisibleTile(creature->def->tile, creature->def->vtile);
  // GetVisibleTile gives 0 for a known tile whose vision is kViewClear; the flag records that
  // there is nothing to draw.
  if (!tile) creature->stateFlags |= kStateNoVisibleTile;
  return tile;
}

int CGame::ApplyNPCDef(CCreatureObj* creature) {
  if (!creature->npcId) return 1;
  CNPCDef* npc = AtPosition(npcDefs.get(), creature->npcId);
  if (!npc) {
    PrintLine("ERROR (ApplyNPCDef): Could not get definition %d", creature->npcId);
    return 0;
  }
  creature->npc = npc;
  // The definition's behavior fills only an aiState of 0, so a state the creature already has is
  // kept.
  if (npc->behavior && !creature->aiState) creature->aiState = npc->behavior;
  return 1;
}

int CGame::PushCreatureToMap(CCreatureObj* creature) {
  if (!creature || !creature->def) return 0;
  CQNode* node = PushVisibleObject(*this, *creature, kObjectCreature, *creature->def);
  if (node && (creature->def->moveFlags & kMoveEffect)) node->mark = 1;
  return node != nullptr;
}

CCreatureObj* CGame::GetCreatureAt(int x, int y, bool wrap) {
  return GetNodeCreature(GetTopNodeAt(x, y, kObjectCreature, wrap));
}

CCreatureObj* CGame::GetNodeCreature(const CQNode* node) const {
  // The node's objectId is the creature's slot in the list, the number ApplyCreatureList hands on
  // when it shows the creature.
  return node ? AtPosition(creatures.get(), node->objectId) : nullptr;
}

int CGame::RunCreatureTrigger() {
  const CCreatureObj* creature = GetCreatureAt(pcX, pcY, true);
  const uint16_t script = creature && creature->def ? creature->def->triggerScript : 0;
  // The screen is redrawn before the script starts. No creature, no script and a failed redraw all
  // give 0.
  if (!script || !RedrawAll()) return 0;
  return RunScriptByID(*this, script, stype::NONE);
}
