// The text alone over the whole window (F9) on the demo end to end, headless, on the key script
// tests/e2e/keys/text-only.txt: nothing else is drawn, a turn passed meanwhile included, until
// F9 brings the map and the side bar back.
#include <gtest/gtest.h>

#include <string>

#include "DemoPlayFixture.h"

namespace {

using e2e::Lines;

bool ShowsPanel(const Lines& side) {
  for (const std::string& row : side)
    if (row.find("H.P.=") != std::string::npos) return true;
  return false;
}

class DemoTextOnlyTest : public e2e::DemoPlayFixture {};

TEST_F(DemoTextOnlyTest, NothingButTheTextIsDrawnUntilF9Again) {
  ASSERT_EQ(Run("text-only.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  EXPECT_TRUE(ShowsPanel(After("key 1").side));
  EXPECT_FALSE(ShowsPanel(After("key F9").side));
  EXPECT_FALSE(ShowsPanel(After("key SPACE").side));
  EXPECT_TRUE(ShowsPanel(After("key F9", 1).side));
  EXPECT_EQ(e2e::CellAt(After("key F9", 1), 0, 0), e2e::CellAt(After("key 1"), 0, 0));
}

}  // namespace
