// Creature and NPC definitions made by the demo's scripts end to end, headless, as ExeMain runs
// at a fixed local time on the key script tests/e2e/keys/guard-lurker.txt: the guard's greeting
// replaced beside him until the party leaves the village, and the marsh's bog lurker, whose
// definition the marsh's start script makes at each arrival and binds it to, in the reeds on
// both visits; at the end the reeds north of the causeway walked into.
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
using e2e::TileCell;

constexpr uint16_t kRatTile = 7, kReedsTile = 18;

class DemoGuardLurkerTest : public e2e::DemoPlayFixture {
 protected:
  DemoGuardLurkerTest() {
    const e2e::DemoScreen shown([this](CGameUI& ui) {
      ratCell_ = TileCell(ui, kRatTile);
      reedsCell_ = TileCell(ui, kReedsTile);
    });
  }

  uint64_t ratCell_ = 0, reedsCell_ = 0;
};

TEST_F(DemoGuardLurkerTest, TheGuardsWordLastsInTheVillageAndTheLurkerIsBoundAtEachArrival) {
  ASSERT_EQ(Run("guard-lurker.txt"), 1);
  for (const Shot& shot : shots_) {
    SCOPED_TRACE(shot.step);
    if (&shot == &shots_.back()) break;  // the answer that ends the run
    ASSERT_TRUE(shot.taken);
    e2e::ExpectNoErrorRows(shot);
  }

  // Beside the guard his word is the script's, and his ration for the road is not offered.
  EXPECT_EQ(Tail(After("key RIGHT", 0).main, 3),
            (Lines{"CMD: TALK -- EAST -- Guard",
                   "The marsh took my brother. Take a light if you go.", "CMD:"}));

  // In the reeds south of the causeway a creature with the rat's tile: the bog lurker.
  const Shot& looked = After("key DOWN", 1);
  EXPECT_EQ(Tail(looked.main, 5), (Lines{"CMD: LOOK -- SOUTH -- Bog lurker",
                                         "A rat the size of a cat, slick with marsh mud.",
                                         "HP: 100%", "Behavior: Staying in place", "CMD:"}));
  EXPECT_EQ(CellAt(looked, 0, 1), ratCell_);

  // Back in the village, from the path's end south of him, the guard is himself again (after
  // the step north to him and the two blows north on the zoom map).
  EXPECT_EQ(Tail(After("key UP", 3).main, 4),
            (Lines{"CMD: TALK -- NORTH -- Guard", "Move along. The marsh is no place for a stroll.",
                   "Here, you look hungry.", "CMD:"}));

  // And in the marsh again, the lurker lies where it was, bound to its new definition.
  const Shot& again = After("key DOWN", 2);
  EXPECT_EQ(Tail(again.main, 5), Tail(looked.main, 5));
  EXPECT_EQ(CellAt(again, 0, 1), ratCell_);

  // The reeds north of the causeway walked into.
  const Shot& besideReeds = shots_[size_t(&again - shots_.data()) + 1];
  ASSERT_EQ(besideReeds.step, "key RIGHT");
  EXPECT_EQ(CellAt(besideReeds, 0, -1), reedsCell_);
  const Shot& inReeds = shots_[size_t(&again - shots_.data()) + 2];
  EXPECT_EQ(Tail(inReeds.main, 2), (Lines{"CMD: NORTH", "CMD:"}));
  EXPECT_EQ(CellAt(inReeds, 0, 1), CellAt(again, 1, 0));

  // The marsh as it was left the first time: the lurker first in its list, ahead of the rats,
  // and the rat that took its place killed.
  const std::string marsh = Saved("map2.dat");
  EXPECT_EQ(e2e::LinesOf(marsh, "C: 1 "), Lines{"C: 1 12 4 8; 12 0 2"})
      << testsupport::ReadFile(marsh);
  EXPECT_EQ(e2e::LinesOf(marsh, "TEMPDEF").size(), 1u);
  EXPECT_TRUE(e2e::LinesOf(marsh, "C: 5 ").empty());
}

}  // namespace
