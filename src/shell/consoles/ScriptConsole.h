// The script console: script commands typed one a line and run on the game's own level-0
// engine, the last one kept for "!!" and its text offered again for editing by "e".
#pragma once

class CGame;

// Until an empty line; 1.
int ScriptConsole(CGame& game);
// Shift+F12: the console between two prompts, for a scenario that allows the developer aids;
// nothing for one that does not. 1.
int OpenScriptConsole(CGame& game);
