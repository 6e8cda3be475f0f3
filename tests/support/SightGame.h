// A game on small maps for sight, the target cursor, screen locking and visual effects: the
// displays of GameDisplays, the overhead one drawing frames of 4 x 4 pixels whose figures leave
// black between them, so that an effect shows pixel by pixel, the first-person one beside it;
// a tile with four frames for the tile effects; a sound that can be heard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameDisplays.h"

namespace worldtest {

constexpr int kCell = 4;        // a frame's pixels a side, one screen pixel each
constexpr int kFPTop = 100;     // the first-person picture is shown below the overhead view
constexpr uint16_t kSpark = 7;  // frames 70 to 73
constexpr uint16_t kSparkFrame = 70;
constexpr uint16_t kSightSound = 5;  // 250 ms

// Sides whose border fills WRAP.
constexpr uint8_t kWrapN = 1, kWrapE = 2, kWrapS = 4, kWrapW = 8, kWrapEW = kWrapE | kWrapW,
                  kWrapAll = 15;

class SightGame : public GameDisplays {
 public:
  // A 20 x 10 map without borders, the party at (10, 5).
  SightGame();

  // A new current map of floor, its sides filled WRAP by the bits, the party on (x, y) with the
  // view centred on it, drawn.
  void UseMap(int width, int height, uint8_t wrapSides, int x, int y);
  void SetTile(int x, int y, uint16_t tile);
  // The sound set of kSightSound, in place of the game's.
  void UseSound();

  using Picture = std::vector<uint32_t>;  // pixels top row first, 0x00RRGGBB
  static plat::headless::Frame Now();
  // What the window shows in an overhead view cell.
  static Picture Screen(const plat::headless::Frame& shot, int column, int row);
  // A frame of the set as the window shows it.
  Picture Shown(uint16_t frameID);
  // The first-person picture on the window.
  Picture FPScreen(const plat::headless::Frame& shot) const;
  // The view cells whose pixels differ between two pictures, as "c,r" joined by blanks.
  static std::string ChangedCells(const plat::headless::Frame& before,
                                  const plat::headless::Frame& after);

  CBArraySet smallFrames;
};

}  // namespace worldtest
