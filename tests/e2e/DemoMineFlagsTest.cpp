// The wind, the dark mine and the flags it sets on the demo end to end, headless, as ExeMain
// runs on the key script tests/e2e/keys/mine-flags.txt: an east wind on the side bar in the
// marsh, the mine dark until the chamber's lantern lights it, the visits counted, Mara's answer
// about the mine read from the flags, and the flags in the save.
#include <gtest/gtest.h>

#include <string>

#include "DemoPlayFixture.h"
#include "TestSupport.h"

namespace {

using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;

using e2e::kCell;
using e2e::kColumns;
using e2e::kRows;
constexpr const char* kDark = "It is pitch dark. Light your torch.";
constexpr const char* kKnown = "You know these tunnels well by now.";

uint64_t MapPicture(const Shot& shot) {
  return testsupport::RegionChecksum(shot.picture, 0, 0, kColumns * kCell, kRows * kCell);
}

int Count(const Lines& rows, const std::string& row) {
  int n = 0;
  for (const std::string& r : rows) n += r == row;
  return n;
}

class DemoMineFlagsTest : public e2e::DemoPlayFixture {
 protected:
  // The side bar's fifth line shows the wind instead of the torches.
  DemoMineFlagsTest() {
    const std::string path = play_.File("DATA1/scenario1.dat");
    std::string text = testsupport::ReadFile(path);
    const size_t at = text.find("SBFIELD: 4 TORCHES");
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) text.replace(at, 18, "SBFIELD: 4 WIND");
    play_.Write("DATA1/scenario1.dat", text);
  }
};

TEST_F(DemoMineFlagsTest, TheMineIsDarkUntilTheLanternAndMaraKnowsTheChamberWasFound) {
  ASSERT_EQ(Run("mine-flags.txt"), 1);
  // The quit's answer and the key after it take no shot.
  for (size_t i = 0; i + 2 < shots_.size(); ++i) {
    SCOPED_TRACE(shots_[i].step);
    ASSERT_TRUE(shots_[i].taken);
    e2e::ExpectNoErrorRows(shots_[i]);
  }
  // The marsh's start script sets the east wind; back in the village there is none.
  EXPECT_EQ(After("key RIGHT 18").side[4], "WIND=NONE");
  EXPECT_EQ(After("key Y").side[4], "WIND=EAST");

  // Down the ladder without a light: the view stays blank, whatever the party's steps and
  // turns, until the chamber's lantern.
  const Shot& down = After("key UP 6");
  EXPECT_EQ(Tail(down.main, 4),
            (Lines{"You climb down the ladder into the old mine.", kDark, "IT'S DARK!", "CMD:"}));
  EXPECT_EQ(MapPicture(After("key UP 5")), MapPicture(down));
  EXPECT_EQ(MapPicture(After("key RIGHT")), MapPicture(down));
  const Shot& chamber = After("key UP 6", 1);
  EXPECT_EQ(Tail(chamber.main, 2),
            (Lines{"You find a miner's lantern, still half full of oil.", "CMD:"}));
  EXPECT_NE(MapPicture(chamber), MapPicture(down));

  // The second visit is lit and not yet known; the third is known.
  const Shot& second = After("key Y", 2);
  EXPECT_EQ(Tail(second.main, 2), (Lines{"You climb down the ladder into the old mine.", "CMD:"}));
  const Shot& third = After("key Y", 3);
  EXPECT_EQ(Tail(third.main, 3),
            (Lines{"You climb down the ladder into the old mine.", kKnown, "CMD:"}));
  EXPECT_EQ(Count(third.main, kKnown), 1);

  EXPECT_EQ(Tail(After("key ENTER").main, 3),
            (Lines{"> MINE", "You reached the old chamber? The ring must be close.", ">"}));
  EXPECT_EQ(LinesOf(Saved("pc.dat"), "FLAGS: "), Lines{"FLAGS: 16; 10 3; 11 1"});
}

}  // namespace
