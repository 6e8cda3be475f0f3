#include "shell/commands/FireCommand.h"

#include "data/characters/PCRecord.h"
#include "data/items/IContainer.h"
#include "framework/Print.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

// A weapon that names none of its own.
constexpr int16_t kMissSound = 4, kHitSound = 5;

// A refusal of the ammunition, on a line of its own.
bool RefuseAmmo(CGame& game, const char* message) {
  PrintNewLine();
  RefuseCommand(game, message);
  return false;
}

// The vehicle's readied ammunition, for a weapon that needs one (else null), when the cargo
// holds some; false when the command ended there, the prompt printed.
bool ChooseAmmo(CGame& game, const CVehicleObj& vehicle, const CItemDef& weapon,
                const CItemDef** ammo) {
  *ammo = nullptr;
  if (!weapon.ammoType) return true;
  const CItemDef* readied = AtPosition(game.itemDefs.get(), vehicle.ammo);
  if (!readied || readied->ammoType != weapon.ammoType)
    return RefuseAmmo(game, "Ammo not readied!");
  int position = 0;
  const CItemObj* held = vehicle.def->cargoCapacity && vehicle.cargo
                             ? vehicle.cargo->FindItem(&position, readied->id)
                             : nullptr;
  if (!held || held->count < 1) return RefuseAmmo(game, "Out of ammo!");
  *ammo = readied;
  return true;
}

// One unit of the shot's ammunition leaves the cargo.
int SpendAmmo(const CVehicleObj& vehicle, const CItemDef& ammo) {
  int position = 0;
  CItemObj* held = vehicle.cargo ? vehicle.cargo->FindItem(&position, ammo.id) : nullptr;
  return !held || vehicle.cargo->DecDelItemNC(held, position, vehicle.def->cargoCapacity);
}

}  // namespace

int FireCommand(CGame& game) {
  if (!StartCommand(game, "FIRE ")) return 1;
  const CVehicleObj* vehicle = game.activeChar ? game.activeChar->vehicle.get() : nullptr;
  if (!vehicle || !vehicle->def || !vehicle->def->weapon) return RefuseCommand(game, "WHAT?");
  const CItemDef* weapon = AtPosition(game.itemDefs.get(), vehicle->def->weapon);
  if (!weapon) return 0;
  const CItemDef* ammo = nullptr;
  if (!ChooseAmmo(game, *vehicle, *weapon, &ammo)) return 1;
  PrintNoNewLine(weapon->range < 2 ? "DIRECT-" : "TARGET-");
  game.missSound = int16_t(weapon->sounds[0] ? weapon->sounds[0] : kMissSound);
  game.hitSound = int16_t(weapon->sounds[1] ? weapon->sounds[1] : kHitSound);
  const int result = game.AttackWithWeapon(*weapon, ammo, "FIRE");
  if (result == 0 || result == 1) return result;
  if (ammo && !SpendAmmo(*vehicle, *ammo)) return 0;
  if (weapon->attackDelay) game.delayTurns = weapon->attackDelay;
  return EndCommand(game, false);
}
