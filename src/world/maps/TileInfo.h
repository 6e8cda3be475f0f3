// What the game tells of a tile of the current map display (CGame::GetTileInfo).
#pragma once

#include <cstdint>

#include "display/Tile.h"

struct CTileInfo {
  const char* name = nullptr;  // the tile's own, not a copy
  uint8_t vision = kViewUnblocked;
  uint16_t terrain = 0;
  uint16_t value = 0;  // effects-table id
};
