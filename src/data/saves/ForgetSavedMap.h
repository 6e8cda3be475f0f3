// A map of the current save forgotten, so that it comes back as the scenario has it.
#pragma once

#include <cstdint>
#include <functional>

// The current save without map<m>.dat, qmstack<m>.dat, the grid <m>.map with its check file
// and, for a trigger list number other than 0, trigsave<k>.dat; then reload runs while the
// folder being made stands for the current save, told whether the save held map<m>.dat, and
// may write the map's files there afresh (0 from it gives the change up). The checks are
// stamped as a save stamps them and the folder replaced whole, as a save replaces it: a
// failure or a kill leaves it as it was, so that the current save loads at every moment.
// Without a current save there is nothing to forget: reload runs alone, told false. 1, or 0
// after a message.
int ForgetSavedMap(int scenario, uint16_t mapID, uint16_t triggerList,
                   const std::function<int(bool held)>& reload);
