// LOOK: what stands on a map cell, told from the top of its object stack down.
#pragma once

class CGame;

// Describes the cell (wrapped through the borders) and prints the prompt; 0, without the
// prompt, for an object of an unknown kind or a look script that is missing or fails.
int LOOK(CGame& game, int x, int y);
