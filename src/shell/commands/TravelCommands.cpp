/*
 * Acts on the location under the party: an entrance is used, a sign is printed, and climbing
 * either way is handed to one shared rule. The jump touches no location and only ends the turn.
 */
#include "shell/commands/TravelCommands.h"

#include "framework/Print.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"

int EnterCommand(CGame& game) {
  if (!StartCommand(game, "ENTER")) return 1;
  CLocationObj* location = game.GetLocationAt(game.pcX, game.pcY, true);
  if (!location) return RefuseCommand(game, " WHAT?");
  if (!game.CheckVehicleUseLocation(location)) return Reprompt(game);
  const CLocationDef* def = location->def;
  // A location without a definition gets kind 0 and is entered like a normal one, with an empty
  // name.
  const uint16_t kind = def ? def->kind : 0;
  if (kind == 0 || kind == kLocationKindNormal) {
    const char* name = def ? def->name.Get() : nullptr;
    PrintLine("-%s", name ? name : "");
    if (!game.UseLocation(location)) return 0;
    game.lastMoveKind = 7;
    return EndCommand(game, false);
  }
  if (kind == kLocationKindSign) {
    PrintLine("-The sign reads:");
    // As the location holds it, its own line ends kept.
    PrintMultiLine(location->message.Get());
    PrintNewLine();
    return EndCommand(game, false);
  }
  return RefuseCommand(game, " WHAT?");
}

int KlimbCommand(CGame& game) { return game.KlimbDescend(0); }

int DescendCommand(CGame& game) { return game.KlimbDescend(1); }

int JumpCommand(CGame& game) {
  if (!StartCommandLine(game, "JUMP...WHEE...")) return 1;
  return EndCommand(game, false);
}
