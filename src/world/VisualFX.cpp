// Visual effects played on the map.
#include "world/Game.h"

// The effects come with the visual effects; until then nothing is shown.
int CGame::DoFXAtPC(uint16_t, uint16_t) { return 1; }
