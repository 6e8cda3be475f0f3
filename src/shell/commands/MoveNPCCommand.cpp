/*
 * Asks a creature next to the party to move one cell. MoveNPCCommand finds it, then tests in order
 * whether it is willing, able and still within reach of its anchor, and only then calls NPCMove.
 * When the cell asked for is the party's own, StepAside has to move the party off it first.
 * Refusals by the creature end the command like a move does, while an unanswered direction leaves
 * early.
 */
#include "shell/commands/MoveNPCCommand.h"

#include <cstdint>
#include <cstdlib>

#include "framework/Print.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"
#include "world/creatures/CreatureMoves.h"

namespace {

constexpr uint16_t kBlockedSound = 3;

// Peaceful, or an ally with no enemy in reach.
bool Willing(CGame& game, CCreatureObj& creature) {
  if (game.IsPeaceful(creature)) return true;
  uint8_t isCharacter = 0;
  // FindEnemy wants a place for isCharacter, but only whether it finds an enemy counts here.
  return (creature.attackTargets & kAttacksPCEnemies) && !game.FindEnemy(&creature, &isCharacter);
}

// Why the willing creature cannot go; null when it can.
const char* Inability(const CCreatureObj& creature) {
  if (creature.aiState == aistate::STATIC) return "Target declines to move";
  if (creature.delay) return "Target is unable to move (delayed)";
  if (creature.legsParalysed || creature.asleep) return "Target is unable to move";
  return nullptr;
}

bool BeyondAnchor(const CCreatureObj& creature, int x, int y) {
  // A distance of 0, or no npc record, means no limit. Otherwise the limit is a square: with the
  // anchor at (10, 10) and distance 3, (13, 7) is allowed and (14, 10) is not.
  const int distance = creature.npc ? creature.npc->anchorDistance : 0;
  return distance &&
         (std::abs(x - creature.anchorX) > distance || std::abs(y - creature.anchorY) > distance);
}

// The party steps aside for the creature; 2 when it did, 1 when the command ended there (the
// turn taken or the prompt printed), 0 on failure.
int StepAside(CGame& game) {
  const CCreatureObj* figure = game.activeChar ? game.activeChar->creature : nullptr;
  if (figure && figure->legsParalysed) {
    PrintNewLine();
    PrintLine("You are in the way and cannot move!");
    return EndCommand(game, false);
  }
  PrintNewLine();
  PrintNoNewLine("You move where? ");
  int dx = 0, dy = 0;
  if (!AskDirection(game, &dx, &dy, false)) return 1;
  int x = game.pcX + dx, y = game.pcY + dy;
  if (game.WrapPos(&x, &y, nullptr)) {
    PrintNewLine();
    PrintLine("NOT HERE!");
    return EndCommand(game, false);
  }
  const int moved = game.MovePC(dx, dy);
  PrintNewLine();
  if (moved == 0) return 0;
  if (moved == 3) {
    PrintLine("BLOCKED!");
    game.PlaySound(kBlockedSound, 0);
  }
  if (moved != 2) return EndCommand(game, false);
  game.PlaySound(uint16_t(game.stepSound), 0);
  // Making way costs the party one more turn.
  ++game.delayTurns;
  return 2;
}

}  // namespace

int MoveNPCCommand(CGame& game) {
  if (!StartCommand(game, "MOVE NPC -- ")) return 1;
  int dx = 0, dy = 0;
  if (!AskDirection(game, &dx, &dy, false)) return 1;
  CCreatureObj* creature = game.GetCreatureAt(game.pcX + dx, game.pcY + dy, true);
  if (!creature) {
    PrintLine(" -- NONE!");
    return EndCommand(game, false);
  }
  PrintLine(" -- %s", creature->GetName() ? creature->GetName() : "");
  if (!Willing(game, *creature)) {
    PrintLine("No response");
    return EndCommand(game, false);
  }
  if (const char* inability = Inability(*creature)) {
    PrintLine("%s", inability);
    return EndCommand(game, false);
  }
  PrintNoNewLine("WHERE -- ");
  if (!AskDirection(game, &dx, &dy, false)) return 1;
  int x = creature->x + dx, y = creature->y + dy;
  // Tested before WrapPos on purpose: from column 0 a step west is -1, 2 away from an anchor at
  // column 1, but wrapped on a map 64 wide it would seem 62 away.
  if (BeyondAnchor(*creature, x, y)) {
    PrintNewLine();
    PrintLine("Target declines to move to this position");
    return EndCommand(game, false);
  }
  game.WrapPos(&x, &y, nullptr);
  // Compared after wrapping, so the party is also recognised across the map's edge. It must be
  // settled before StepAside changes pcX and pcY; x and y then name the cell the party has left.
  const bool swap = x == game.pcX && y == game.pcY;
  if (swap) {
    const int aside = StepAside(game);
    if (aside != 2) return aside;
  }
  if (NPCMove(game, creature, x, y)) {
    if (!swap) PrintNewLine();
    // Inability refuses any creature with a delay, so this one cannot be sent on again until its
    // delay is back to 0.
    ++creature->delay;
  } else {
    // In a swap the party has already stepped aside and is not put back. Its line was ended there
    // too, hence the different wording.
    PrintLine(swap ? "TARGET -- BLOCKED!" : " -- BLOCKED!");
    game.PlaySound(kBlockedSound, 0);
  }
  return EndCommand(game, false);
}
