// The cheat console of F12: one command a press, picked by one to three keys whose letters and
// words spell the command's name as they are typed; F1 lists them.
#pragma once

class CGameUI;

// Nothing for a scenario without CHEAT; 1. A command may end the game, leaving the application
// object without one.
int CheatConsole(CGameUI& ui);
// The answer to a command's menu: a key, echoed, and the line ended.
int AskCheatKey();
