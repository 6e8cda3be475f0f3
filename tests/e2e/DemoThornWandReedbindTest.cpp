// The thorn wand and Reedbind on the demo end to end, headless, as ExeMain runs at a fixed local
// time on the key script tests/e2e/keys/thorn-wand-reedbind.txt: the wand taken in the smith's
// house kills a marsh rat picked with the target cursor, and Reedbind binds the next rat, which
// then stays on its cell; the save holds the marsh without the dead rat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoPlayFixture.h"

namespace {

using e2e::CellAt;
using e2e::Lines;
using e2e::Shot;
using e2e::Tail;

constexpr uint16_t kRatTile = 7;

class DemoThornWandReedbindTest : public e2e::DemoPlayFixture {
 protected:
  DemoThornWandReedbindTest() {
    const e2e::DemoScreen shown([this](CGameUI& ui) { ratCell_ = e2e::TileCell(ui, kRatTile); });
  }

  uint64_t ratCell_ = 0;
};

TEST_F(DemoThornWandReedbindTest, TheWandKillsARatAndTheReedsBindTheNext) {
  ASSERT_EQ(Run("thorn-wand-reedbind.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  EXPECT_EQ(Tail(After("key G").main, 2), (Lines{"CMD: GET 1 Thorn wand", "CMD:"}));

  // The rat four steps east along the causeway, picked with the cursor and killed.
  EXPECT_EQ(CellAt(After("key SPACE"), 4, 0), ratCell_);
  EXPECT_EQ(Tail(After("key ENTER", 10).main, 4), (Lines{"WHICH? 1", "-", "DIST: 0", "CMD:"}));
  EXPECT_EQ(Tail(After("key RIGHT 4").main, 2), (Lines{"DIST: 4", "CMD:"}));
  EXPECT_EQ(Tail(After("key ENTER", 11).main, 4),
            (Lines{"CMD: --HIT!!! (0% Marsh rat)", "Marsh rat KILLED!", "You gain: Gold coin: 21",
                   "CMD:"}));
  EXPECT_NE(CellAt(After("key ENTER", 11), 4, 0), ratCell_);

  // The next rat two steps east, bound by the reeds with the bog lurker and the heron that stand
  // within two steps: it stays there while turns pass.
  EXPECT_EQ(CellAt(After("key SPACE 3"), 2, 0), ratCell_);
  EXPECT_EQ(
      Tail(After("key ENTER", 13).main, 5),
      (Lines{"The reeds rustle and knot together at your word.", "Marsh rat movement immobilized!",
             "Bog lurker movement immobilized!", "Great heron movement immobilized!", "CMD:"}));
  for (int pass = 1; pass <= 3; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(CellAt(After("key SPACE", pass), 2, 0), ratCell_);
  }

  EXPECT_EQ(Tail(After("key ENTER", 14).main, 3),
            (Lines{"CMD: Save Game", "Please enter save name: reeds", "CMD:"}));
  // The marsh's list in the save: the bog lurker first, the first rat gone, the bound one where
  // it stood.
  const Lines kept = e2e::LinesOf(Saved("map2.dat"), "C: ");
  ASSERT_GE(kept.size(), 2u);
  EXPECT_EQ(kept[0].rfind("C: 1 12 4 8", 0), 0u) << kept[0];
  EXPECT_EQ(kept[1].rfind("C: 2 1 4 7", 0), 0u) << kept[1];
}

}  // namespace
