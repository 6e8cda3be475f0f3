// The iron key, the bow and the crate on the demo end to end, headless, as ExeMain runs at noon
// on tests/e2e/keys/north-door-bow-crate.txt: the hero readies the bow and the arrows found before
// a house, finds that no key fits the inn's door, opens the locked house's north door with the
// iron key, shoots a rat of the wisp's hollow dead across the marsh patch and flees, then opens
// the trapped crate on the hollow, and flees once more from the rat that chases the party. A shot
// after every step shows what the window showed then; the save holds the arrow spent and the
// crate's rations.
#include <gtest/gtest.h>

#include <string>

#include "DemoPlayFixture.h"
#include "shell/app/GameUI.h"

namespace {

using e2e::CellAt;
using e2e::Lines;
using e2e::LinesOf;
using e2e::Tail;

constexpr uint16_t kGrassTile = 1, kDoorTile = 10;

class DemoNorthDoorBowCrateTest : public e2e::DemoPlayFixture {
 protected:
  DemoNorthDoorBowCrateTest() {
    const e2e::DemoScreen shown([this](CGameUI& ui) {
      grass_ = e2e::TileCell(ui, kGrassTile);
      door_ = e2e::TileCell(ui, kDoorTile);
    });
  }

  uint64_t grass_ = 0, door_ = 0;
};

TEST_F(DemoNorthDoorBowCrateTest, TheKeyOpensTheNorthDoorTheBowShootsAndTheCrateIsTrapped) {
  ASSERT_EQ(Run("north-door-bow-crate.txt"), 1);
  for (size_t i = 0; i < shots_.size(); ++i) {
    SCOPED_TRACE(shots_[i].step);
    // The quit's answer ends the run before its shot.
    EXPECT_EQ(shots_[i].taken, i + 2 < shots_.size());
    e2e::ExpectNoErrorRows(shots_[i]);
  }

  // The bow and the arrows, taken and readied.
  EXPECT_EQ(Tail(After("key ENTER", 0).main, 2), (Lines{"GET 20 Arrows", "CMD:"}));
  EXPECT_EQ(Tail(After("key G", 1).main, 2), (Lines{"CMD: GET 1 Short bow", "CMD:"}));
  EXPECT_EQ(Tail(After("key ENTER", 1).main, 2), (Lines{"Short bow ready.", "CMD:"}));
  EXPECT_EQ(Tail(After("key ENTER", 2).main, 2), (Lines{"Arrows ready.", "CMD:"}));

  // The iron key from the inn's step; the inn's door is drawn into the wall, no key fits it.
  EXPECT_EQ(Tail(After("key G", 2).main, 2), (Lines{"CMD: GET 1 Iron key", "CMD:"}));
  EXPECT_EQ(Tail(After("key UP", 1).main, 3),
            (Lines{"CMD: UNLOCK DIRECTION-NORTH", "NO KEY WILL FIT!", "CMD:"}));

  // The north door, south of the party, opened with the iron key: the door gives way to grass.
  EXPECT_EQ(CellAt(After("key DOWN", 1), 0, 1), door_);
  const e2e::Shot& unlocked = After("key DOWN", 2);
  EXPECT_EQ(Tail(unlocked.main, 3),
            (Lines{"CMD: UNLOCK DIRECTION-SOUTH", "Unlocked with Iron key", "CMD:"}));
  EXPECT_EQ(CellAt(unlocked, 0, 1), grass_);
  EXPECT_EQ(Tail(After("key DOWN", 3).main, 2), (Lines{"CMD: SOUTH", "CMD:"}));

  // On the marsh patch the bow reaches the rat three cells north, which falls to one arrow.
  EXPECT_EQ(Tail(After("key UP 3", 2).main, 2), (Lines{"DIST: 3", "CMD:"}));
  EXPECT_EQ(Tail(After("key ENTER", 3).main, 4),
            (Lines{"CMD: ATTACK--HIT!!! (0% Marsh rat)", "Marsh rat KILLED!", "You gain: Gold coin",
                   "CMD:"}));
  EXPECT_EQ(Tail(After("key Y", 1).main, 5),
            (Lines{"Are you sure you wish to retreat? YES", "You find an escape route",
                   "The marsh rat group chases you!", "Mist hangs over the reeds.", "CMD:"}));

  // Back on the hollow, the crate's trap and its rations.
  EXPECT_EQ(
      Tail(After("key G", 3).main, 3),
      (Lines{"CMD: GET from Crate", "The marsh fever takes hold!", "[Press any key to continue]"}));
  EXPECT_EQ(Tail(After("key T").main, 4),
            (Lines{"Option? Take", "0: None", "1: 3 Rations", "Which?"}));

  // The save: an arrow spent of the twenty; the crate empty on the hollow.
  const Lines inventory = LinesOf(Saved("pc.dat"), "INV: ");
  ASSERT_EQ(inventory.size(), 1u);
  EXPECT_NE(inventory[0].find("; 10 10 19"), std::string::npos) << inventory[0];
  const Lines crate = LinesOf(Saved("map2.dat"), "INV: ");
  EXPECT_EQ(crate, Lines{"INV: 0"}) << testing::PrintToString(LinesOf(Saved("map2.dat"), ""));
}

}  // namespace
