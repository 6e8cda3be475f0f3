// The save written as the party leaves a map, end to end on the demo, headless, as ExeMain runs
// on the key scripts tests/e2e/keys/gate-leave-refused.txt and gate-return.txt: a crossing whose
// save fails keeps the party on the village, and the save made on the marsh after the next
// crossing holds the village as the party left it, its gate's trigger fired.
#include <gtest/gtest.h>

#include <string>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "platform/Platform.h"

namespace {

using e2e::Lines;
using e2e::Tail;

bool Shows(const Lines& rows, const std::string& text) {
  for (const std::string& row : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

class DemoMapLeaveSaveTest : public e2e::DemoPlayFixture {
 protected:
  // The current save of a new game, at the village's start.
  DemoMapLeaveSaveTest() { SaveNewGame(); }
};

TEST_F(DemoMapLeaveSaveTest, ACrossingWhoseSaveFailsKeepsThePartyAndTheNextSaveHoldsTheVillage) {
  plat::FailRenames(1);
  ASSERT_EQ(Run("gate-leave-refused.txt"), 1);
  plat::FailRenames(0);
  EXPECT_TRUE(Shows(After("key RIGHT 17").main, "The marsh road leads east."));
  // The save fails, the command with it, and the party is still at the gate.
  const Lines refused = After("key Y").main;
  EXPECT_EQ(Tail(refused, 7),
            (Lines{"Are you sure you wish to exit? YES",
                   "ERROR (SaveGame): Could not rename save\\Default1 to save\\Default1.old",
                   "ERROR (SaveGame): Save failed; save\\Default1 is as it was",
                   "ERROR: Failed to save game",
                   "ERROR (LeaveMap): Map 1 could not be saved; the party stays on it",
                   "ERROR (GAME UI): Error in game routine", "CMD:"}));
  EXPECT_EQ(Tail(After("key Y", 1).main, 4),
            (Lines{"Are you sure you wish to exit? YES", "East: the Sedge Marsh.",
                   "Mist hangs over the reeds.", "CMD:"}));

  plat::headless::Reset();
  shots_.clear();
  ASSERT_EQ(Run("gate-return.txt"), 1);
  EXPECT_EQ(Tail(After("key Y").main, 2), (Lines{"West: Brindlemoor.", "CMD:"}));
  // The gate's trigger, fired before the failed save, stays fired.
  EXPECT_EQ(Tail(After("key LEFT", 1).main, 2), (Lines{"CMD: WEST", "CMD:"}));
}

}  // namespace
