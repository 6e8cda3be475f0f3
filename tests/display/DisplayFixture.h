// Small tile sets and maps for the overhead display's tests, made in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/MDisplay.h"

namespace displaytest {

// Tile IDs of the map characters.
constexpr uint16_t kFloor = 1;      // '.'
constexpr uint16_t kWall = 2;       // '#', BLOCKED
constexpr uint16_t kWater = 3;      // '~', frames 3 and 4
constexpr uint16_t kNoFrame = 5;    // 'x', BLOCKED, its frame 9 is not in the set
constexpr uint16_t kEmptyMark = 6;  // view value 4, frame 6
constexpr int kFrameSize = 2;       // pixels a side

// Frames 1 to 6, each filled with its own colour.
struct Sets {
  Sets();
  CTileSet tiles;
  CBArraySet frames;
};

// One map cell per character ('.', '#', '~', 'x'), starting at (startX, startY).
std::unique_ptr<CTileMap> MakeMap(const std::vector<std::string>& rows, int startX = 0,
                                  int startY = 0);
// A map of the given tile IDs, row after row.
std::unique_ptr<CTileMap> MakeMap(int width, int height, const std::vector<uint16_t>& ids);

// The screen-tile map as text: the map characters, ' ' for 0, '?' for others.
std::vector<std::string> Seen(const CMDisplay& display);

}  // namespace displaytest
