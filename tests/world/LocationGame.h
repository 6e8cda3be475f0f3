// A game for the locations: the movement game's active character, keys and tiles, on a map set
// of its own. Maps 7 and 8 are 16 x 16 overhead maps; 8 has a start cell on each border (west
// 0 5, north 5 0, east 15 5, south 5 15) and on its down record (9 9), an up record that leads
// back to the exit point, and a location 3 on 7 9 that stands for a wall. Map 10 is map 8 with its west start walled, map 11 with every border
// start walled; map 12 has a wall on its start 6 6 and an alternative start 3 3 facing south;
// map 2 (8 x 8, start 4 4) lies above map 7; map 9 has no grid.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MovementGame.h"

namespace worldtest {

constexpr uint16_t kFrom = 7, kTo = 8, kWestWalled = 10, kAllWalled = 11, kAltStart = 12,
                   kAbove = 2, kNoGrid = 9;
// Location definitions after the door: a ladder down, a ladder up that leads back (EXIT), a
// shaft both ways, stairs up for the ground of a stair tile.
constexpr uint16_t kLadderDown = 2, kLadderUp = 3, kShaft = 4, kStairs = 5;
// The stair tile, whose effect (1) leads up by the stairs.
constexpr uint16_t kStairTile = 13, kStairEffect = 1;

class LocationGame : public MovementGame {
 public:
  LocationGame();

  // A location of the definition at x, y, bound, in no list.
  std::unique_ptr<CLocationObj> Location(uint16_t def, int x, int y) const;
  // The same in the slot of the current map's list, shown on its cell.
  CLocationObj* PlaceLocation(int slot, uint16_t def, int x, int y);
  // The map current with the party on x, y; nothing printed.
  void StartAt(uint16_t map, int x, int y);
  uint16_t MapID() const { return game.curMap ? game.curMap->mapID : 0; }
  // Printed lines since the last call.
  std::vector<std::string> Printed();

 private:
  size_t printed_ = 0;
};

}  // namespace worldtest
