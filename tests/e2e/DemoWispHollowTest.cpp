// The wisp's hollow on the demo end to end, headless, as ExeMain runs at a fixed local time on
// tests/e2e/keys/wisp-hollow.txt: the step into the hollow below the marsh's pools calls a marsh
// rat out onto the grass beside the party, whose attack draws the party onto the patch of marsh
// grass of zoom map 4 against its pack; fled from over the patch's south edge, the rat waits
// beside the party, as any rat fled from does, and the save keeps it there with its pack; a step
// on, it chases the party. Won instead (tests/e2e/keys/hollow-victory.txt), the battle brings the
// party back onto the hollow without the rat, and the hollow draws it into no other. A shot after
// every step shows what the window showed then.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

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

// The cells of the creatures of a map data file, as "x y".
std::vector<std::string> CreatureCells(const std::string& map) {
  std::vector<std::string> cells;
  std::istringstream lines(map);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string key, x, y;
    int id = 0, def = 0;
    if (!(words >> key >> id >> def >> x >> y) || key != "C:") continue;
    if (y.back() == ';') y.pop_back();
    cells.push_back(x + " " + y);
  }
  return cells;
}

TEST_F(DemoWispHollowTest, TheHollowsLightsCallARatBesideThePartyThatWaitsThereWhenFledFrom) {
  ASSERT_EQ(Run("wisp-hollow.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);

  // Into the hollow: the lights, the rat's attack, the patch's start script, and the pack of
  // three on the view's farthest row.
  const Shot& drawn = After("key DOWN", 1);
  EXPECT_EQ(Tail(drawn.main, 4), (Lines{"The lights gather around you!", "Marsh rat ATTACKS",
                                        "The reeds close in around you.", "CMD:"}));
  EXPECT_EQ(Enemies(drawn), (std::vector<int>{-301, -300, -299}));

  // Over the patch's south edge and away; back on the hollow the rat stands south of the party.
  EXPECT_EQ(Tail(After("key DOWN", 3).main, 1), Lines{"Are you sure you wish to retreat?"});
  const Shot& fled = After("key Y", 1);
  EXPECT_EQ(Tail(fled.main, 5),
            (Lines{"Are you sure you wish to retreat? YES", "You find an escape route",
                   "The marsh rat group chases you!", "Mist hangs over the reeds.", "CMD:"}));
  EXPECT_EQ(CellAt(fled, 0, 1), rat_);

  // The save right after: the party on the hollow (1 9), the rat (6) on the grass south of it
  // with its pack kept under its id, and no creature on the party's cell; the hollow's trigger
  // fired.
  const Lines party = e2e::LinesOf(Saved("pc.dat"), "POS: ");
  EXPECT_EQ(party, Lines{"POS: 2 1 9 0"});
  const std::string map = testsupport::ReadFile(Saved("map2.dat"));
  EXPECT_NE(map.find("\nC: 6 1 1 10;"), std::string::npos) << map;
  const std::vector<std::string> creatures = CreatureCells(map);
  EXPECT_EQ(std::count(creatures.begin(), creatures.end(), "1 9"), 0) << map;
  const Lines kept = e2e::LinesOf(Saved("egsave2.dat"), "EI: ");
  ASSERT_EQ(kept.size(), 1u) << testsupport::ReadFile(Saved("egsave2.dat"));
  EXPECT_EQ(kept[0].rfind("EI: 6 ", 0), 0u) << kept[0];
  const std::string triggers = testsupport::ReadFile(Saved("trigsave2.dat"));
  EXPECT_NE(triggers.find("TRIGGERS: 4\n"), std::string::npos) << triggers;
  EXPECT_NE(triggers.find("\nT: 3 4 1\n"), std::string::npos) << triggers;

  // A step north onto the pool, and the rat follows onto the hollow.
  EXPECT_EQ(CellAt(After("key UP"), 0, 1), rat_);
}

TEST_F(DemoWispHollowTest, WonTheHollowsLightsDrawThePartyOnce) {
  ASSERT_EQ(Run("hollow-victory.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  EXPECT_EQ(Tail(After("key DOWN", 1).main, 4),
            (Lines{"The lights gather around you!", "Marsh rat ATTACKS",
                   "The reeds close in around you.", "CMD:"}));
  // Won, the party is back on the marsh with the pack's coins, the rat gone from beside it; back
  // into the hollow after a step north, nothing gathers, and the save holds the hollow's trigger
  // fired.
  const Shot& won = After("key W");
  EXPECT_EQ(Tail(won.main, 3),
            (Lines{"Victory!", "You gain: Gold coin: 3", "Mist hangs over the reeds."}));
  EXPECT_NE(CellAt(won, 0, 1), rat_);
  EXPECT_EQ(Tail(After("key DOWN", 2).main, 2), (Lines{"CMD: SOUTH", "CMD:"}));
  const std::string triggers = testsupport::ReadFile(Saved("trigsave2.dat"));
  EXPECT_NE(triggers.find("\nT: 3 4 1\n"), std::string::npos) << triggers;
}

}  // namespace
