// Readying and wearing: the combat values of the active character's figure made from its own
// base values and the weapon, shield, ammunition and armour it has equipped.
#include "data/items/Inventory.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

// The figure's definition holds the totals that combat uses.
CCreatureDef* Figure(CGame& game) {
  CPCRecord* pc = game.activeChar.get();
  return pc && pc->creature ? pc->creature->def : nullptr;
}

// The definition of an equipped item; its loss is reported for the operation.
const CItemDef* EquippedDef(const CGame& game, const char* operation, uint16_t id) {
  const CItemDef* def = AtPosition(game.itemDefs.get(), id);
  if (!def) PrintLine("ERROR (%s): Could not get definition object (%d)", operation, id);
  return def;
}

bool Fits(const CItemDef* ammo, const CItemDef& weapon) {
  return ammo && ammo->ammoType == weapon.ammoType;
}

// The unarmed values come back.
void UnreadyWeapon(CPCRecord& pc, CCreatureDef& figure) {
  pc.weapon = 0;
  figure.ab = pc.bcStats[kStatAB];
  figure.damageDiceCount = pc.bcStats[kStatDiceCount];
  figure.damageDiceSides = pc.bcStats[kStatDiceSides];
  figure.damageBonus = pc.bcStats[kStatDDB];
  figure.range = 0;
  figure.rangeFX = 0;
  figure.attackDelay = 0;
  figure.attackEffect = 0;
  pc.ammoReq[0] = 0;
}

void ApplyWeapon(CPCRecord& pc, CCreatureDef& figure, const CItemDef& weapon,
                 const CItemDef* ammo) {
  pc.weapon = weapon.id;
  figure.ab = int16_t(weapon.attackBonus + pc.bcStats[kStatAB]);
  figure.damageDiceCount = weapon.damageDiceCount;
  figure.damageDiceSides = weapon.damageDiceSides;
  figure.damageBonus =
      int16_t(pc.bcStats[kStatDDB] * weapon.damageMultiplier / 100 + weapon.damageBonus);
  figure.range = weapon.range;
  figure.rangeFX = weapon.rangeFX;
  figure.attackDelay = weapon.attackDelay;
  figure.attackEffect = weapon.effect;
  pc.ammoReq[0] = weapon.ammoType;
  if (!ammo) return;
  figure.ab = int16_t(figure.ab + ammo->attackBonus);
  figure.damageBonus = int16_t(figure.damageBonus + ammo->damageBonus);
  figure.range = int16_t(figure.range + ammo->range);
  if (ammo->rangeFX) figure.rangeFX = ammo->rangeFX;
  if (ammo->effect) figure.attackEffect = ammo->effect;
}

// What one call of DoReady changes, worked out before anything is changed.
struct ReadyPlan {
  bool unreadyWeapon = false;
  bool removeShield = false;
  bool removeAmmo = false;
  const CItemDef* weapon = nullptr;  // applied, with the ammunition when it fits
  const CItemDef* shield = nullptr;
  const CItemDef* ammo = nullptr;  // the ammunition the weapon is applied with
  const CItemDef* newAmmo = nullptr;
};

}  // namespace

int CGame::DoReady(const CItemDef* def, int kind) {
  CPCRecord* pc = activeChar.get();
  CCreatureDef* figure = Figure(*this);
  if (kind != kCategoryWeapons && kind != kItemTypeShield && kind != kItemTypeAmmo) {
    PrintLine("ERROR (DoReady): Invalid type (%d)", kind);
    return 0;
  }
  if (!pc || !figure) return 0;
  ReadyPlan plan;
  // The weapon in hand matters to a new shield and to ammunition.
  const CItemDef* readied = nullptr;
  if (((kind == kItemTypeShield && def) || kind == kItemTypeAmmo) && pc->weapon) {
    readied = EquippedDef(*this, "Ready", pc->weapon);
    if (!readied) return 0;
  }
  if (kind == kCategoryWeapons) {
    if (def) {
      plan.weapon = def;
      plan.removeShield = (def->itemFlags & kItemTwoHanded) && pc->shield;
      if (pc->ammo) {
        plan.ammo = EquippedDef(*this, "Ready", pc->ammo);
        if (!plan.ammo) return 0;
      }
    } else {
      plan.unreadyWeapon = pc->weapon != 0;
    }
  } else if (kind == kItemTypeShield) {
    plan.unreadyWeapon = readied && (readied->itemFlags & kItemTwoHanded);
    plan.removeShield = pc->shield != 0;
    plan.shield = def;
  } else if (def) {
    plan.newAmmo = def;
    // Ammunition that does not fit leaves the weapon as it is.
    if (readied && Fits(def, *readied)) {
      plan.weapon = readied;
      plan.ammo = def;
    }
  } else if (pc->ammo) {
    plan.removeAmmo = true;
    if (readied && pc->ammoReq[1] == readied->ammoType) plan.weapon = readied;
  }

  if (plan.unreadyWeapon) UnreadyWeapon(*pc, *figure);
  if (plan.removeShield) {
    const CItemDef* shield = EquippedDef(*this, "Ready", pc->shield);
    if (!shield) return 0;
    pc->shield = 0;
    figure->ac = int16_t(figure->ac - shield->armorBonus);
  }
  if (plan.removeAmmo) {
    pc->ammo = 0;
    pc->ammoReq[1] = 0;
  }
  if (plan.weapon)
    ApplyWeapon(*pc, *figure, *plan.weapon, Fits(plan.ammo, *plan.weapon) ? plan.ammo : nullptr);
  if (plan.shield) {
    pc->shield = plan.shield->id;
    figure->ac = int16_t(figure->ac + plan.shield->armorBonus);
  }
  if (plan.newAmmo) {
    pc->ammo = plan.newAmmo->id;
    pc->ammoReq[1] = plan.newAmmo->ammoType;
  }
  return 1;
}

int CGame::DoWear(const CItemDef* def) {
  CPCRecord* pc = activeChar.get();
  CCreatureDef* figure = Figure(*this);
  if (!pc || !figure) return 0;
  // Nothing worn yet: no old armour to take off.
  if (pc->armour) {
    const CItemDef* old = EquippedDef(*this, "DoWear", pc->armour);
    if (!old) return 0;
    figure->ac = int16_t(figure->ac - old->armorBonus);
  }
  pc->armour = def ? def->id : 0;
  if (def) figure->ac = int16_t(figure->ac + def->armorBonus);
  return 1;
}
