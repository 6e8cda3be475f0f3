// Mara's trade and her word on the mine end to end, headless, as ExeMain runs at a fixed local
// time on the key script tests/e2e/keys/mara-trade.txt: the scenario's hero takes the torch
// from the inn's chest, gives no answer to the menu of what Mara buys, then sells her both
// torches from it, and it lists nothing; asked of the mine, she holds the view on its entrance
// until a key and gives it back. The main text display, the status panel (gold and torches) and
// the view are read from a shot after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "shell/app/GameUI.h"

namespace {

using e2e::Lines;
using e2e::Shot;
using e2e::Tail;

using e2e::kCell;

class DemoMaraTradeTest : public e2e::DemoPlayFixture {
 protected:
  static int Gold(const Shot& shot) {
    EXPECT_GE(shot.side.size(), 4u);
    const std::string line = shot.side.size() >= 4 ? shot.side[3] : "";
    return line.rfind("GOLD=", 0) == 0 ? std::stoi(line.substr(5)) : -1;
  }
  // The pixels of a cell of the overhead view.
  uint32_t Cell(const Shot& shot, int column, int row) const {
    return testsupport::RegionChecksum(shot.picture, mapX_ + column * kCell, mapY_ + row * kCell,
                                       kCell, kCell);
  }

  int mapX_ = 0, mapY_ = 0;
  e2e::DemoScreen layout_{[this](CGameUI& ui) {
    mapX_ = ui.mapX;
    mapY_ = ui.mapY;
  }};
};

TEST_F(DemoMaraTradeTest, SheBuysTheTorchesAndShowsTheMine) {
  ASSERT_EQ(Run("mara-trade.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  const Shot& menu = After("key ENTER", 2);
  EXPECT_EQ(Tail(menu.main, 3), (Lines{"> TRADE", "1: Torch for 10 gold", "Sell which?"}));
  // No answer sells nothing, though she would buy.
  const Shot& declined = After("key ENTER", 3);
  EXPECT_EQ(Tail(declined.main, 3), (Lines{"Sell which?", "Another time, then.", ">"}));
  EXPECT_EQ(Gold(declined), Gold(menu));
  ASSERT_GE(declined.side.size(), 5u);
  EXPECT_EQ(declined.side[4], "TRCH=0002");
  const Shot& sold = After("key ENTER", 6);
  EXPECT_EQ(Tail(sold.main, 5),
            (Lines{"Sell which? 1", "How many (you have 2)? 2", "Mara takes the torch.",
                   "The bell of Brindlemoor rings.", ">"}));
  EXPECT_EQ(Gold(sold) - Gold(menu), 2 * 10);
  // The torch count follows the sale at once, as the gold does, while she still talks.
  ASSERT_GE(sold.side.size(), 5u);
  EXPECT_EQ(menu.side[4], "TRCH=0002");
  EXPECT_EQ(sold.side[4], "TRCH=0000");
  EXPECT_EQ(Tail(After("key ENTER", 7).main, 4),
            (Lines{"> TRADE", "(none)", "Come back when you have something.", ">"}));

  const Shot& mine = After("key ENTER", 8);
  EXPECT_EQ(Tail(mine.main, 3), (Lines{"> ENTRANCE", "There, past the wall: the old mine.",
                                       "[Press any key to continue]"}));
  const Shot& back = After("key ENTER", 9);
  EXPECT_EQ(Tail(back.main, 1), Lines{">"});
  // The hero at 13 4 drawn at its own cell in the view held on 15 1, then on the view's centre.
  EXPECT_EQ(Cell(mine, 3, 6), Cell(back, 5, 3));
  EXPECT_NE(Cell(mine, 5, 3), Cell(back, 5, 3));

  // The inventory listing: no torch left.
  const Lines& listed = After("key CTRL+I").main;
  const auto listing = std::find(listed.begin(), listed.end(), "CMD: INVENTORY:");
  ASSERT_NE(listing, listed.end());
  EXPECT_EQ(
      std::count_if(listing, listed.end(),
                    [](const std::string& row) { return row.find("Torch") != std::string::npos; }),
      0)
      << testing::PrintToString(listed);
}

}  // namespace
