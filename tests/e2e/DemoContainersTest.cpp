// Containers on the demo end to end, headless, as ExeMain runs at a fixed local time on the key
// script tests/e2e/keys/containers.txt: the scenario's hero opens the inn's chest, lists it,
// takes its coins and its torch and puts the torch back, picks up the inn key, unlocks the
// smith's strongbox with it and takes its coins, saves and quits. The main text display and the
// status panel are read from a shot after every step; the save holds the coins of both
// containers and the key in hand, the torch back in the chest flagged for the map's security,
// and the strongbox empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "platform/Headless.h"

namespace {

using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;

class DemoContainersTest : public e2e::DemoPlayFixture {
 protected:
  // The first n saved lines of the village's item in the slot, from its I: line on.
  Lines SavedItem(int slot, size_t n) {
    const Lines map = LinesOf(Saved("map1.dat"), "");
    const std::string head = "I: " + std::to_string(slot) + " ";
    const auto at = std::find_if(map.begin(), map.end(),
                                 [&](const std::string& line) { return line.rfind(head, 0) == 0; });
    return Lines(at, at + long(std::min(n, size_t(map.end() - at))));
  }
};

TEST_F(DemoContainersTest, TheChestTheKeyAndTheStrongbox) {
  ASSERT_EQ(Run("containers.txt"), 1);
  for (size_t i = 0; i < shots_.size(); ++i) {
    SCOPED_TRACE(shots_[i].step);
    EXPECT_EQ(shots_[i].taken, i + 2 < shots_.size());
    e2e::ExpectNoErrorRows(shots_[i]);
  }
  const Lines menu = {"L: List content",  "P: Put in content",  "T: Take from content",
                      "C: Combine items", "S: Split items",     "R: Reorder item",
                      "M: Display menu",  "(<RETURN> to exit)", "Option?"};
  Lines opened = {"CMD: GET from Chest"};
  opened.insert(opened.end(), menu.begin(), menu.end());
  EXPECT_EQ(Tail(After("key G", 0).main, opened.size()), opened);
  EXPECT_EQ(Tail(After("key L").main, 5), (Lines{"Option? List", "1: 1 Torch", "2: 25 Gold coin",
                                                 "Weight: 0.75/20", "Option (M for menu)?"}));
  EXPECT_EQ(Tail(After("key ENTER", 0).main, 6),
            (Lines{"Option (M for menu)? Take", "0: None", "1: 1 Torch", "2: 25 Gold coin",
                   "Which? 2", "Option (M for menu)?"}));
  EXPECT_EQ(Tail(After("key ENTER", 1).main, 5),
            (Lines{"Option (M for menu)? Take", "0: None", "1: 1 Torch", "Which? 1",
                   "Option (M for menu)?"}));
  EXPECT_EQ(Tail(After("key ENTER", 3).main, 7),
            (Lines{"0: None", "1: Torch (2)", "2: Gold coin (37)", "3: Rations (10)", "Which? 1",
                   "You own 2; move how many? 1", "Option (M for menu)?"}));
  EXPECT_EQ(Tail(After("key ENTER", 4).main, 2), (Lines{"Option (M for menu)?", "CMD:"}));
  EXPECT_EQ(Tail(After("key G", 1).main, 2), (Lines{"CMD: GET 1 Inn key", "CMD:"}));
  EXPECT_EQ(Tail(After("key G", 2).main, 3),
            (Lines{"CMD: GET from Strongbox", "Locked!  Unlocked with Inn key",
                   "[Press any key to continue]"}));
  EXPECT_EQ(Tail(After("key ENTER", 5).main, 1), Lines{"Option?"});
  EXPECT_EQ(Tail(After("key ENTER", 6).main, 4),
            (Lines{"0: None", "1: 5 Gold coin", "Which? 1", "Option (M for menu)?"}));
  const Shot& left = After("key ENTER", 7);
  EXPECT_EQ(Tail(left.main, 2), (Lines{"Option (M for menu)?", "CMD:"}));
  ASSERT_GE(left.side.size(), 4u);
  EXPECT_EQ(left.side[3], "GOLD=0042");

  // In hand: the coins of both containers, one torch, and the key.
  const Lines inventory = LinesOf(Saved("pc.dat"), "INV: ");
  ASSERT_EQ(inventory.size(), 1u);
  for (const char* entry : {"; 1 1 1;", "; 2 2 42;", "; 13 13 1"})
    EXPECT_NE(inventory[0].find(entry), std::string::npos) << entry << " in " << inventory[0];
  // The chest keeps the torch put back, flagged like the chest for the map's security; the
  // strongbox is empty.
  EXPECT_EQ(SavedItem(2, 5),
            (Lines{"I: 2 4 13 4; 1 0", "SECCHECK", "INV: 500; 0 1 1", "SECCHECK", "END"}))
      << testing::PrintToString(LinesOf(Saved("map1.dat"), ""));
  EXPECT_EQ(SavedItem(11, 6), (Lines{"I: 11 14 20 8; 1 0", "IREFTYPE: KEY", "IREFID2: 13",
                                     "SECCHECK", "INV: 0", "END"}));
}

}  // namespace
