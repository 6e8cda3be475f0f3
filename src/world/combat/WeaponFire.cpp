// A vehicle's weapon lends its values to the character for one attack.
#include "data/characters/PCRecord.h"
#include "world/Game.h"

namespace {

// The figure's attack values, which one attack borrows.
struct AttackValues {
  int16_t ab, diceCount, diceSides, damageBonus, range;
  uint16_t rangeFX;
  uint8_t delay;
  uint16_t effect;
};

AttackValues TakeAttackValues(const CCreatureDef& figure) {
  return {figure.ab,    figure.damageDiceCount, figure.damageDiceSides, figure.damageBonus,
          figure.range, figure.rangeFX,         figure.attackDelay,     figure.attackEffect};
}

void PutAttackValues(CCreatureDef& figure, const AttackValues& values) {
  figure.ab = values.ab;
  figure.damageDiceCount = values.diceCount;
  figure.damageDiceSides = values.diceSides;
  figure.damageBonus = values.damageBonus;
  figure.range = values.range;
  figure.rangeFX = values.rangeFX;
  figure.attackDelay = values.delay;
  figure.attackEffect = values.effect;
}

// What one attack borrows of the character and the game, put back however the attack ends.
class BorrowedAttack {
 public:
  BorrowedAttack(CGame& game, CPCRecord& pc)
      : game_(game),
        pc_(pc),
        values_(TakeAttackValues(*pc.creature->def)),
        ammoReq_(pc.ammoReq[0]),
        zoomAttack_(game.zoomAttack),
        vehicleFire_(game.vehicleFire) {}
  ~BorrowedAttack() {
    if (pc_.creature && pc_.creature->def) PutAttackValues(*pc_.creature->def, values_);
    pc_.ammoReq[0] = ammoReq_;
    game_.zoomAttack = zoomAttack_;
    game_.vehicleFire = vehicleFire_;
  }
  BorrowedAttack(const BorrowedAttack&) = delete;
  BorrowedAttack& operator=(const BorrowedAttack&) = delete;

 private:
  CGame& game_;
  CPCRecord& pc_;
  const AttackValues values_;
  const uint8_t ammoReq_;
  const uint8_t zoomAttack_;
  const uint8_t vehicleFire_;
};

// Unlike a weapon readied in hand, the dice add to the character's own.
void LendWeapon(CCreatureDef& figure, const CPCRecord& pc, const CItemDef& weapon,
                const CItemDef* ammo) {
  figure.ab = int16_t(pc.bcStats[kStatAB] + weapon.attackBonus);
  figure.damageDiceCount = int16_t(weapon.damageDiceCount + pc.bcStats[kStatDiceCount]);
  figure.damageDiceSides = int16_t(weapon.damageDiceSides + pc.bcStats[kStatDiceSides]);
  figure.damageBonus =
      int16_t(pc.bcStats[kStatDDB] * weapon.damageMultiplier / 100 + weapon.damageBonus);
  figure.range = weapon.range;
  figure.rangeFX = weapon.rangeFX;
  figure.attackDelay = weapon.attackDelay;
  figure.attackEffect = weapon.effect;
  if (!ammo) return;
  figure.ab = int16_t(figure.ab + ammo->attackBonus);
  figure.damageBonus = int16_t(figure.damageBonus + ammo->damageBonus);
  figure.range = int16_t(figure.range + ammo->range);
  if (ammo->rangeFX) figure.rangeFX = ammo->rangeFX;
  if (ammo->effect) figure.attackEffect = ammo->effect;
}

}  // namespace

int CGame::AttackWithWeapon(const CItemDef& weapon, const CItemDef* ammo, const char* label) {
  CPCRecord* pc = activeChar.get();
  if (!pc || !pc->creature || !pc->creature->def) return 0;
  const BorrowedAttack borrowed(*this, *pc);
  LendWeapon(*pc->creature->def, *pc, weapon, ammo);
  // The hand's ammunition plays no part.
  pc->ammoReq[0] = 0;
  // The shot is resolved here, not by a zoom battle.
  vehicleFire = zoomAttack;
  zoomAttack = 0;
  return weapon.range < 2 ? AttackDirection() : RangedAttack(label);
}
