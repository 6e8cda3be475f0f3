// A game for the party's moves: the displays' map with its objects, ground tiles of water and
// swamp, the walkers' terrain group with its slow values, an active character who walks on
// land, and keys that answer the game's questions.
#pragma once

#include <string>

#include "ConsoleSupport.h"
#include "MapObjectsGame.h"

namespace worldtest {

constexpr uint16_t kWater = 10;  // WATER
constexpr uint16_t kSwamp = 11;  // terrain 100, slow 3 for the walkers
constexpr uint16_t kMire = 12;   // terrain 101, slow 1 for the walkers
constexpr uint16_t kTerrainSwamp = 100, kTerrainMire = 101;
constexpr uint16_t kWalkers = 1000;  // LAND, swamp and mire
constexpr uint8_t kSwampSlow = 3, kMireSlow = 1;

class MovementGame : public MapObjectsGame {
 public:
  MovementGame();
  ~MovementGame();

  void SetTile(int x, int y, uint16_t tile);
  // The active character's own definition, which holds its move class.
  CCreatureDef& Figure() const { return *game.activeChar->creature->def; }
  // The keys typed at the next questions, as a key script.
  void Keys(const std::string& script);

 private:
  TextInputHandler input_;
  consoletest::ShellStandIn shell_;
};

}  // namespace worldtest
