// save\Default<n>\save.dat, the game-wide state of a save (exit points, light, food, free
// turns, the win, the border crossed, terrain effects, the user's inventory order), and the
// current save folder made ready for a new game.
#pragma once

#include <cstdint>
#include <string>

class CGame;

// Bit of loadFlags: the inventory order came from save.dat, so it is saved with the game.
constexpr uint8_t kLoadFlagInvOrder = 1;

// save\Default<n>\save.dat.
std::string GameDatPath(int scenario);
// 0 when the file cannot be created; a failure to write the inventory order is reported and
// still gives 1.
int SaveGameDat(const CGame& game);
// The fields of the keywords present; 0 when the file cannot be opened. *borderDirRead tells
// whether the file gave BORDERDIR: its value.
int LoadGameDat(CGame& game, bool* borderDirRead = nullptr);
// save\Default<n> emptied and made again, tagged with the scenario's save version when it has
// one; 0 when that fails.
int PrepNewGame(const CGame& game);
