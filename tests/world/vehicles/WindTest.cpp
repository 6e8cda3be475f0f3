// Wind against wind-driven vehicles: which steps it stops and which it slows.
#include <gtest/gtest.h>

#include "world/Game.h"

namespace {

TEST(WindTest, BlockedAndSlowedByTheVehiclesWindValue) {
  constexpr uint8_t kEast = 1;  // the step's direction; a wind toward it is 2
  const struct {
    uint8_t wind, windDir;
    int blocked, slowed;
  } cases[] = {
      {1, 5, 1, 0}, {3, 5, 1, 0}, {2, 5, 1, 0},  // calm
      {1, 2, 0, 1}, {3, 2, 0, 1}, {2, 2, 1, 0},  // blowing the step's way
      {1, 4, 0, 0}, {2, 4, 0, 0}, {3, 0, 0, 0},  // another way, or none
      {0, 5, 0, 0}, {4, 5, 0, 0}, {4, 2, 0, 0},  // not wind-driven
  };
  CGame game;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "WIND " << int(c.wind) << " windDir " << int(c.windDir));
    game.windDir = c.windDir;
    EXPECT_EQ(game.IsWindBlocked(c.wind, kEast), c.blocked);
    EXPECT_EQ(game.GetWindSlowdown(c.wind, kEast), c.slowed);
  }
}

}  // namespace
