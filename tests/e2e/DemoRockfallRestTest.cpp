// The harm, heal and player action commands of the demo's scripts end to end, headless, as
// ExeMain runs at a fixed local time on the key script tests/e2e/keys/rockfall-rest.txt: a
// created Hedgewitch walks down the old mine's side corridor onto the rockfall, which hurts her
// and throws her back a cell; Hearthglow mends part of it; climbed out, she lies down in the
// inn's bed, which mends the rest, gives her spell points back and lets the night's turns pass,
// and the kindling by the hearth is gathered up. The saves before and after the night tell the
// turns and the hit points. A shot after every step shows what the window showed then.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "framework/CombinedFile.h"

namespace {

using e2e::kCell;
using e2e::kColumns;
using e2e::kRows;
using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;

// The Enter keys of the character's creation come first: the cast's is the eleventh.
constexpr int kCastEnter = 10;

uint64_t MapPicture(const Shot& shot) {
  return testsupport::RegionChecksum(shot.picture, 0, 0, kColumns * kCell, kRows * kCell);
}

// The torch's light points of a save folder's save.dat.
int LightPoints(const std::string& saveDat) {
  const Lines light = LinesOf(saveDat, "LIGHT: ");
  int points = -1;
  if (light.size() == 1) std::sscanf(light[0].c_str(), "LIGHT: %d", &points);
  return points;
}

class DemoRockfallRestTest : public e2e::DemoPlayFixture {
 protected:
};

TEST_F(DemoRockfallRestTest, HurtByTheRockfallMendedByHearthglowAndTheInnsBed) {
  ASSERT_EQ(Run("rockfall-rest.txt"), 1);
  // The last two steps are the answer that ends the run and the key never read.
  for (size_t i = 0; i + 2 < shots_.size(); ++i) {
    SCOPED_TRACE(shots_[i].step);
    ASSERT_TRUE(shots_[i].taken);
    for (const std::string& row : shots_[i].main) {
      EXPECT_NE(row.rfind("SCRIPT ERROR", 0), 0u) << row;
      EXPECT_NE(row.rfind("ERROR", 0), 0u) << row;
      EXPECT_NE(row.rfind("WARNING", 0), 0u) << row;
    }
  }

  // The rockfall at 4 6: the save fails, six of seven hit points go, and the party stands at
  // 4 5 again, facing south: the view is the one of a step back to 4 4 and forward again.
  const Shot& vein = After("key UP 2");
  ASSERT_GE(vein.side.size(), 6u);
  EXPECT_EQ(vein.side[0], "H.P.=0007");
  const Shot& rockfall = After("key UP");
  EXPECT_EQ(Tail(rockfall.main, 5), (Lines{"CMD: ADVANCE", "Rocks crash down from the ceiling!",
                                           "You take 6 point(s) of damage!",
                                           "The side passage is buried under the fall.", "CMD:"}));
  ASSERT_GE(rockfall.side.size(), 6u);
  EXPECT_EQ(rockfall.side[0], "H.P.=0001");
  EXPECT_EQ(Tail(After("key DOWN").main, 2), (Lines{"CMD: RETREAT", "CMD:"}));
  const Shot& forward = After("key UP", 1);
  EXPECT_EQ(Tail(forward.main, 2), (Lines{"CMD: ADVANCE", "CMD:"}));
  EXPECT_EQ(MapPicture(rockfall), MapPicture(forward));

  // Hearthglow mends five, with nothing to cure, for four spell points.
  const Shot& glow = After("key ENTER", kCastEnter);
  EXPECT_EQ(Tail(glow.main, 5),
            (Lines{"Hearthglow", "A warm glow, like a hearth fire, spreads through you.",
                   "Gained 5 HP (6/7)", "No effect", "CMD:"}));
  ASSERT_GE(glow.side.size(), 6u);
  EXPECT_EQ(glow.side[0], "H.P.=0006");
  EXPECT_EQ(glow.side[5], "S.P.=0007");

  // The bed behind the hearth: the last hit point and the spell points back, nothing to cure,
  // the inn's own word while she sleeps, and the kindling gathered up.
  const Shot& bed = After("key LEFT", 2);
  EXPECT_EQ(Tail(bed.main, 8),
            (Lines{"CMD: WEST", "Gained 1 HP (7/7)", "Gained 4 SP (11/11)", "No effect",
                   "Smoke and ale: the inn.", "You sleep until the fire burns low.",
                   "You gather up the kindling by the hearth.", "CMD:"}));
  ASSERT_GE(bed.side.size(), 6u);
  EXPECT_EQ(bed.side[0], "H.P.=0007");
  EXPECT_EQ(bed.side[5], "S.P.=0011");
  const Lines& listed = After("key CTRL+I").main;
  EXPECT_NE(std::find(listed.begin(), listed.end(), "Kindling: 1 (W:0.5)"), listed.end())
      << testing::PrintToString(listed);

  // Saved on the mine entrance before the night and after it: the torch burnt for the step and
  // the eight turns of the night, the hit and spell points full, the kindling carried and gone
  // from the village.
  testsupport::TempDir climbed;
  ASSERT_EQ(CFUncombineDirFiles(play_.File("save/climbed.cf").c_str(), climbed.path().c_str()), 1);
  const int before = LightPoints(climbed.File("save.dat"));
  ASSERT_GT(before, 9);
  EXPECT_EQ(LightPoints(Saved("save.dat")), before - 1 - 8);
  EXPECT_EQ(LinesOf(climbed.File("pc.dat"), "HP: "), Lines{"HP: 6 7"});
  EXPECT_EQ(LinesOf(Saved("pc.dat"), "HP: "), Lines{"HP: 7 7"});
  EXPECT_EQ(LinesOf(Saved("pc.dat"), "SP: "), Lines{"SP: 11 11"});
  const Lines inventory = LinesOf(Saved("pc.dat"), "INV: ");
  ASSERT_EQ(inventory.size(), 1u);
  EXPECT_NE(inventory[0].find("; 22 22 1"), std::string::npos) << inventory[0];
  for (const std::string& row : LinesOf(Saved("map1.dat"), "I: "))
    EXPECT_EQ(row.find(" 22 14 2;"), std::string::npos) << row;
  EXPECT_FALSE(LinesOf(climbed.File("map1.dat"), "I: 24 22 14 2;").empty());
}

}  // namespace
