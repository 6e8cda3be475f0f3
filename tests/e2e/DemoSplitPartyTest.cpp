// The demo's party of two split end to end, headless, as ExeMain runs on the key script
// tests/e2e/keys/split-party.txt: listed, split on the village path, each member walking in
// turn, a torch traded from one member to the other, gathered again and saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoParty.h"
#include "DemoPlayFixture.h"

namespace {

using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;

class DemoSplitPartyTest : public e2e::DemoPlayFixture {};

TEST_F(DemoSplitPartyTest, TheSplitPartyWalksInTurnTradesAndGathers) {
  e2e::SaveDemoPartyOfTwo();
  ASSERT_EQ(Run("split-party.txt"), 1);
  for (const Shot& shot : shots_) {
    SCOPED_TRACE(shot.step);
    for (const std::string& row : shot.main) {
      EXPECT_NE(row.rfind("ERROR", 0), 0u) << row;
      EXPECT_NE(row.rfind("WARNING", 0), 0u) << row;
    }
  }
  EXPECT_EQ(Tail(After("key L").main, 6),
            (Lines{"CMD: PARTY -- LIST", "Active: Wren", "Party: (unsplit)", "1: Wren  HP 12/12",
                   "2: Tamsin  HP 12/12", "CMD:"}));
  EXPECT_EQ(Tail(After("key UP").main, 2), (Lines{"CMD: PARTY -- SPLIT -- NORTH", "CMD:"}));
  // Each walks in slot order, and the world's turn after the second.
  EXPECT_EQ(Tail(After("key UP", 1).main, 3), (Lines{"CMD: NORTH", "TURN: Tamsin", "CMD:"}));
  EXPECT_EQ(Tail(After("key DOWN").main, 3), (Lines{"CMD: SOUTH", "TURN: Wren", "CMD:"}));
  EXPECT_EQ(Tail(After("key S", 1).main, 3),
            (Lines{"CMD: PARTY -- UNSPLIT", "You must gather your party before you can unsplit",
                   "CMD:"}));
  EXPECT_EQ(Tail(After("key LEFT").main, 6),
            (Lines{"CMD: PARTY -- TRADE FROM -- WEST -- Tamsin", "0: None", "1: Torch (1)",
                   "2: Gold coin (12)", "3: Rations (10)", "Which?"}));
  EXPECT_EQ(Tail(After("key ENTER").main, 2), (Lines{"TURN: Tamsin", "CMD:"}));
  EXPECT_EQ(Tail(After("key S", 2).main, 2), (Lines{"CMD: PARTY -- UNSPLIT", "CMD:"}));
  // Wren holds both torches, Tamsin's stack is empty.
  EXPECT_EQ(LinesOf(Saved("pc.dat"), "INV:"), (Lines{"INV: 21; 1 1 2; 2 2 12; 5 5 10"}));
  EXPECT_EQ(LinesOf(Saved("pc2.dat"), "INV:"), (Lines{"INV: 21; 1 1 0; 2 2 12; 5 5 10"}));
}

}  // namespace
