/*
 * Hands the first argument of a script line to the plug-in service as a command string and prints
 * the reply if one comes back.
 */
#include "commands/PlugInCommands.h"

#include "commands/CommandArgs.h"
#include "framework/Print.h"
#include "script/CommandNames.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptLine.h"
#include "world/Game.h"
#include "world/game/PlugInService.h"

namespace {

int PICMD(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "PICMD");
  CGame& game = GameOf(host);
  const PlugInService* service = GetPlugInService();
  // The service is called with the game's manager, so both must exist. A null reply is no error:
  // nothing is printed and the script goes on.
  if (!game.plugInManager || !service)
    return ScriptCommandError(engine, "SCRIPT ERROR (PICMD): Plugin manager not created");
  // A plug-in's reply is its own text, never a format.
  if (const char* reply = service->sendCommand(*game.plugInManager, TextArg(line.GetArg(0))))
    PrintStringLine(reply);
  return 1;
}

constexpr ScriptCommandEntry kPlugInCommands[] = {{scmd::kPICMD, PICMD}};

}  // namespace

std::span<const ScriptCommandEntry> PlugInCommands() { return kPlugInCommands; }
