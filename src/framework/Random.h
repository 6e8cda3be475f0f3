// The one random-number generator of the engine. Scenario rules count on
// its range of 0..32767 per draw.
#pragma once

#include <cstdint>

// Seeds the generator from the local time (GetTimeSeed).
void SeedRandom();
// Seeds the generator with the value; 0 is its state at start-up.
void SeedRandom(uint32_t seed);
// min + draw % (max - min + 1); with max < min an error and 0.
int RandomInt(int min, int max);
