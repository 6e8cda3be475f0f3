// The glow of the marsh pools on the demo end to end, headless, as ExeMain runs at a fixed local
// time on the key script tests/e2e/keys/pool-glow.txt: the first step onto a stagnant pool runs
// its trigger's script, which gives the water frames pale green specks and the step a squelch;
// leaving the marsh undoes it, and the trigger, said once, does not come again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "platform/Headless.h"

namespace {

using e2e::Lines;
using e2e::Shot;

constexpr const char* kGlow = "A pale glow spreads over the water.";
using e2e::kCell;
using e2e::kColumns;
using e2e::kRows;
constexpr uint32_t kSpeck = 0x96FF96;  // 150 255 150

// The pixels of the map view in the specks' colour.
int Specks(const Shot& shot) {
  int count = 0;
  for (int y = 0; y < kRows * kCell; ++y)
    for (int x = 0; x < kColumns * kCell; ++x)
      count += (shot.picture.At(x, y) & 0xFFFFFF) == kSpeck;
  return count;
}

bool Has(const Lines& rows, const std::string& row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

class DemoPoolGlowTest : public e2e::DemoPlayFixture {
 protected:
};

TEST_F(DemoPoolGlowTest, ThePoolsLightTheWaterUntilThePartyLeavesTheMarsh) {
  ASSERT_EQ(Run("pool-glow.txt"), 1);
  int glows = 0;
  for (const Shot& shot : shots_) {
    SCOPED_TRACE(shot.step);
    if (&shot == &shots_.back()) break;  // the answer that ends the run
    ASSERT_TRUE(shot.taken);
    e2e::ExpectNoErrorRows(shot);
  }
  const Shot& marsh = After("key Y");
  EXPECT_EQ(Specks(marsh), 0);
  const Shot& pool = After("key DOWN");
  EXPECT_TRUE(Has(pool.main, kGlow));
  // The script asks for no redraw: the next step's draws the water with its specks.
  EXPECT_GT(Specks(After("key UP")), 0);
  // Out in the village the lake's water is plain again, and so is the marsh's on the way back.
  EXPECT_EQ(Specks(After("key Y", 1)), 0);
  const Shot& again = After("key Y", 2);
  EXPECT_EQ(Specks(again), 0);
  for (const std::string& row : again.main) glows += row == kGlow;
  EXPECT_LE(glows, 1);
}

}  // namespace
