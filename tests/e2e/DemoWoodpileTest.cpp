// The woodpile behind the smithy end to end, headless, as ExeMain runs at a fixed local time on
// the key script tests/e2e/keys/woodpile.txt: the trigger's script makes a marsh rat on the cell
// beside the party and moves the signpost one cell east, the rat bites when a turn passes, and
// no save is made with it beside the party.
// A shot after every step shows what the window showed then.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "framework/BArraySet.h"
#include "platform/Headless.h"
#include "shell/app/GameUI.h"

namespace {

using e2e::CellAt;
using e2e::kCell;
using e2e::kColumns;
using e2e::kRows;
using e2e::Lines;
using e2e::Shot;
using e2e::TileCell;

constexpr uint16_t kRatTile = 7, kSignpostTile = 9;

class DemoWoodpileTest : public e2e::DemoPlayFixture {
 protected:
  DemoWoodpileTest() {
    const e2e::DemoScreen shown([this](CGameUI& ui) {
      for (auto [tile, cell] : {std::pair{kRatTile, &ratCell_}, {kSignpostTile, &signpostCell_}}) {
        *cell = TileCell(ui, tile);
      }
    });
  }

  uint64_t ratCell_ = 0, signpostCell_ = 0;
};

TEST_F(DemoWoodpileTest, ARatBoltsOutOfTheWoodpileAndTheSignpostTipsOver) {
  ASSERT_EQ(Run("woodpile.txt"), 1);
  for (size_t i = 0; i < shots_.size(); ++i) {
    const Shot& shot = shots_[i];
    SCOPED_TRACE(shot.step);
    // The quit's answer ends the run before its shot.
    ASSERT_EQ(shot.taken, i + 2 < shots_.size());
    e2e::ExpectNoErrorRows(shot);
  }

  // On the woodpile: the script's lines, and the rat on the cell east of the party.
  const Shot& stirred = After("key LEFT");
  EXPECT_EQ(e2e::Tail(stirred.main, 4),
            (Lines{"Something stirs in the woodpile...", "A marsh rat bolts out!",
                   "The signpost tips over.", "CMD:"}))
      << testing::PrintToString(stirred.main);
  EXPECT_EQ(CellAt(stirred, 1, 0), ratCell_);
  // A turn, and it bites.
  const Lines bitten = After("key SPACE").main;
  EXPECT_TRUE(std::any_of(bitten.begin(), bitten.end(), [](const std::string& row) {
    return row.rfind("Marsh rat ATTACKS--", 0) == 0;
  })) << testing::PrintToString(bitten);

  // Danger beside the party: the save is refused and writes nothing.
  EXPECT_EQ(e2e::Tail(After("key F3").main, 3),
            (Lines{"CMD: Save Game", "NOT WHEN DANGER NEARBY!", "CMD:"}));
  EXPECT_FALSE(std::filesystem::exists(Saved("map1.dat")));

  // From 15 8 the crossroads show down the row: the signpost stands one cell east of where it
  // stood.
  const Shot& west = After("key LEFT 2");
  EXPECT_EQ(CellAt(west, -4, 0), signpostCell_);
  EXPECT_NE(CellAt(west, -5, 0), signpostCell_);
}

}  // namespace
