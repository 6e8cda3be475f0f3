// save\game.dat: the name the player last saved under, offered again by the load and save
// prompts of the next run.
#pragma once

#include "framework/HeapString.h"

// Reads the load name (the last LOADNAME line wins); a missing file leaves it, and so does one
// that is no regular file or is too large, after a line naming it. Always 1.
int LoadGameState(HeapStringPtr* loadName);
// Writes the file with the load name, when one is set, in place of a link or any other entry
// that is no folder; 0 when it cannot be created.
int SaveGameState(const char* loadName);
