// The party as a whole.
#include "framework/Print.h"
#include "world/Game.h"

void CGame::FeedParty() { PrintLine("ERROR (FeedParty): not built yet"); }
