// A game that changes maps for real: the displays and definitions of MapObjectsGame, and a
// scenario folder with four small maps in its map set. Every map's data file may be written
// by the test; scripts are written by number and print what they are.
#pragma once

#include <string>

#include "MapObjectsGame.h"

namespace worldtest {

// Map 1 (8 x 6, start 2 3 facing east) and map 2 (8 x 8, start 4 4, its facing kept) are
// overhead maps, map 3 (6 x 6, start 1 1) a first-person one, map 4 (6 x 6, start 5 5) another
// overhead map, map 5 (6 x 6) one with the encounter-room rules and a locked view, map 6 one
// whose start lies outside it; map 9 has no grid.
constexpr uint16_t kMapA = 1, kMapB = 2, kMapFP = 3, kMapC = 4, kMapRoom = 5, kMapOffStart = 6,
                   kMapMissing = 9;

class MapChangeGame : public MapObjectsGame {
 public:
  MapChangeGame();

  // DATA1\<name>.
  void Write(const std::string& name, const std::string& text) const;
  // DATA1\map<m>.dat.
  void WriteMapData(uint16_t map, const std::string& text) const;
  // DATA1\script<id>.dat: one line that prints "script <id>".
  void WriteScript(uint16_t id) const;
  // The map loaded as play starts it, without a message.
  void Start(uint16_t map);
  // The creature of the slot, or null.
  CCreatureObj* Creature(int slot) const;
  // The creature of the slot taken off its cell and shown on another.
  void MoveCreature(int slot, int x, int y);
};

}  // namespace worldtest
