// The plug-in console: typed lines sent to the game's plug-ins, the first answer shown.
#pragma once

class CGame;

// Until an empty line; 1, also for a game without plug-ins.
int PluginConsole(CGame& game);
