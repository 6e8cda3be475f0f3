/*
 * Passes typed lines to the plug-in manager until an empty one ends the loop. Each answer is
 * printed, a null answer gives a warning instead, and without a manager the console reports the
 * error and returns at once.
 */
#include "shell/consoles/PluginConsole.h"

#include <string>

#include "framework/Print.h"
#include "framework/Prompts.h"
#include "plugins/PlugInManager.h"
#include "world/Game.h"

int PluginConsole(CGame& game) {
  const CPlugInManager* manager = game.plugInManager;
  if (!manager) {
    PrintLine("ERROR (PluginConsole): Plugin manager not created");
    return 1;
  }
  PrintLine("*** Plugin Console ***");
  PrintLine("(<Return> to exit)");
  PrintNewLine();
  for (;;) {
    PrintNoNewLine("> ");
    // A plug-in may ask questions of its own, which reuse the input buffer.
    const std::string text = GetString(kInputLimit);
    if (text.empty()) return 1;
    if (const char* answer = manager->SendCommand(text.c_str()))
      PrintStringLine(answer);
    else
      PrintLine("WARNING (PluginConsole): No plugin returned a value");
  }
}
