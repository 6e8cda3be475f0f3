// The game's data of the current map: what its darkness reads, and that the game owns it.
#include <gtest/gtest.h>

#include <memory>

#include "data/maps/MapGameData.h"
#include "world/Game.h"

namespace {

TEST(MapDarknessTest, TheCurrentMapsDARKOrNoneWithoutMapData) {
  CGame game;
  EXPECT_EQ(game.GetMapDarkness(), 0);
  game.curMapData = std::make_unique<CMapGameData>();
  game.curMapData->DARK = 3;
  game.curMapData->BSTART.reset(AllocString("-POS 1 1"));  // freed with the game
  EXPECT_EQ(game.GetMapDarkness(), 3);
}

}  // namespace
