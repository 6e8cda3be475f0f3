// The vector frame and tile commands of the demo's scripts end to end, headless, as ExeMain runs
// on the key script tests/e2e/keys/mine-vein.txt: the once trigger in the old mine's side
// corridor gives the rock's face a vein of gold, seen on the next redraw; climbing out of the
// mine undoes it, and the walls are plain rock on the way back in.
#include <gtest/gtest.h>

#include "DemoPlayFixture.h"
#include "TestSupport.h"

namespace {

using e2e::Lines;
using e2e::Shot;
using e2e::Tail;

using e2e::kCell;
using e2e::kColumns;
using e2e::kRows;
constexpr uint32_t kGold = 0xE6BE28;  // 230 190 40

uint64_t MapPicture(const Shot& shot) {
  return testsupport::RegionChecksum(shot.picture, 0, 0, kColumns * kCell, kRows * kCell);
}

// The pixels of the first-person view in the vein's colour.
int Gold(const Shot& shot) {
  int count = 0;
  for (int y = 0; y < kRows * kCell; ++y)
    for (int x = 0; x < kColumns * kCell; ++x) count += (shot.picture.At(x, y) & 0xFFFFFF) == kGold;
  return count;
}

class DemoMineVeinTest : public e2e::DemoPlayFixture {};

TEST_F(DemoMineVeinTest, TheVeinShowsUntilThePartyClimbsOut) {
  ASSERT_EQ(Run("mine-vein.txt"), 1);
  for (const Shot& shot : shots_) {
    SCOPED_TRACE(shot.step);
    if (&shot == &shots_.back()) break;  // the answer that ends the run
    ASSERT_TRUE(shot.taken);
    e2e::ExpectNoErrorRows(shot);
  }

  // From 4 4 facing south the rock is plain; the step onto the vein finds it, and the step back
  // to 4 4 draws the same walls with the gold strokes.
  const Shot& before = After("key UP", 0);
  EXPECT_EQ(Gold(before), 0);
  EXPECT_EQ(Tail(After("key UP", 1).main, 3),
            (Lines{"CMD: ADVANCE", "A vein of gold glints in the rock.", "CMD:"}));
  const Shot& vein = After("key DOWN");
  EXPECT_EQ(Tail(vein.main, 2), (Lines{"CMD: RETREAT", "CMD:"}));
  EXPECT_GT(Gold(vein), 0);
  EXPECT_NE(MapPicture(vein), MapPicture(before));

  // Up the ladder and back down: the walls are plain rock again, drawn as on the first visit,
  // and the vein is not found a second time.
  EXPECT_EQ(Tail(After("key K").main, 3),
            (Lines{"CMD: KLIMB-Ladder", "You climb the ladder back into the daylight.", "CMD:"}));
  const Shot& again = After("key UP", 3);
  EXPECT_EQ(Gold(again), 0);
  EXPECT_EQ(MapPicture(again), MapPicture(before));
  const Shot& passed = After("key UP", 4);
  EXPECT_EQ(Tail(passed.main, 2), (Lines{"CMD: ADVANCE", "CMD:"}));
  EXPECT_EQ(MapPicture(passed), MapPicture(After("key UP", 1)));
}

}  // namespace
