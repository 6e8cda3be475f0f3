// The sea chest behind the smithy end to end, headless, as ExeMain runs at a fixed local time on
// the key script tests/e2e/keys/sea-chest.txt: the scenario's hero walks onto the chest and
// opens it; its table gives thirty coins and a buckler, the side bar counts the coins, and the
// save holds both in hand and no chest on the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"

namespace {

using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;

class DemoSeaChestTest : public e2e::DemoPlayFixture {};

TEST_F(DemoSeaChestTest, TheChestGivesItsTreasureAndIsGone) {
  ASSERT_EQ(Run("sea-chest.txt"), 1);
  for (size_t i = 0; i < shots_.size(); ++i) {
    SCOPED_TRACE(shots_[i].step);
    // The quit's answer ends the run before its shot.
    EXPECT_EQ(shots_[i].taken, i + 2 < shots_.size());
    for (const std::string& row : shots_[i].main) {
      EXPECT_NE(row.rfind("ERROR", 0), 0u) << row;
      EXPECT_NE(row.rfind("WARNING", 0), 0u) << row;
    }
  }
  const Shot& opened = After("key G");
  EXPECT_EQ(Tail(opened.main, 4),
            (Lines{"CMD: GET Sea chest", "You gain: Gold coin: 30", "You gain: Buckler", "CMD:"}))
      << testing::PrintToString(opened.main);
  ASSERT_GE(opened.side.size(), 4u);
  EXPECT_EQ(opened.side[3], "GOLD=0042");

  // In hand: the hero's twelve coins and the chest's thirty, and the buckler.
  const Lines inventory = LinesOf(Saved("pc.dat"), "INV: ");
  ASSERT_EQ(inventory.size(), 1u);
  for (const char* entry : {"; 2 2 42;", "; 11 11 1"})
    EXPECT_NE(inventory[0].find(entry), std::string::npos) << entry << " in " << inventory[0];
  // The chest went from the village's items.
  const Lines map = LinesOf(Saved("map1.dat"), "I: ");
  EXPECT_FALSE(map.empty());
  EXPECT_TRUE(std::none_of(map.begin(), map.end(), [](const std::string& line) {
    return line.rfind("I: 23 ", 0) == 0;
  })) << testing::PrintToString(map);
}

}  // namespace
