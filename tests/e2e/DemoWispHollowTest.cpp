// The wisp's hollow on the demo end to end, headless, as ExeMain runs at a fixed local time on
// tests/e2e/keys/wisp-hollow.txt: the step into the hollow below the marsh's pools draws the
// party onto the patch of marsh grass of zoom map 4 against a pack from the marsh's table; fled
// from over the patch's south edge, the pack's leader waits on the hollow and chases the party,
// and the save keeps it there without its group's rewards. Won instead
// (tests/e2e/keys/hollow-victory.txt), the battle brings the party back onto the hollow, which
// draws it into no other. A shot after every step shows what the window showed then.
#include <gtest/gtest.h>

#include <string>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "shell/app/GameUI.h"

namespace {

using e2e::CellAt;
using e2e::Lines;
using e2e::Shot;
using e2e::Tail;

constexpr uint16_t kRatTile = 7, kWispTile = 14;

class DemoWispHollowTest : public e2e::DemoPlayFixture {
 protected:
  DemoWispHollowTest() {
    const e2e::DemoScreen shown([this](CGameUI& ui) {
      rat_ = e2e::TileCell(ui, kRatTile);
      wisp_ = e2e::TileCell(ui, kWispTile);
    });
  }

  // The cells of the view that show a rat or a wisp, dy * 100 + dx from the party.
  std::vector<int> Enemies(const Shot& shot) const {
    std::vector<int> cells;
    for (int dy = -e2e::kRows / 2; dy <= e2e::kRows / 2; ++dy)
      for (int dx = -e2e::kColumns / 2; dx <= e2e::kColumns / 2; ++dx) {
        const uint64_t cell = CellAt(shot, dx, dy);
        if (cell == rat_ || cell == wisp_) cells.push_back(dy * 100 + dx);
      }
    return cells;
  }

  uint64_t rat_ = 0, wisp_ = 0;
};

TEST_F(DemoWispHollowTest, TheHollowsLightsBringAPackWhoseLeaderWaitsOnTheHollowWhenFledFrom) {
  ASSERT_EQ(Run("wisp-hollow.txt"), 1);
  for (const Shot& shot : shots_) {
    SCOPED_TRACE(shot.step);
    for (const std::string& row : shot.main) {
      EXPECT_NE(row.rfind("ERROR", 0), 0u) << row;
      EXPECT_NE(row.rfind("SCRIPT ERROR", 0), 0u) << row;
      EXPECT_NE(row.rfind("WARNING", 0), 0u) << row;
    }
  }

  // Into the hollow: the lights, the patch's start script, and the pack of three, come one step
  // on toward the party from the script's cells three rows up, the view's farthest.
  const Shot& drawn = After("key DOWN", 1);
  EXPECT_EQ(Tail(drawn.main, 3),
            (Lines{"The lights gather around you!", "The reeds close in around you.", "CMD:"}));
  EXPECT_EQ(Enemies(drawn), (std::vector<int>{-300, -200, -198}));

  // Over the patch's south edge and away; the pack's leader chases the party.
  EXPECT_EQ(Tail(After("key DOWN", 3).main, 1), Lines{"Are you sure you wish to retreat?"});
  EXPECT_EQ(Tail(After("key Y", 1).main, 5),
            (Lines{"Are you sure you wish to retreat? YES", "You find an escape route",
                   "The marsh rat group chases you!", "Mist hangs over the reeds.", "CMD:"}));
  // A step north onto the pool shows the leader on the hollow, where the party entered the patch.
  EXPECT_EQ(CellAt(After("key UP"), 0, 1), rat_);

  // The save: the leader, a marsh rat, on the hollow (1 9) without its group's rewards; the
  // hollow's trigger fired.
  const std::string map = testsupport::ReadFile(Saved("map2.dat"));
  const size_t leader = map.find("\nC: 6 1 1 9;");
  ASSERT_NE(leader, std::string::npos) << map;
  const size_t next = map.find('\n', leader + 1);
  EXPECT_EQ(map.compare(next + 1, 15, "NOGROUPREWARDS\n"), 0) << map.substr(leader);
  const std::string triggers = testsupport::ReadFile(Saved("trigsave2.dat"));
  EXPECT_NE(triggers.find("TRIGGERS: 4\n"), std::string::npos) << triggers;
  EXPECT_NE(triggers.find("\nT: 3 4 1\n"), std::string::npos) << triggers;
}

TEST_F(DemoWispHollowTest, WonTheHollowsLightsDrawThePartyOnce) {
  ASSERT_EQ(Run("hollow-victory.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  EXPECT_EQ(Tail(After("key DOWN", 1).main, 3),
            (Lines{"The lights gather around you!", "The reeds close in around you.", "CMD:"}));
  // Won, the party is back on the marsh; back into the hollow after a step north, nothing
  // gathers, and the save holds the hollow's trigger fired.
  EXPECT_EQ(Tail(After("key W").main, 2), (Lines{"Victory!", "Mist hangs over the reeds."}));
  EXPECT_EQ(Tail(After("key DOWN", 2).main, 2), (Lines{"CMD: SOUTH", "CMD:"}));
  const std::string triggers = testsupport::ReadFile(Saved("trigsave2.dat"));
  EXPECT_NE(triggers.find("\nT: 3 4 1\n"), std::string::npos) << triggers;
}

}  // namespace
