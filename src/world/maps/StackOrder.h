// The stack order file of the current map: written when the game is saved, applied after a
// saved map's objects are back on it.
#pragma once

class CGame;

// save\Default<n>\qmstack<m>.dat of the current map; a map without stacks of two or more
// leaves no file. 0 when the file cannot be created or a list cannot be written.
int SaveQMapStackOrder(CGame& game);
// Puts the current map's stacks into the file's order, each top object's tile shown. 1 also
// when there is no file; 0 when a stack of the file does not match the map's, which alone is
// passed over.
int LoadQMapStackOrder(CGame& game);
