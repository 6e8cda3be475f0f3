// The maps a save shows the party has been on.
#pragma once

#include <string>

// A save writes the data file of a map together with its stack order and its saved grid, so
// either of these without map<m>.dat means the data file was lost, and the map would come back
// as the scenario has it (items taken there lying there again). The path of the first data
// file missing so, or empty when there is none.
std::string FindLostMapFile(int scenario);
