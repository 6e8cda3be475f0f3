// Random encounters: what the map's encounter table brings each world turn.
#include "world/Game.h"

// The table's draw comes with the random encounters; until then nothing appears.
int CGame::DoRandomEncounter() { return 1; }
