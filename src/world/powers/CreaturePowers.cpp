// A creature that sets out to attack may use its power instead: the effects-table power of its
// EPOWER, else its own.
#include <algorithm>

#include "data/defs/PowerDef.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

const char* DefName(const CCreatureObj& creature) {
  const char* name = creature.def ? creature.def->name.Get() : nullptr;
  return name ? name : "";
}

bool OnlyAgainstACharacter(uint16_t kind) {
  return kind == powerkind::THEFT || kind == powerkind::DARKNESS || kind == powerkind::PENALTY;
}

}  // namespace

int CGame::NPCUsePower(CCreatureObj* creature, CCreatureObj* target, uint8_t isCharacter,
                       int targetX, int targetY, int adx, int ady) {
  const CCreatureDef& def = *creature->def;
  CPowerDef* power = def.specialEffect ? GetEffectPower(def.specialEffect) : def.power.get();
  if (!power || zoomAttack) return 3;
  // A circle is judged by the power it spreads.
  const CPowerDef* checked =
      power->powerType == powerkind::CIRCLE ? GetEffectPower(power->param1) : power;
  if (!checked || !checked->RollChance()) return 3;
  if (checked->powerType == powerkind::HEALSELF && creature->hp >= def.maxHP) return 3;
  if (OnlyAgainstACharacter(checked->powerType) && !isCharacter) return 3;
  if (checked->range && std::max(adx, ady) + std::min(adx, ady) / 2 > checked->range) return 3;
  if (checked->checkLOS) {
    uint8_t sight = 0;
    CheckLineOfSight(&sight, creature->x, creature->y, targetX, targetY);
    if (sight == 2) return 3;
  }
  PrintLine("%s uses a power!", DefName(*creature));
  if (checked->rangeFX)
    ShowMissilePath(creature->x, creature->y, targetX, targetY, checked->rangeFX);
  const uint16_t slot = creature->id, targetSlot = target->id;
  // A power may play turns and scripts of its own that take either of them off the map.
  auto gone = [&] { return AtPosition(creatures.get(), slot) != creature; };
  if (isCharacter || checked->powerType == powerkind::HEALSELF) {
    DoPower(power, creature, target, nullptr);
    if (gone()) return inPlay ? 2 : 1;
  } else {
    DoPowerNPC(power, target, creature, nullptr);
    if (gone()) return inPlay ? 2 : 1;
    if (AtPosition(creatures.get(), targetSlot) == target) {
      if (target->aiState == aistate::HOSTILE && (creature->attackTargets & kAttacksPCEnemies))
        AngerGroup(target->groupId, 1);
      SetNPCAttacking(target);
      const int kill = CheckKillOrRetreat(target, creature);
      if (kill != 2) return kill;
    }
  }
  return inPlay ? 2 : 1;
}
