/*
 * Turns two positions into offset text: seen from 5,5, a vehicle at 8,3 gives "3E 2N".
 */
#include "world/vehicles/VehicleOffsets.h"

#include <cstdio>
#include <cstdlib>

std::string VehicleOffsetText(int x, int y, int fromX, int fromY) {
  char text[32];
  std::snprintf(text, sizeof text, "%d%c %d%c", std::abs(x - fromX), x > fromX ? 'E' : 'W',
                std::abs(y - fromY), y > fromY ? 'S' : 'N');
  return text;
}
