// A game on small maps that load for real, for the commands that move the party and change
// cells: map 1 (10 x 8, the party starting at 4 3 facing north) with a lake of three water
// cells from 5 2 to 7 2, a rat at 6 5, coins with a G script at 2 6 and rock filling the west
// border; map 2 (6 x 6, start 2 2); map 9 names no grid, so it never loads. The character
// walks on land only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MapChangeGame.h"

namespace worldtest {

constexpr uint16_t kWater = 4;
constexpr int kCellMapW = 10, kCellMapH = 8, kStartX = 4, kStartY = 3;
constexpr int kLakeX = 5, kLakeY = 2;
constexpr int kRatX = 6, kRatY = 5, kCoinsX = 2, kCoinsY = 6;
constexpr uint16_t kCoinsScript = 20, kIncompleteScript = 21;

class CellGame : public MapChangeGame {
 public:
  CellGame();

  // The lines run as script 5, its lines tagged 1, 2 ...; the lines after the body print
  // "next" (tag 9) and "jumped" (tag 10). What was printed; the run's result is expected.
  std::vector<std::string> Exec(const std::string& body, int expect = 1);
  // The current map's tiles, row after row.
  std::vector<uint16_t> Tiles() const;
  uint16_t TileAt(int x, int y) const;
  CItemObj* Coins() const;

 private:
  std::unique_ptr<testsupport::PrintCapture> run_;
};

}  // namespace worldtest
