// Mara's ring and the reed buyer on the demo end to end, headless, as ExeMain runs at a fixed
// local time: on tests/e2e/keys/mara-ring.txt the scenario's hero asks Mara about her ring
// before it is found; on tests/e2e/keys/reed-buyer.txt a hero made from the template of
// tests/fixtures/ring-hero (the demo's, with the ring from the mine in the pack) buys two bundles
// of reeds into the boat's hold at the jetty and sells them back, then hands the ring over for
// coins, a charm and a deed counted in a stored value, which wins the game. The End Menu's save
// holds the coins, the stored deed, the quest's flag and a hold without reeds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "framework/CombinedFile.h"
#include "framework/FileOps.h"

namespace {

namespace fs = std::filesystem;
using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;

class DemoReedBuyerTest : public e2e::DemoPlayFixture {
 protected:
  void ExpectNoErrors() const {
    for (const Shot& shot : shots_) {
      SCOPED_TRACE(shot.step);
      for (const std::string& row : shot.main) {
        EXPECT_EQ(row.find("ERROR"), std::string::npos) << row;
        EXPECT_NE(row.rfind("WARNING", 0), 0u) << row;
      }
    }
  }
};

// The status panel's row of a counter, e.g. "GOLD".
std::string Panel(const Shot& shot, const std::string& counter) {
  for (const std::string& row : shot.side)
    if (row.rfind(counter + "=", 0) == 0) return row.substr(counter.size() + 1);
  return "";
}

TEST_F(DemoReedBuyerTest, MaraAsksForHerRing) {
  ASSERT_EQ(Run("mara-ring.txt"), 1);
  ExpectNoErrors();
  const Shot& asked = After("key ENTER", 0);
  EXPECT_EQ(Tail(asked.main, 3),
            (Lines{"> RING", "Bring me the ring and you will not regret it.", ">"}));
  EXPECT_EQ(Panel(asked, "GOLD"), "0012");
}

TEST_F(DemoReedBuyerTest, ReedsBoughtAndSoldBackAndTheRingRewardedWinsTheGame) {
  fs::copy_file(std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/ring-hero/pc.dat", "DATA1/pc.dat",
                fs::copy_options::overwrite_existing);
  ASSERT_EQ(Run("reed-buyer.txt"), 1);
  ExpectNoErrors();

  // On the jetty: the price, no reeds in the boat, two bundles loaded for six coins.
  EXPECT_EQ(Tail(After("key UP", 0).main, 4), (Lines{"CMD: NORTH", "Fresh reeds fetch 4 a bundle.",
                                                     "1: Boat 0/20 (2E 0N)", "Which?"}));
  const Shot& bought = After("key ENTER", 1);
  EXPECT_EQ(
      Tail(bought.main, 6),
      (Lines{"Which? 1", "No reeds? Two bundles are yours for six coins.", "1: Boat 0/20 (2E 0N)",
             "Which? 1", "He lays two bundles in the boat.", "CMD:"}));
  EXPECT_EQ(Panel(bought, "GOLD"), "0006");

  // Back on the jetty: the bundles chosen from the hold and sold, both of them.
  EXPECT_EQ(Tail(After("key ENTER", 3).main, 4),
            (Lines{"0: None", "1: 2 Reed bundle", "Which? 1", "How many (you have 2)?"}));
  const Shot& sold = After("key Y", 0);
  EXPECT_EQ(Tail(sold.main, 4), (Lines{"How many (you have 2)? 2",
                                       "One of those is worth 4, so for 2 that is 8.  Sell? YES",
                                       "He counts the coins into your hand.", "CMD:"}));
  EXPECT_EQ(Panel(sold, "GOLD"), "0014");

  // The ring for twenty coins and a reed charm (treasure table 5); the quest's flag set, the
  // game is won as the talk ends.
  const Shot& rewarded = After("key ENTER", 5);
  EXPECT_EQ(Tail(rewarded.main, 5),
            (Lines{"> RING", "My ring! Take these coins, and this charm against the marsh.",
                   "You gain: Gold coin: 20", "You gain: Reed charm", ">"}));
  EXPECT_EQ(Panel(rewarded, "GOLD"), "0034");
  EXPECT_EQ(Tail(After("key ENTER", 6).main, 5),
            (Lines{"You have won!", "Mara slips the ring back onto her finger.",
                   "The inn is warm again, and the marsh lies quiet.",
                   "Brindlemoor will tell of you for years to come.",
                   "[Press any key to continue]"}));
  EXPECT_EQ(Tail(After("key SPACE").main, 1), Lines{">"});

  // The End Menu's save: the coins, the charm, the ring gone, the deed at flag 12 and the quest
  // at flag 1; the boat's hold empty.
  ASSERT_EQ(AMakeDir("ringwon"), 1);
  ASSERT_EQ(CFUncombineDirFiles("save\\ringwon.cf", "ringwon"), 1);
  const Lines inventory = LinesOf("ringwon/pc.dat", "INV: ");
  ASSERT_EQ(inventory.size(), 1u);
  EXPECT_NE(inventory[0].find("; 2 2 34;"), std::string::npos) << inventory[0];
  EXPECT_NE(inventory[0].find("; 3 3 1"), std::string::npos) << inventory[0];
  EXPECT_NE((inventory[0] + ";").find("; 19 19 0;"), std::string::npos) << inventory[0];
  EXPECT_EQ(LinesOf("ringwon/pc.dat", "FLAGS: "), Lines{"FLAGS: 16; 1 1; 12 1"});
  EXPECT_EQ(LinesOf("ringwon/map1.dat", "V: "), Lines{"V: 1 1 3 4 6"});
  EXPECT_EQ(testsupport::ReadFile("ringwon/map1.dat").find("; 20 20 "), std::string::npos);
}

}  // namespace
