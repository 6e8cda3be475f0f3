// The cheat console's lists of the current map's objects, each line a filled slot and a total
// after them, and the game's internal counters.
#pragma once

class CGame;

// Each 1, or 0 without the map's list.
int CheatListCreatures(CGame& game);
int CheatListLocations(CGame& game);
int CheatListVehicles(CGame& game);
int CheatListItems(CGame& game);
// Cell triggers row by row, then the zones; ids the list lacks are marked and not counted.
int CheatListTriggers(CGame& game);
// The turn counters of light, food, poison and terrain, the exits and the encounters; 1.
int CheatListVariables(CGame& game);
