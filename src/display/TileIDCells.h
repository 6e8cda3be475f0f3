// Reading and writing cells of grids of 16-bit tile IDs by index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

inline uint16_t ReadTileID(const uint8_t* cells, size_t index) {
  uint16_t id;
  std::memcpy(&id, cells + index * sizeof id, sizeof id);
  return id;
}

inline void WriteTileID(uint8_t* cells, size_t index, uint16_t id) {
  std::memcpy(cells + index * sizeof id, &id, sizeof id);
}
