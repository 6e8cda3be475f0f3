// The cheat console's commands on the world and the game: the wind, the creatures' moves, a
// script run by id, file or name, and the game reset from where it stands.
#pragma once

class CGame;
class CGameUI;

// A wind direction, calm, or the wind switched off and on again; 1.
int CheatSetWind(CGame& game);
// Diagonal moves and the move type of the creatures, until the next map set-up; 1.
int CheatSetAI(CGame& game);
// A script run and freed; S sets the SFLAG value scripts get and asks again. 0 when the script
// does not load or run, or for an SFLAG value above 254.
int CheatRunScript(CGame& game);
// Saved, the scenario's definitions read again and the save loaded: 1, play going on from the
// reload; 2 when not confirmed; 0 when the save failed. A reload that fails or is cancelled ends
// the game and shows the title screen, the application then holding no game.
int CheatResetGame(CGameUI& ui);
