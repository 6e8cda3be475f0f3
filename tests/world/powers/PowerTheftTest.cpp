// The THEFT power: the walk through its id ranges from a random start, what it says by
// VERBOSITY, its saving throw and its errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ForcedRolls.h"
#include "ItemFixture.h"
#include "PowersGame.h"
#include "framework/Random.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// Drives DoPowerTheft against a party that holds chosen items and judges each theft by its return
// value, the item counts left and the captured lines. The fixture registers a THEFT power with a
// cell FX and places a rat to act as the thief. Each test gives the power its ids, through param1
// and param2 or as a list through Ranges, and fixes the random generator where the start of the
// walk or the saving throw matters. The seeding has to come directly before the call, since a draw
// in between would shift the rolls.
class PowerTheftTest : public ::testing::Test, public PowersGame {
 protected:
  PowerTheftTest() : theft(AddPower(kFirstPower, powerkind::THEFT, "Theft")) {
    theft.fxKind = kCellFX;
  }
  void Ranges(const std::vector<CIdRange>& ranges) {
    theft.idRangeCount = uint16_t(ranges.size());
    theft.idRanges = std::make_unique<CIdRange[]>(ranges.size());
    for (size_t i = 0; i < ranges.size(); ++i) theft.idRanges[i] = ranges[i];
  }
  int32_t Held(uint16_t item) { return pc().inventory->GetItemCount(item); }

  CPowerDef& theft;
  CCreatureObj* rat = Creature(1, kRat, kStart + 1, kStart);
};

TEST_F(PowerTheftTest, TheOnlyItemOfTheRangeHeldIsStolenWhateverTheStart) {
  theft.param1 = kRing;
  theft.param2 = kLocket;
  testsupport::Hold(*pc().inventory, kRing, 5);
  for (int start : {kRing, kBrooch, kLocket}) {
    SCOPED_TRACE(start);
    // The test draws over the same range as the theft, so an accepted seed starts the walk at that
    // id. From the brooch or the locket it must pass the end and wrap round to the ring.
    ASSERT_TRUE(SeedWhere([start] { return RandomInt(kRing, kLocket) == start; }));
    EXPECT_EQ(Holds([&] { EXPECT_EQ(game.DoPowerTheft(&theft, rat, nullptr), 1); }), 1);
  }
  // Three thefts of one ring each out of five leave 2.
  EXPECT_EQ(Held(kRing), 2);
  EXPECT_EQ(cap.Lines(), (Lines{"Rat stole Ring!", "Rat stole Ring!", "Rat stole Ring!"}));
}

TEST_F(PowerTheftTest, NothingOfTheRangeHeldStealsNothingAndSaysNothing) {
  theft.param1 = kRing;
  theft.param2 = kLocket;
  testsupport::Hold(*pc().inventory, kAmulet, 1);
  // An entry with count 0 lies in the range but does not count as held, so the walk finds nothing.
  // That is still a result of 1, only without FX or a line.
  testsupport::Hold(*pc().inventory, kBrooch, 0);
  EXPECT_EQ(Holds([&] { EXPECT_EQ(game.DoPowerTheft(&theft, rat, nullptr), 1); }), 0);
  EXPECT_EQ(Held(kAmulet), 1);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(PowerTheftTest, TheWalkGoesOnFromTheLastRangeToTheFirst) {
  Ranges({{kRing, kBrooch}, {kLocket, kLocket}});
  testsupport::Hold(*pc().inventory, kBrooch, 1);
  // The ranges count as one list of three ids: ring 1, brooch 2, locket 3. Starting at 3, the walk
  // misses the locket, wraps to the ring, misses again and takes the brooch.
  ASSERT_TRUE(SeedWhere([] { return RandomInt(1, 3) == 3; }));  // the locket first
  EXPECT_EQ(game.DoPowerTheft(&theft, nullptr, nullptr), 1);
  EXPECT_EQ(Held(kBrooch), 0);
  EXPECT_EQ(cap.Lines(), Lines{"Brooch was stolen!"});
}

TEST_F(PowerTheftTest, TheThiefIsNamedByVerbosity) {
  theft.param1 = theft.param2 = kRing;
  testsupport::Hold(*pc().inventory, kRing, 3);
  // Three thefts give only two lines: verbosity 0 is silent, 1 hides the item and 4 names it. The
  // ring is taken each time.
  for (uint8_t verbosity : {0, 1, 4}) {
    game.VERBOSITY = verbosity;
    EXPECT_EQ(game.DoPowerTheft(&theft, rat, nullptr), 1);
  }
  EXPECT_EQ(Held(kRing), 0);
  EXPECT_EQ(cap.Lines(), (Lines{"A Rat stole something!", "Rat stole Ring!"}));
}

TEST_F(PowerTheftTest, ASavedThrowKeepsEverything) {
  theft.param1 = theft.param2 = kRing;
  theft.saveTarget = 30;
  testsupport::Hold(*pc().inventory, kRing, 1);
  // A roll of 50 reaches the target of 30, so the theft is evaded, which still returns 1.
  ASSERT_TRUE(NextRollIs(50));
  EXPECT_EQ(game.DoPowerTheft(&theft, rat, nullptr), 1);
  EXPECT_EQ(Held(kRing), 1);
  EXPECT_EQ(cap.Lines(), Lines{"Theft evaded!"});
}

TEST_F(PowerTheftTest, ATheftWithoutPowerOrRangesIsRefused) {
  EXPECT_EQ(game.DoPowerTheft(nullptr, rat, nullptr), 0);
  EXPECT_EQ(game.DoPowerTheft(&theft, rat, nullptr), 0);
  Ranges({{kLocket, kRing}});  // holds no id
  EXPECT_EQ(game.DoPowerTheft(&theft, rat, nullptr), 0);
  // Id 0 counts as an entry of the list, so the size check passes; it is refused only when the
  // walk lands on it, here as position 1 of 2.
  Ranges({{0, 0}, {kRing, kRing}});
  ASSERT_TRUE(SeedWhere([] { return RandomInt(1, 2) == 1; }));
  EXPECT_EQ(game.DoPowerTheft(&theft, rat, nullptr), 0);
  EXPECT_EQ(
      cap.Lines(),
      (Lines{"ERROR (DoPowerTheft): No power defined", "ERROR (DoPowerTheft): No range defined",
             "ERROR (DoPowerTheft): List size 0", "ERROR (DoPowerTheft): Invalid ID 0"}));
}

}  // namespace
