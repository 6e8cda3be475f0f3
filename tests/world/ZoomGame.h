// A game for zoom battles: the parent map 1 (8 x 6, kept in its memory buffer) with the party
// on (2, 3) facing east and a rat, the leader, on (3, 3); zoom maps of 6 x 6 floor, map 7
// without a start and maps 11 to 15 starting in their middle; the zoom map definitions by the
// test. The rat brings the pack of egroup1.dat, three rats; its group treasure is five coins.
#pragma once

#include <string>
#include <vector>

#include "MovementGame.h"

namespace worldtest {

constexpr uint16_t kZoomMap = 7, kZoomMapA = 11, kZoomMapB = 12, kZoomMapC = 13, kZoomMapD = 14,
                   kZoomMapE = 15;
constexpr int kPartyX = 2, kPartyY = 3, kLeaderX = 3, kLeaderY = 3;
constexpr int kPackSize = 3;
constexpr int32_t kGroupCoins = 5;
// The boat's TYPE: value, which a definition may match.
constexpr uint8_t kBoatType = 2;

class ZoomGame : public MovementGame {
 public:
  ZoomGame();

  // The parent map's rows: '.' floor, '~' water, 's' swamp, 'm' mire; 8 x 6.
  void WriteParent(const std::vector<std::string>& rows, const std::string& data = "");
  // DATA1\zoommapdef0.dat of the entries (each an "E:" line and its keywords).
  void WriteZoomDefs(const std::vector<std::string>& entries);
  // The parent map loaded with the party on its cell and the leader beside it.
  void StartOnParent();
  CCreatureObj* Leader() const;
  // The living creatures of the current map.
  int CountCreatures() const;
};

}  // namespace worldtest
