// Dynamic map definitions (DATA<n>\dynmapdef<k>.dat): how the tiles of a first-person map
// around an encounter translate into a small arena for the zoom battle, which the overhead
// display shows. FLOOR, WALL, DTILE and EFLOOR are overhead tiles; TILE is a tile of the map
// the encounter happens on.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/OwnedList.h"

// How an entry's tile shapes the arena (DTYPE). Any other value is a wall as a neighbour.
namespace dyntype {
enum : uint8_t { CENTRE_TILE = 1, WALL_DIVIDER = 2, DIVIDING = 3, CENTRE_SQUARE = 4, OPEN = 5 };
}

struct CDynMapDef {
  uint16_t TILE = 0;
  uint16_t DTILE = 0;
  uint8_t DTYPE = 0;
  uint16_t WPARAM = 0;  // half the size of a CENTRE_SQUARE
  uint16_t EFLOOR = 0;  // 0: FLOOR
};

// Whether an entry leaves its side of the arena open.
inline bool IsOpenDynType(uint8_t type) {
  return type == dyntype::CENTRE_TILE || type == dyntype::CENTRE_SQUARE || type == dyntype::OPEN;
}

struct CDynMapDefs {
  // The first entry for the tile, with its 1-based position when asked; null for none.
  const CDynMapDef* FindByTile(uint16_t tile, int* position = nullptr) const;

  OwnedVPList<CDynMapDef> entries;
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t FLOOR = 0;
  uint16_t WALL = 0;
};

// DATA<scenario>\dynmapdef<file>.dat; null when it is missing or does not read.
std::unique_ptr<CDynMapDefs> LoadDynamicMapDefs(int scenarioID, int fileNumber);
