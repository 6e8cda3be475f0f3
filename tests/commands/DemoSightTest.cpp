// The demo marsh's reed beds beside the causeway: the walker pushes through them, but they hide
// what lies beyond them; and the scenario's hits flash red for 300 ms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoCommandGame.h"
#include "display/Tile.h"
#include "world/maps/TileInfo.h"

namespace {

class DemoSightTest : public ::testing::Test, public cmdtest::DemoCommandGame {};

constexpr uint16_t kReeds = 18;
// The move classes of Terrain.dat's groups.
constexpr uint16_t kWalkers = 1000, kBoats = 1001;

TEST_F(DemoSightTest, TheReedsHideTheMarshBeyondThem) {
  EXPECT_EQ(game.FXATTACK, 4);
  EXPECT_EQ(game.FXDELAY, 300);
  ASSERT_EQ(game.ChangeMap(2, 5, 7, 1), 1);
  ASSERT_EQ(game.RedrawAll(), 1);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"Mist hangs over the reeds."});
  CTileInfo reeds;
  ASSERT_EQ(game.GetTileInfo(kReeds, reeds), 1);
  EXPECT_STREQ(reeds.name, "Reeds");
  EXPECT_EQ(reeds.vision, kViewBlocked);
  // Walkers push through them; boats do not.
  EXPECT_EQ(game.IsTerrainBlocked(reeds.terrain, kWalkers), 0);
  EXPECT_EQ(game.IsTerrainBlocked(reeds.terrain, kBoats), 1);

  const struct {
    int x, y;
    uint8_t seen;
  } cells[] = {{5, 5, 2}, {7, 5, 2}, {4, 9, 2}, {9, 5, 1}, {5, 6, 1}, {1, 5, 1}};
  for (const auto& c : cells) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    uint8_t seen = 0;
    EXPECT_EQ(game.CheckLineOfSight(&seen, 5, 7, c.x, c.y), 1);
    EXPECT_EQ(seen, c.seen);
  }
  // The view (11 x 9, the party on its centre) shows nothing behind the reed bed to the north.
  EXPECT_EQ(overhead.GetViewFrame(5, 2), overhead.GetBlankFrame());
  EXPECT_NE(overhead.GetViewFrame(5, 3), overhead.GetBlankFrame());
}

}  // namespace
