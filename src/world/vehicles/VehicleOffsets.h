// Where a vehicle lies from a position, as the vehicle lists show it: "%d%c %d%c", a distance
// and a letter per axis (E or W, S or N; W and N when level).
#pragma once

#include <string>

std::string VehicleOffsetText(int x, int y, int fromX, int fromY);
