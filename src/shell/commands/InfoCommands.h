// The commands that show the active character and the map's creatures without taking game
// time: the statistics screen (Z) and list (Ctrl+Z), the inventory listing (Ctrl+I), the
// object-state colouring of the overhead view (Enter, Ctrl+Enter), and the inventory order
// options of the options menu. None asks whether play is active, so they serve after the game
// has ended too. Each gives 1, or 0 when an internal step failed.
#pragma once

#include <cstdint>

class CGame;

// The full-screen statistics of the scenario's STATS style (0 classic, 1 extended) until a key
// is pressed, then the map again; 0 for another style.
int Stats(CGame& game);
// The statistics on the main display, one a line.
int StatsList(CGame& game);
int InventoryListCommand(CGame& game);
// how 0 colours by the stored mode, 1 asks for one, 2 stores the mode given (1..7) first.
int ShowObjectStateCommand(CGame& game, uint8_t how, uint8_t mode);
// The player's inventory order: reordered, given back to the scenario's, or set to the
// definitions' order.
int InventoryOptions(CGame& game);
