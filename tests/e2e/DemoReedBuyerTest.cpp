// Mara's ring and the reed buyer on the demo end to end, headless, as ExeMain runs at a fixed
// local time: the key script tests/e2e/keys/mara-ring.txt asks Mara about her ring before it is
// found and saves the current game; the test puts the ring into the saved pack (the character
// file of tests/fixtures/ring-save), and tests/e2e/keys/reed-buyer.txt loads that game, hands
// the ring over, buys two bundles of reeds into the boat's hold at the jetty and sells them
// back. The save holds the coins, the stored deed and a hold without reeds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"

namespace {

namespace fs = std::filesystem;
using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;

class DemoReedBuyerTest : public e2e::DemoPlayFixture {};

void ExpectNoErrors(const std::vector<Shot>& shots) {
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.step);
    for (const std::string& row : shot.main) {
      EXPECT_EQ(row.find("ERROR"), std::string::npos) << row;
      EXPECT_NE(row.rfind("WARNING", 0), 0u) << row;
    }
  }
}

// The status panel's row of a counter, e.g. "GOLD".
std::string Panel(const Shot& shot, const std::string& counter) {
  for (const std::string& row : shot.side)
    if (row.rfind(counter + "=", 0) == 0) return row.substr(counter.size() + 1);
  return "";
}

TEST_F(DemoReedBuyerTest, TheRingRewardedAndReedsBoughtAndSoldBack) {
  std::vector<Shot> first;
  ASSERT_EQ(Run("mara-ring.txt", &first), 1);
  ExpectNoErrors(first);
  for (const Shot& shot : first) {
    std::string all;
    for (const auto& r : shot.main) all += r + "\n";
    ADD_FAILURE() << shot.step << "\n" << all;
  }
}

}  // namespace
