// The arena of a dynamic zoom map: a small overhead map built on the spot from the tiles of a
// first-person map around an encounter, translated through the dynamic map definitions. Its
// sides count from the party's facing: 0 the top (ahead), 1 the right, 2 the bottom, 3 the
// left.
#pragma once

#include <cstdint>
#include <memory>

#include "display/TileMap.h"

struct CDynMapDefs;

// Arena regions beyond the four sides: the middle row and the middle column.
constexpr int kArenaMiddleRow = 4, kArenaMiddleColumn = 5;

// Whether the side's bit (1, 2, 4, 8 for sides 0-3) is set among the blocked sides; another side
// is an error and gives 0.
int CheckBlocked(uint8_t blockedSides, int side);

class CDynMapBuilder {
 public:
  // Needs definitions with a width and height above 2 and a parent map with a grid of tiles;
  // the new map's grid, of the definitions' size, is all 0. Both must outlive the building.
  int Init(const CDynMapDefs* defs, const CTileMap* parent);
  // The parent map's tile, beyond its edges by the border record there: the FILL tile, the
  // opposite edge for WRAP, the nearest edge cell for ECHO, else 0.
  uint16_t GetParentTile(int x, int y) const;
  // The arena around the encounter cell of the parent map for a party facing so (0 north to 3
  // west); 0 before Init.
  int Build(int x, int y, uint8_t facing);
  // A side without its corners, or a middle line: a non-zero fill fills it and a non-zero centre
  // tile goes on its middle.
  void DrawSide(int region, uint16_t fill, uint16_t centre);
  void DrawWallSide(int region, uint16_t centre);
  // The party starts in the middle of the side, one cell in, and every edge leads out.
  int SetStart(int side);
  // The new map, given away; null before Init or once taken.
  std::unique_ptr<CTileMap> TakeMap() { return std::move(map_); }
  uint8_t GetBlockedSides() const { return blocked_; }

 private:
  void SetTile(int x, int y, uint16_t tile);

  const CDynMapDefs* defs_ = nullptr;
  const CTileMap* parent_ = nullptr;
  int parentWidth_ = 0;
  int parentHeight_ = 0;
  std::unique_ptr<CTileMap> map_;
  int width_ = 0;
  int height_ = 0;
  uint8_t blocked_ = 0;
};
