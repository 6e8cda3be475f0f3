// The turn cycle's game with items to hold, ready and wear: charged tools, a currency with a
// MAX, a bow with two kinds of ammunition, a buckler, two armours, a club of half damage and a
// canoe to carry; the hero's base values AC 10, AB 3, 1d4 and damage bonus 5 are also its
// figure's, and it walks on land.
#pragma once

#include "TurnGame.h"

namespace worldtest {

// After the turn cycle's six definitions.
constexpr uint16_t kWand = 7, kWhistle = 8, kRope = 9, kCrown = 10, kBow = 11, kArrows = 12,
                   kBolts = 13, kBuckler = 14, kJerkin = 15, kMail = 16, kClub = 17, kCanoe = 18;
constexpr int16_t kWandCharges = 5;
constexpr int32_t kCrownMax = 100;
// The hero's own combat values.
constexpr int16_t kBaseAC = 10, kBaseAB = 3, kBaseDice = 1, kBaseSides = 4, kBaseDDB = 5;

class HandItemsGame : public TurnGame {
 public:
  HandItemsGame();

  CItemDef& Def(uint16_t id) { return *game.itemDefs->Get(id); }
  CCreatureDef& Figure() { return *hero().def; }
  // The hero's stack of the item with count units, its top unit with those charges (0: full).
  CItemObj* Hold(uint16_t id, int32_t count, int16_t charges = 0);
  // The item stack lying on top of the cell, or null.
  CItemObj* Ground(int x, int y);
  // Every item lying on the map goes.
  void ClearGround();
};

}  // namespace worldtest
