/*
 * Both attack keys set the sounds, run one attack routine of the game and read its result the same
 * way: 0 and 1 go straight back to the caller, and another value means the attack used the turn,
 * which EndCommand then ends.
 */
#include "shell/commands/AttackCommands.h"

#include <cstdint>

#include "data/maps/MapGameData.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"

namespace {

// The character's miss and hit.
constexpr int16_t kMissSound = 4, kHitSound = 5;

void SetAttackSounds(CGame& game) {
  game.missSound = kMissSound;
  game.hitSound = kHitSound;
}

const CCreatureDef* FigureDef(const CGame& game) {
  const CCreatureObj* figure = game.activeChar ? game.activeChar->creature : nullptr;
  return figure ? figure->def : nullptr;
}

}  // namespace

int AttackCommand(CGame& game) {
  if (!StartCommand(game, game.VERBOSITY >= 4 ? "ATTACK -- " : "ATTACK--")) return 1;
  SetAttackSounds(game);
  const CCreatureDef* def = FigureDef(game);
  // Shooting needs both the map's RANGEDATTACK and a range above 1; with range 1 the command asks
  // for a direction instead.
  const bool ranged = game.curMapData && game.curMapData->RANGEDATTACK && def && def->range > 1;
  const int result = ranged ? game.RangedAttack(nullptr) : game.AttackDirection();
  if (result == 0 || result == 1) return result;
  // Set before EndCommand, so the delay is already in place when the turn ends. A definition with
  // no delay leaves delayTurns untouched.
  if (def && def->attackDelay) game.delayTurns = def->attackDelay;
  return EndCommand(game, false);
}

int AttackAheadCommand(CGame& game) {
  if (!StartCommand(game, "ATTACK")) return 1;
  int dx = 0, dy = 0;
  game.GetFacingOffset(&dx, &dy, 1);
  SetAttackSounds(game);
  const int result = game.AttackAt(game.pcX + dx, game.pcY + dy, 0);
  if (result == 0 || result == 1) return result;
  return EndCommand(game, false);
}
