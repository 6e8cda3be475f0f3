// Game flags a scenario added after a save was made.
#pragma once

class CGame;

// Every loaded character whose flag list is shorter than the scenario's character template
// gives gets the missing flags, cleared; its own flags and a longer list stay as they are.
void GrowSavedFlags(CGame& game);
