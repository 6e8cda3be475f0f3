// A game for the party's moves: the displays' map with its objects (current until a test
// loads one of the map set), ground tiles of water and swamp, the walkers' terrain group with
// its slow values, an active character in play who walks on land, keys that answer the game's
// questions and a sound that can be heard.
#pragma once

#include <string>

#include "KeyAnswers.h"
#include "MapChangeGame.h"

namespace worldtest {

constexpr uint16_t kWater = 10;  // WATER
constexpr uint16_t kSwamp = 11;  // terrain 100, slow 3 for the walkers
constexpr uint16_t kMire = 12;   // terrain 101, slow 1 for the walkers
constexpr uint16_t kTerrainSwamp = 100, kTerrainMire = 101;
constexpr uint16_t kWalkers = 1000;  // LAND, swamp and mire
constexpr uint8_t kSwampSlow = 3, kMireSlow = 1;

class MovementGame : public MapChangeGame {
 public:
  MovementGame();

  void SetTile(int x, int y, uint16_t tile);
  // The active character's own definition, which holds its move class.
  CCreatureDef& Figure() const { return *game.activeChar->creature->def; }
  // The keys typed at the next questions, as a key script.
  void Keys(const std::string& script) { keys_.Type(script); }
  // A sound set of one sound of 100 ms under the id, in place of the game's; each time it
  // plays the virtual clock passes its length (PlayedSounds counts them).
  void UseSound(uint16_t id);
  int PlayedSounds() const;

 private:
  uint64_t soundClock_ = 0;
  KeyAnswers keys_;
};

}  // namespace worldtest
