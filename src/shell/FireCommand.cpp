/*
 * Fires the weapon of the vehicle the active character is in. A missing vehicle or weapon is
 * refused with a message, but a weapon number without an item definition returns 0.
 */
#include "shell/FireCommand.h"

#include "data/PCRecord.h"
#include "framework/Print.h"
#include "shell/CommandFrame.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

// A weapon that names none of its own.
constexpr int16_t kMissSound = 4, kHitSound = 5;

}  // namespace

int FireCommand(CGame& game) {
  if (!StartCommand(game, "FIRE ")) return 1;
  const CVehicleObj* vehicle = game.activeChar ? game.activeChar->vehicle.get() : nullptr;
  if (!vehicle || !vehicle->def || !vehicle->def->weapon) return RefuseCommand(game, "WHAT?");
  const CItemDef* weapon = AtPosition(game.itemDefs.get(), vehicle->def->weapon);
  if (!weapon) return 0;
  // Range 1 prints DIRECT-, range 2 TARGET-.
  PrintNoNewLine(weapon->range < 2 ? "DIRECT-" : "TARGET-");
  game.missSound = int16_t(weapon->sounds[0] ? weapon->sounds[0] : kMissSound);
  game.hitSound = int16_t(weapon->sounds[1] ? weapon->sounds[1] : kHitSound);
  const int result = game.AttackWithWeapon(*weapon, nullptr, "FIRE");
  // Results 0 and 1 leave at once, so neither the weapon's delay nor EndCommand applies to them.
  if (result == 0 || result == 1) return result;
  if (weapon->attackDelay) game.delayTurns = weapon->attackDelay;
  return EndCommand(game, false);
}
