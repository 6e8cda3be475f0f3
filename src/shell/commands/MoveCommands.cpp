/*
 * Turns the movement keys into changes of the party's position, facing and display. MoveCommand
 * and TurnCommand hand over to the free versions in cheat mode; otherwise they refuse when the
 * legs are paralysed, act, and then end the command or bring back the prompt. AdvanceCommand turns
 * the facing into a map step and joins MoveCommand. The view map functions shift a separate
 * display and leave the party where it is.
 */
#include "shell/commands/MoveCommands.h"

#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "display/TileMap.h"
#include "framework/Print.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"
#include "world/game/NameTables.h"

namespace {

bool LegsParalysed(const CGame& game) {
  const CCreatureObj* figure = game.activeChar ? game.activeChar->creature : nullptr;
  return figure && figure->legsParalysed;
}

int CantMove(CGame& game) {
  if (game.VERBOSITY >= 2) PrintLine("Can't move (legs paralyzed)");
  game.PlaySound(bsound::BLOCKED, 0);
  return Reprompt(game);
}

// Made for single steps: on a map 64 wide, -1 becomes 63 and 64 becomes 0. It is no modulo, as -3
// would also give 63.
int Wrapped(int value, int size) {
  if (value < 0) return size - 1;
  if (value >= size) return 0;
  return value;
}

// The facing turned by delta and the first-person view set to it; 0 when the view cannot be.
int Turn(CGame& game, int delta) {
  // The 4 keeps the sum from going negative: facing 0 turned by -1 gives 3, where -1 % 4 would be
  // -1 and end up as 255.
  game.facing = uint8_t((game.facing + delta + 4) % 4);
  if (game.fpDisplay && game.fpDisplay->SetPosition(game.pcX, game.pcY, game.facing)) return 1;
  PrintLine("ERROR: Display move failed");
  return 0;
}

}  // namespace

int MoveCommand(CGame& game, int dx, int dy, const char* word) {
  if (game.cheatMode) return CheatFreeMove(game, dx, dy, word);
  if (!StartCommand(game, word)) return 1;
  if (LegsParalysed(game)) {
    PrintNewLine();
    return CantMove(game);
  }
  // Result 0 is a failure, 1 means there is nothing left to do here, and 3 is a blocked step; a
  // step that was made falls out of the switch.
  switch (game.MovePC(dx, dy)) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 3:
      PrintLine(game.displayMode == kDisplayFirstPerson ? "--BLOCKED!" : "--INVALID MOVE!");
      game.PlaySound(bsound::BLOCKED, 0);
      return Reprompt(game);
  }
  PrintNewLine();
  game.PlaySound(uint16_t(game.stepSound), 0);
  return EndCommand(game, false);
}

int CheatFreeMove(CGame& game, int dx, int dy, const char* word) {
  PrintLine("%s", word);
  const int x = Wrapped(game.pcX + dx, game.mapWidth), y = Wrapped(game.pcY + dy, game.mapHeight);
  // With the screen locked the view stands still and the party's cell moves inside it; otherwise
  // the display follows the party. lockViewW and lockViewH are the last column and row, hence the
  // test with > and not >=.
  if (game.screenLocking) {
    const int column = game.lockViewX + dx, row = game.lockViewY + dy;
    if (column < 0 || row < 0 || column > game.lockViewW || row > game.lockViewH) {
      PrintLine("Blocked");
      PrintPositionLine(game);
      return 1;
    }
    game.lockViewX = int8_t(column);
    game.lockViewY = int8_t(row);
  } else if (!game.MoveDisplay(x, y)) {
    PrintLine("ERROR: Display move failed");
    return 0;
  }
  // Stored only after the view has accepted the step, so a blocked or failed move leaves the party
  // where it was.
  game.pcX = x;
  game.pcY = y;
  // The character's figure keeps coordinates of its own, which must match the party's.
  if (CCreatureObj* figure = game.activeChar ? game.activeChar->creature : nullptr) {
    figure->x = int16_t(x);
    figure->y = int16_t(y);
  }
  PrintPositionLine(game);
  return game.RedrawAll();
}

int TurnCommand(CGame& game, int delta, const char* word) {
  if (game.cheatMode) return CheatFreeTurn(game, delta, word);
  if (!StartCommandLine(game, word)) return 1;
  if (LegsParalysed(game)) return CantMove(game);
  if (!Turn(game, delta)) return 0;
  // A turn that takes game time only flags the redraw and ends the command. A free one skips
  // EndCommand, so it draws at once and prompts.
  if (!game.FPTURNINGFREE) {
    game.redrawPending = 1;
    return EndCommand(game, false);
  }
  return game.RedrawAll() ? Reprompt(game) : 0;
}

int CheatFreeTurn(CGame& game, int delta, const char* word) {
  PrintLine("%s", word);
  if (!Turn(game, delta)) return 0;
  PrintPositionLine(game);
  return game.RedrawAll();
}

int AdvanceCommand(CGame& game, int delta, const char* word) {
  int dx = 0, dy = 0;
  game.GetFacingOffset(&dx, &dy, delta);
  return MoveCommand(game, dx, dy, word);
}

int PassTurn(CGame& game) {
  if (!StartCommandLine(game, "PASS")) return 1;
  game.lastMoveKind = 0;
  if (game.cheatMode) PrintPositionLine(game);
  return EndCommand(game, false);
}

int ScrollViewMap(CGame& game, int dx, int dy) {
  if (!game.viewMapDisplay) return 0;
  game.viewMapDisplay->Scroll(dx, dy);
  return game.RedrawViewMap();
}

int CenterViewMap(CGame& game, float fx, float fy) {
  if (!game.viewMapDisplay) return 0;
  game.viewMapDisplay->SetPositionFrac(fx, fy);
  return game.RedrawViewMap();
}
