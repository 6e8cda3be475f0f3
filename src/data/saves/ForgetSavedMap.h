// A map of the current save forgotten, so that it comes back as the scenario has it.
#pragma once

#include <cstdint>

// The current save without map<m>.dat, qmstack<m>.dat, the grid <m>.map with its check file
// and, for a trigger list number other than 0, trigsave<k>.dat, its checks stamped as a save
// stamps them. The folder is replaced whole, as a save replaces it: a failure or a kill leaves
// it as it was. 1 also when there is no current save; 0 after a message.
int ForgetSavedMap(int scenario, uint16_t mapID, uint16_t triggerList);
