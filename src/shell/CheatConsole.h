// The cheat console of F12: one command a press, picked by one to three keys whose letters and
// words spell the command's name as they are typed; F1 lists them.
#pragma once

class CGame;

// Nothing for a scenario without CHEAT; 1.
int CheatConsole(CGame& game);
