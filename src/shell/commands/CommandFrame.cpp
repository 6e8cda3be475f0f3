/*
 * Shared start, question and end steps for player commands. A command opens with StartCommand or
 * StartCommandLine and must stop if that gives false. The Ask helpers print the prompt themselves
 * on a cancelled answer, so their caller returns without prompting again. What remains ends
 * through RefuseCommand, which spends no turn, or EndCommand, which normally does.
 */
#include "shell/commands/CommandFrame.h"

#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "world/Directions.h"
#include "world/Game.h"
#include "world/game/NameTables.h"

bool StartCommand(const CGame& game, const char* word) {
  if (!game.inPlay) return false;
  PrintNoNewLine("%s", word);
  return true;
}

bool StartCommandLine(const CGame& game, const char* word) {
  if (!game.inPlay) return false;
  PrintLine("%s", word);
  return true;
}

bool AskDirection(CGame& game, int* dx, int* dy, bool allowHere) {
  uint8_t cancelled = 0;
  GetDirectionInput(*dx, *dy, cancelled, allowHere);
  if (!cancelled) return true;
  Reprompt(game);
  return false;
}

bool AskRelativeDirection(CGame& game, int* dx, int* dy) {
  uint8_t cancelled = 0;
  // The key is turned into a map offset through the current facing, so callers can add dx and dy
  // to the party's position as with AskDirection.
  KeyToRelativeDir(*dx, *dy, cancelled, GetKey(), game.facing);
  if (!cancelled) return true;
  Reprompt(game);
  return false;
}

bool AskInvItem(CGame& game, int style, int category, const char* firstLine, int* number,
                CItemObj** entry) {
  // The list scrolls freely; the answer starts a new page count.
  if (game.mainText) game.mainText->SetAutoPause(0);
  if (firstLine) PrintLine("%s", firstLine);
  game.ListInvItems(style, category);
  game.RestoreAutoPause();
  // On a cancelled answer entry is not written, so the caller may read it only after true.
  if (!AskNumber(game, number)) return false;
  *entry = *number > 0 ? game.GetListedInvItem(category, *number) : nullptr;
  return true;
}

bool AskNumber(CGame& game, int* value) {
  if (GetInt(value)) return true;
  Reprompt(game);
  return false;
}

int RefuseCommand(CGame& game, const char* message) {
  if (message)
    PrintLine("%s", message);
  else
    PrintNewLine();
  return Reprompt(game);
}

int EndCommand(CGame& game, bool freeOnZoomMap) {
  // The turn is skipped only when both hold: the command is free on zoom maps and zoomAttack is
  // set. With either one missing, the player's turn ends as usual.
  if (!freeOnZoomMap || !game.zoomAttack) return game.EndPlayerTurn();
  // No turn runs on this path, so a pending redraw is done here before the prompt; if it fails,
  // the result is 0 and no prompt is printed.
  if (game.redrawPending && !game.RedrawAll()) return 0;
  return Reprompt(game);
}

int Reprompt(CGame& game) { return game.PromptCommand(); }

int IllegalCommand(CGame& game) {
  if (!StartCommandLine(game, "-ILLEGAL COMMAND!")) return 1;
  return Reprompt(game);
}

void SetVerbosity(CGame& game, uint8_t level) { game.VERBOSITY = level; }

uint8_t GetVerbosity(const CGame& game) { return game.VERBOSITY; }

int ToggleSound(CGame& game) {
  game.soundOn = !game.soundOn;
  PrintLine(game.soundOn ? "Sound on" : "Sound off");
  return 1;
}

int ToggleTextPause(CGame& game) {
  // Flipped first, so the branch below acts on the new state: from on to off, auto-pause is set to
  // 0 at once.
  game.TEXTPAUSE = !game.TEXTPAUSE;
  if (game.TEXTPAUSE) {
    game.RestoreAutoPause();
    PrintLine("Text pause on");
  } else {
    if (game.mainText) game.mainText->SetAutoPause(0);
    PrintLine("Text pause off");
  }
  return 1;
}

int ToggleRedrawDebug(CGame& game) {
  game.redrawDebug = !game.redrawDebug;
  PrintLine(game.redrawDebug ? "Redraw debug on" : "Redraw debug off");
  return 1;
}

void PrintPositionLine(const CGame& game) {
  PrintLine("DBG: Position: %d %d, Facing: %s", game.pcX, game.pcY, GetDirectionName(game.facing));
}
