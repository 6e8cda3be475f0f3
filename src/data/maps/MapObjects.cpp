/*
 * Ties map objects to their definitions and answers what they are called. Binding first sets id
 * and definition through BindHead, then fills in values that are still unset, so values an object
 * already has survive. Definitions are normally shared and not owned; a creature marked
 * kStatePrivateDef owns its own, and binding, copying and destruction all go by that flag.
 */
#include "data/maps/MapObjects.h"

#include <new>

namespace {

// The object's own name comes before the definition's; the result is null when neither has one.
const char* NameOr(const CStringObject& own, const CObjectDef* def) {
  if (own.Get()) return own.Get();
  return def ? def->name.Get() : nullptr;
}

// What every binding does first: the object takes its id and the definition. 0, and the object
// left alone, without a definition.
template <class Object, class Def>
int BindHead(Object* object, uint16_t objectId, Def* definition) {
  if (!definition) return 0;
  object->id = objectId;
  object->defId = definition->id;
  object->def = definition;
  return 1;
}

}  // namespace

CCreatureObj::~CCreatureObj() {
  if (stateFlags & kStatePrivateDef) delete def;
}

int CCreatureObj::Bind(uint16_t objectId, CCreatureDef* definition) {
  // Remembered now because BindHead overwrites def, and a private definition must still be freed.
  CCreatureDef* previous = def;
  if (!BindHead(this, objectId, definition)) return 0;
  // Another definition in place of a private one: the private one goes, or the creature would
  // claim to own a shared definition.
  if ((stateFlags & kStatePrivateDef) && previous != definition) {
    delete previous;
    stateFlags &= uint8_t(~kStatePrivateDef);
  }
  // A value of 0 means not yet set, so a creature with 5 hit points keeps them when bound again.
  if (hp == 0) hp = definition->maxHP;
  if (aiState == 0) aiState = definition->behavior;
  if (definition->combatFlags & kCombatDefender) creatureFlags |= kCreatureDefender;
  // A negative anchor is unset and takes the creature's present position.
  if (anchorX < 0) anchorX = x;
  if (anchorY < 0) anchorY = y;
  if (definition->defFlags & kDefTempRepDef) stateFlags |= kStateTempRepDef;
  if (definition->defFlags & kDefTempDef) stateFlags |= kStateTempDef;
  return 1;
}

const char* CCreatureObj::NPCName() const { return npc ? npc->name.Get() : nullptr; }

const char* CCreatureObj::GetName() const {
  const char* npcName = NPCName();
  // A hidden name is withheld only until the creature has been met; until then the definition's
  // name is shown.
  const bool hidden = npcName && (npc->talkFlags & kTalkHideName) && !(stateFlags & kStateMet);
  if (npcName && !hidden) return npcName;
  return def ? def->name.Get() : nullptr;
}

const char* CCreatureObj::GetTrueName() const {
  if (const char* npcName = NPCName()) return npcName;
  return def ? def->name.Get() : nullptr;
}

int CopyCreatureObj(const CCreatureObj* source, CCreatureObj* target) {
  if (!source || !target || source == target) return 0;
  // Freed before the assignment below overwrites the only pointer to it.
  if (target->stateFlags & kStatePrivateDef) delete target->def;
  *target = *source;
  // After the assignment both creatures point to one definition. That is right for a shared one,
  // but a private one would be deleted twice, so it is duplicated.
  if (!(source->stateFlags & kStatePrivateDef) || !source->def) return 1;
  auto* copy = new (std::nothrow) CCreatureDef;
  if (!copy || !CopyCreatureDef(source->def, copy)) {
    delete copy;
    // The pointer and the flag are cleared together, or the target's destructor would delete the
    // source's definition. The other copied fields stay despite the 0.
    target->def = nullptr;
    target->stateFlags &= uint8_t(~kStatePrivateDef);
    return 0;
  }
  target->def = copy;
  return 1;
}

int CLocationObj::Bind(uint16_t objectId, CLocationDef* definition) {
  return BindHead(this, objectId, definition);
}

const char* CLocationObj::GetName() const { return NameOr(name, def); }

int CVehicleObj::Bind(uint16_t objectId, CVehicleDef* definition) {
  if (!BindHead(this, objectId, definition)) return 0;
  if (hp == 0) hp = definition->maxHP;
  return 1;
}

const char* CVehicleObj::GetName() const { return NameOr(name, def); }

int CItemObj::Bind(uint16_t objectId, CItemDef* definition) {
  if (!BindHead(this, objectId, definition)) return 0;
  // Charges of 0 become full, while a partly used stack at 3 of 10 stays at 3.
  if (charges == 0) charges = definition->maxCharges;
  return 1;
}
