// CTile: one tile of a tile set, an animated sequence of frame IDs with the
// classes the rules read: vision, terrain (movement) and an effect value.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/HeapString.h"

// Vision classes.
constexpr uint8_t kViewUnblocked = 1;
constexpr uint8_t kViewBlocked = 2;    // blocks overhead line of sight
constexpr uint8_t kViewClear = 3;      // an object with such a tile is not drawn
constexpr uint8_t kViewEmptyMark = 4;  // the overlay effects' empty cell

// Terrain (movement) classes.
constexpr uint16_t kTerrainBlocked = 1;
constexpr uint16_t kTerrainUnblocked = 2;
constexpr uint16_t kTerrainAll = 3;
constexpr uint16_t kTerrainEmpty = 4;
constexpr uint16_t kTerrainLand = 5;
constexpr uint16_t kTerrainWater = 6;

// The most frames one tile-set line gives a tile.
constexpr int kMaxTileFrames = 256;

class CTile {
 public:
  CTile() = default;
  CTile(const CTile&) = delete;
  CTile& operator=(const CTile&) = delete;

  // Once per tile; 0 for n < 1 or above the 16-bit count.
  int InitFrames(int n);
  int GetFrameCount() const { return frameCount_; }
  int SetFrame(int index, uint16_t frameID);
  // The frame of animation step s: entry s mod count. 0 for no frames, a
  // negative step or a null out.
  int GetFrame(int step, uint16_t* outFrameID) const;
  // Null leaves the tile without a name; 0 when memory fails.
  int SetName(const char* text);
  const char* GetName() const { return name_.get(); }
  // Copies frames, name and classes into a tile that has no frames yet.
  int InitByCopy(const CTile* source);

  uint8_t view = kViewUnblocked;
  uint16_t terrain = 0;
  uint16_t value = 0;  // effects-table entry applied for the tile; 0 none

 private:
  std::unique_ptr<uint16_t[]> frames_;
  int16_t frameCount_ = 0;
  HeapStringPtr name_;
};

// Null reads as 0.
// "UNBLOCKED" 1, "BLOCKED" 2, "CLEAR" 3, else the low byte of the number.
uint8_t ParseViewType(const char* word);
// "BLOCKED" 1, "UNBLOCKED" 2, "ALL" 3, "EMPTY" 4, "LAND" 5, "WATER" 6, else the number.
uint16_t ParseTerrainType(const char* word);
