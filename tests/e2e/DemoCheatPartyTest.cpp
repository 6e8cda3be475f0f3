// The cheat console's party commands on the demo end to end, headless, as ExeMain runs at a fixed
// local time on the key script tests/e2e/keys/cheat-party.txt: the companion's file added to the
// party, which is listed, split facing east and joined again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "DemoPlayFixture.h"

namespace {

using e2e::CellAt;
using e2e::Lines;
using e2e::Tail;

// The companion's tile (BDEF of DATA1/companion.dat).
constexpr uint16_t kCompanionTile = 35;

class DemoCheatPartyTest : public e2e::DemoPlayFixture {
 protected:
  DemoCheatPartyTest() {
    const e2e::DemoScreen shown(
        [this](CGameUI& ui) { companionCell_ = e2e::TileCell(ui, kCompanionTile); });
  }
  uint64_t companionCell_ = 0;
};

TEST_F(DemoCheatPartyTest, TheCompanionsFileJoinsAndThePartySplitsAndJoins) {
  ASSERT_EQ(Run("cheat-party.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  EXPECT_EQ(Tail(After("key ENTER", 1).main, 4),
            (Lines{"File? DATA1\\companion.dat", "ID (0 for none)? 7", "Done", "CMD:"}));
  EXPECT_EQ(Tail(After("key L").main, 6),
            (Lines{"CMD: PARTY -- LIST", "Active: Wren", "Party: (unsplit)", "1: Wren  HP 12/12",
                   "2: Tamsin  HP 12/12", "CMD:"}));
  // Split facing east: Tamsin on the line across it, to the hero's left (north); joined, she is
  // gone from the map.
  const e2e::Shot& split = After("key RIGHT");
  EXPECT_EQ(Tail(split.main, 2), (Lines{"SPLIT -- EAST", "CMD:"}));
  EXPECT_EQ(CellAt(split, 0, -1), companionCell_);
  const e2e::Shot& joined = After("key S", 1);
  EXPECT_EQ(Tail(joined.main, 2), (Lines{"UNSPLIT", "CMD:"}));
  EXPECT_NE(CellAt(joined, 0, -1), companionCell_);
}

}  // namespace
