/*
 * Turns a direction into a cell beside the party and hands it to LOOK or DoUnlock. The overhead
 * commands ask for a compass direction, while the first-person ones work from the facing. Each
 * returns 1 at once when its StartCommand or StartCommandLine call refuses.
 */
#include "shell/commands/InteractionCommands.h"

#include <cstdint>

#include "framework/Print.h"
#include "framework/Prompts.h"
#include "platform/KeyCodes.h"
#include "shell/commands/CommandFrame.h"
#include "world/Directions.h"
#include "world/Game.h"
#include "world/maps/Look.h"

namespace {

int LookAt(CGame& game, int dx, int dy) {
  PrintNoNewLine(" -- ");
  return LOOK(game, game.pcX + dx, game.pcY + dy);
}

}  // namespace

int LookCommand(CGame& game) {
  if (!StartCommand(game, "LOOK -- ")) return 1;
  int dx = 0, dy = 0;
  // The last argument lets the party's own square, offset 0, 0, be chosen.
  if (!AskDirection(game, &dx, &dy, true)) return 1;
  return LookAt(game, dx, dy);
}

int LookAheadCommand(CGame& game) {
  if (!StartCommand(game, "LOOK -- ")) return 1;
  int dx = 0, dy = 0;
  uint8_t cancelled = 0;
  // Looking behind is no choice here: the key counts as none.
  const int key = GetKey();
  // Turns the key into a map offset according to the facing; a key that gives none sets cancelled.
  KeyToRelativeDir(dx, dy, cancelled, key == vk::Down ? 0 : key, game.facing);
  if (cancelled) return Reprompt(game);
  return LookAt(game, dx, dy);
}

int UnlockCommand(CGame& game) {
  if (!StartCommand(game, "UNLOCK DIRECTION-")) return 1;
  int dx = 0, dy = 0;
  if (!AskDirection(game, &dx, &dy, false)) return 1;
  PrintNewLine();
  // The cell is not wrapped: beyond an edge that does not wrap there is nothing to unlock.
  return game.DoUnlock(game.pcX + dx, game.pcY + dy);
}

int UnlockAheadCommand(CGame& game) {
  if (!StartCommandLine(game, "UNLOCK")) return 1;
  int dx = 0, dy = 0;
  // Distance 1 along the facing, so no question is asked.
  game.GetFacingOffset(&dx, &dy, 1);
  return game.DoUnlock(game.pcX + dx, game.pcY + dy);
}

int StealCommand(CGame& game) {
  if (!StartCommandLine(game, "STEAL [NYI]")) return 1;
  return Reprompt(game);
}
