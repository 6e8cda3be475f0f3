// The demo's creatures stand in the way end to end, headless, as ExeMain runs at a fixed local
// time: a step into Mara before the inn and one into the mine's warden on its arena
// (tests/e2e/keys/in-the-way.txt), and one into a marsh rat (tests/e2e/keys/in-the-way-marsh.txt),
// are each refused, and the creature still stands beside the party, seen where it stood before
// the step. A shot after every step shows what the window showed then.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "shell/app/GameUI.h"

namespace {

using e2e::CellAt;
using e2e::Lines;
using e2e::Shot;

// The creatures' tiles of TILESET.dat, and the hero's.
constexpr uint16_t kRatTile = 7, kWardenTile = 36, kMaraTile = 37, kHeroTile = 6;

class DemoInTheWayTest : public e2e::DemoPlayFixture {
 protected:
  DemoInTheWayTest() {
    const e2e::DemoScreen shown([this](CGameUI& ui) {
      for (const uint16_t tile : {kRatTile, kWardenTile, kMaraTile, kHeroTile})
        cells_[tile] = e2e::TileCell(ui, tile);
    });
  }

  std::map<uint16_t, uint64_t> cells_;
};

TEST_F(DemoInTheWayTest, AStepIntoMaraTheWardenOrARatIsRefused) {
  std::vector<Shot> village, marsh;
  ASSERT_EQ(Run("in-the-way.txt", &village), 1);
  ASSERT_EQ(Run("in-the-way-marsh.txt", &marsh), 1);
  e2e::ExpectNoErrorRows(village);
  e2e::ExpectNoErrorRows(marsh);

  const struct {
    const char* creature;
    const std::vector<Shot>& shots;
    const char* step;
    int nth;
    const char* refused;
    uint16_t tile;
    int dx, dy;  // where it stands from the party
  } cases[] = {
      {"Mara", village, "key UP", 0, "CMD: NORTH--INVALID MOVE!", kMaraTile, 0, -1},
      {"the warden", village, "key LEFT", 0, "CMD: WEST--INVALID MOVE!", kWardenTile, -1, 0},
      {"a rat", marsh, "key RIGHT", 1, "CMD: EAST--INVALID MOVE!", kRatTile, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.creature);
    const Shot& tried = e2e::After(c.shots, c.step, c.nth);
    const size_t at = size_t(&tried - c.shots.data());
    ASSERT_GT(at, 0u);
    const Shot& before = c.shots[at - 1];
    EXPECT_EQ(e2e::Tail(tried.main, 2), (Lines{c.refused, "CMD:"}));
    for (const Shot* shot : {&before, &tried}) {
      SCOPED_TRACE(shot->step);
      EXPECT_EQ(CellAt(*shot, c.dx, c.dy), cells_[c.tile]);
      EXPECT_EQ(CellAt(*shot, 0, 0), cells_[kHeroTile]);
    }
  }
}

}  // namespace
