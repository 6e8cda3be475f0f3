// The benchmark menu of the cheat console: repeated moves, sounds and tile look-ups between two
// time stamps.
#pragma once

class CGame;

// 1, also when the menu or a question is left empty.
int RunBenchmarks(CGame& game);
