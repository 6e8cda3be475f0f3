// save\game.dat: the name the player last saved under, offered again by the load and save
// prompts of the next run.
#pragma once

#include "framework/HeapString.h"

// Reads the load name (the last LOADNAME line wins); a missing file leaves it. Always 1.
int LoadGameState(HeapStringPtr* loadName);
// Writes the file with the load name, when one is set; 0 when it cannot be created.
int SaveGameState(const char* loadName);
