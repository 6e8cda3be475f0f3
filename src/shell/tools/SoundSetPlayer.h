// The sound set player: a scenario's sounds played by id in each play mode.
#pragma once

// Starts on scenario 1's sound set, whatever scenario is chosen.
void SoundSetPlayer();
