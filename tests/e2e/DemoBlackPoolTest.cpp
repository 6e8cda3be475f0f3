// The black pool on the demo end to end, headless, as ExeMain runs at a fixed local time on
// tests/e2e/keys/black-pool.txt: a wisp that the marsh's table brings attacks the hero waiting at
// the marsh's edge, and the fight is fought on zoom map 5, the black pool ringed by a causeway,
// where the wisp's light is tried on the hero before the party flees. A shot after every step
// shows what the window showed then.
#include <gtest/gtest.h>

#include <string>

#include "DemoPlayFixture.h"
#include "shell/app/GameUI.h"

namespace {

using e2e::CellAt;
using e2e::Lines;
using e2e::Tail;

constexpr uint16_t kGrassTile = 1, kPathTile = 5, kWispTile = 14;

class DemoBlackPoolTest : public e2e::DemoPlayFixture {
 protected:
  DemoBlackPoolTest() {
    const e2e::DemoScreen shown([this](CGameUI& ui) {
      grass_ = e2e::TileCell(ui, kGrassTile);
      path_ = e2e::TileCell(ui, kPathTile);
      wisp_ = e2e::TileCell(ui, kWispTile);
    });
  }

  uint64_t grass_ = 0, path_ = 0, wisp_ = 0;
};

TEST_F(DemoBlackPoolTest, AWispsAttackOpensTheBlackPool) {
  ASSERT_EQ(Run("black-pool.txt"), 1);
  for (size_t i = 0; i < shots_.size(); ++i) {
    SCOPED_TRACE(shots_[i].step);
    // The quit's answer ends the run before its shot.
    EXPECT_EQ(shots_[i].taken, i + 2 < shots_.size());
    e2e::ExpectNoErrorRows(shots_[i]);
  }

  // The wisp beside the party on the marsh's edge.
  EXPECT_EQ(CellAt(After("key SPACE 8"), 0, -1), wisp_);
  // Its attack opens the black pool: the party on the causeway south of the pool, grass below it,
  // and the wisp across the pool on the north causeway, three rows up: in view from the start.
  const e2e::Shot& opened = After("key SPACE");
  EXPECT_EQ(Tail(opened.main, 2), (Lines{"Marsh wisp ATTACKS", "CMD:"}));
  EXPECT_EQ(CellAt(opened, 0, 1), grass_);
  for (int dx = -5; dx <= 4; ++dx) {
    SCOPED_TRACE(dx);
    if (dx == 0) continue;
    EXPECT_EQ(CellAt(opened, dx, 0), path_);
    EXPECT_EQ(CellAt(opened, dx, -3), path_);
  }
  EXPECT_EQ(CellAt(opened, -5, -1), path_);
  EXPECT_EQ(CellAt(opened, 5, 0), grass_);
  EXPECT_EQ(CellAt(opened, 0, -3), wisp_);

  // From across the pool the wisp tries its light on the hero.
  const e2e::Shot& lit = After("key SPACE 4");
  EXPECT_EQ(Tail(lit.main, 3), (Lines{"Marsh wisp uses a power!", "Wisp light evaded!", "CMD:"}));
  EXPECT_EQ(e2e::InView(lit, wisp_), 1);

  // Over the south edge and away, back on the marsh with the wisp beside the party.
  const e2e::Shot& fled = After("key Y", 1);
  EXPECT_EQ(Tail(fled.main, 5),
            (Lines{"Are you sure you wish to retreat? YES", "You find an escape route",
                   "The marsh wisp group chases you!", "Mist hangs over the reeds.", "CMD:"}));
  EXPECT_EQ(CellAt(fled, 0, -1), wisp_);
}

}  // namespace
