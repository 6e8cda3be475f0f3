// The notice board by the well end to end, headless, as ExeMain runs at a fixed local time on
// the key script tests/e2e/keys/notice-board.txt: the board's trigger greets the hero by name
// with the purse and the facing, and its notice fills the map area until a key brings the map
// back with the board drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DemoPlayFixture.h"
#include "platform/Headless.h"

namespace {

using e2e::Lines;
using e2e::Tail;

// The notice's parchment (notice.grd) and the sheets pinned to the board (34.til).
constexpr uint32_t kParchment = 0xE4D4A8, kSheet = 0xECE2C4;

size_t CountPixels(const plat::headless::Frame& picture, uint32_t colour) {
  return size_t(std::count_if(picture.pixels.begin(), picture.pixels.end(),
                              [colour](uint32_t pixel) { return (pixel & 0xFFFFFF) == colour; }));
}

class DemoNoticeBoardTest : public e2e::DemoPlayFixture {};

TEST_F(DemoNoticeBoardTest, TheBoardGreetsTheHeroAndShowsItsNotice) {
  ASSERT_EQ(Run("notice-board.txt"), 1);
  for (const e2e::Shot& shot : shots_) {
    SCOPED_TRACE(shot.step);
    for (const std::string& row : shot.main) EXPECT_EQ(row.find("ERROR"), std::string::npos) << row;
  }
  const e2e::Shot& shown = After("key LEFT");
  // The overhead view keeps the party facing east, as it starts.
  EXPECT_EQ(Tail(shown.main, 4),
            (Lines{"CMD: WEST", "Welcome to Brindlemoor, Wren.", "You carry 12 gold and face EAST.",
                   "[Press any key to continue]"}));
  // The whole notice, its border and writing left out, stands over the map.
  EXPECT_GT(CountPixels(shown.picture, kParchment), 15000u);
  EXPECT_EQ(CountPixels(After("key SPACE").picture, kParchment), 0u);
  // Off its cell, the hero no longer hides the board.
  const e2e::Shot& off = After("key RIGHT");
  EXPECT_EQ(Tail(off.main, 2), (Lines{"CMD: EAST", "CMD:"}));
  EXPECT_GT(CountPixels(off.picture, kSheet), 0u);
}

}  // namespace
