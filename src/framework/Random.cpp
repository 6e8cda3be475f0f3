#include "framework/Random.h"

#include <cstdint>

#include "framework/Debug.h"
#include "framework/Print.h"
#include "framework/System.h"

namespace {

uint32_t g_state = 0;

// The classic linear congruential generator: bits 16-30 of the new state.
int Draw() {
  g_state = g_state * 214013u + 2531011u;
  return int((g_state >> 16) & 0x7FFF);
}

}  // namespace

void SeedRandom() { SeedRandom(uint32_t(GetTimeSeed())); }

void SeedRandom(uint32_t seed) { g_state = seed; }

int RandomInt(int min, int max) {
  if (max < min) {
    PrintLine("ERROR (RandomInt): Min %d > Max %d", min, max);
    return 0;
  }
  // The span of a full int range does not fit an int.
  const int64_t span = int64_t(max) - min + 1;
  const int value = int(min + Draw() % span);
  DBGMessage("Modified random number = %u", unsigned(value));
  return value;
}
