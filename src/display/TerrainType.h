// The terrain (movement) classes of tiles, creatures and vehicles.
#pragma once

#include <cstdint>

constexpr uint16_t kTerrainBlocked = 1, kTerrainUnblocked = 2, kTerrainAll = 3, kTerrainEmpty = 4,
                   kTerrainLand = 5, kTerrainWater = 6;

// "BLOCKED" 1, "UNBLOCKED" 2, "ALL" 3, "EMPTY" 4, "LAND" 5, "WATER" 6, else the word's decimal
// value (low 16 bits); null reads as 0.
uint16_t ParseTerrainType(const char* word);
