#include "shell/consoles/ScriptConsole.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "script/CommandNames.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"

namespace {

// Blanks skipped, a double-quoted text one argument without its quotes (an unclosed one runs to
// the line end), any other word up to the next blank.
std::vector<std::string> SplitArgs(std::string_view rest) {
  std::vector<std::string> args;
  size_t i = 0;
  for (;;) {
    while (i < rest.size() && rest[i] == ' ') ++i;
    if (i == rest.size()) return args;
    if (rest[i] == '"') {
      const size_t close = std::min(rest.find('"', i + 1), rest.size());
      args.emplace_back(rest.substr(i + 1, close - i - 1));
      i = std::min(close + 1, rest.size());
    } else {
      const size_t end = std::min(rest.find(' ', i), rest.size());
      args.emplace_back(rest.substr(i, end - i));
      i = end;
    }
  }
}

// The typed command into the kept line; false, the line untouched, after the message of a name
// that is no command word.
bool ParseCommand(std::string_view text, CScriptLine& line) {
  const size_t end = std::min(text.find(' '), text.size());
  const std::string name(text.substr(0, end));
  if (name.empty()) {
    PrintLine("Invalid command");
    return false;
  }
  const uint16_t id = GetScriptCommandID(name.c_str());
  if (!id) {
    PrintLine("Invalid command %s", name.c_str());
    return false;
  }
  const std::vector<std::string> args = SplitArgs(text.substr(end));
  line.Clear();
  line.Init(int(args.size()));
  line.commandID = id;
  for (size_t i = 0; i < args.size(); ++i) {
    if (!line.SetArgCopy(int(i), args[i].c_str()))
      PrintLine("ERROR (console): Could not set arg %d (%s)", int(i), args[i].c_str());
  }
  return true;
}

void Run(CGame& game, CScriptLine& line) {
  game.ExecScriptCommand(&line);
  switch (const uint8_t state = game.GetScriptState()) {
    case sstate::NORM:
      break;
    case sstate::ERROR:
      PrintLine("Result state: ERROR");
      break;
    case sstate::ABORT:
      PrintLine("Result state: ABORT");
      break;
    case sstate::INC:
      PrintLine("Result state: INCOMPLETE");
      break;
    default:
      PrintLine("Result state: %d", state);
  }
  if (const uint16_t tag = game.GetScriptTag()) PrintLine("Tag: %d", tag);
}

}  // namespace

int ScriptConsole(CGame& game) {
  PrintLine("*** Script Console ***");
  PrintLine("!!: Repeat");
  PrintLine("e: Edit previous command");
  PrintLine("t: Display tag");
  PrintLine("<Return>: Exit");
  PrintNewLine();
  // The last command parsed, which "!!" runs again; freed as the console is left.
  CScriptLine kept;
  bool defined = false;
  // The text of the last command line, which "e" offers to the next input.
  std::string lastText;
  bool offer = false;
  for (;;) {
    PrintNoNewLine("> ");
    char* typed = nullptr;
    // The line editor, unless main.cfg's INPUTMODE chooses plain input.
    const bool any =
        GetStringDefaultByMode(&typed, offer ? lastText.c_str() : nullptr, kInputModeOvertype);
    offer = false;
    if (!any) return 1;
    // The input buffer serves every question the command may ask.
    const std::string text = typed;
    if (text == "!!") {
      if (defined)
        Run(game, kept);
      else
        PrintLine("No previous command defined");
    } else if (text == "t") {
      PrintLine("Tag: %d", game.GetScriptTag());
    } else if (text == "e") {
      offer = true;
    } else {
      lastText = text.substr(0, kInputLimit);
      if (ParseCommand(text, kept)) {
        defined = true;
        Run(game, kept);
      }
    }
  }
}

int OpenScriptConsole(CGame& game) {
  if (!game.IsCheatAllowed()) return 1;
  if (game.mainText) game.mainText->SetAutoPause(0);
  PrintNewLine();
  ScriptConsole(game);
  Reprompt(game);
  game.RestoreAutoPause();
  return 1;
}
