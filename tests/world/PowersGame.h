// Powers on the turn game: power effects made by hand after the turn game's, items to resist
// with and to steal, room for more creatures, and each FX told by the time it holds the game.
#pragma once

#include <cstdint>
#include <functional>

#include "TurnGame.h"

namespace worldtest {

// Items after the turn game's: an amulet that wards, what is left of it, three trinkets.
constexpr uint16_t kAmulet = 7, kCrackedAmulet = 8, kRing = 10, kBrooch = 11, kLocket = 12;
// Power effects are made from this id on.
constexpr uint16_t kFirstPower = 11;
// A picture over one cell, held for FXDELAY.
constexpr uint16_t kCellFX = 2;
constexpr int32_t kFXDelay = 300;
constexpr int kCreatureSlots = 32;

class PowersGame : public TurnGame {
 public:
  PowersGame();

  // A power effect of the kind with the name.
  CPowerDef& AddPower(uint16_t id, uint16_t kind, const char* name);
  // A creature definition with the name and hit points, after the map objects game's.
  uint16_t AddCreatureDef(const char* name, int16_t maxHP);
  // How many FXDELAY holds the call took on the virtual clock.
  int Holds(const std::function<void()>& call) const;
};

}  // namespace worldtest
