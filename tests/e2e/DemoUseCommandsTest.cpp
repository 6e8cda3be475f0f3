// The interaction and use commands on the demo end to end, headless, as ExeMain runs at a fixed
// local time on the key script tests/e2e/keys/use-commands.txt: the well's water, the signpost
// looked at, Mara asked to move, the weathered scroll read from the pack, the locked house
// opened with the inn key and the scrying crystal in it looked through, a ration put into the
// boat's cargo, STEAL, a save and the quit. The main text display is read from a shot after
// every step, the view map from the picture; the save holds the crystal with a charge spent,
// the scroll used up, the door gone and the ration in the boat's hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

constexpr int kCrystal = 16, kScroll = 17, kSouthDoor = 18, kRations = 5;
// The view map's marker of the party (VM6.til).
constexpr uint32_t kPartyMarker = 0xEC2424;

class DemoUseCommandsTest : public e2e::DemoPlayFixture {};

size_t CountPixels(const plat::headless::Frame& picture, uint32_t colour) {
  return size_t(std::count_if(picture.pixels.begin(), picture.pixels.end(),
                              [colour](uint32_t pixel) { return (pixel & 0xFFFFFF) == colour; }));
}

TEST_F(DemoUseCommandsTest, TheWellTheSignpostMaraTheScrollTheDoorAndTheCrystal) {
  ASSERT_EQ(Run("use-commands.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  EXPECT_EQ(Tail(After("key UP", 0).main, 3),
            (Lines{"CMD: USE-NORTH", "The water is cold and clear.", "CMD:"}));
  EXPECT_EQ(
      Tail(After("key DOWN", 0).main, 3),
      (Lines{"CMD: LOOK -- SOUTH -- Signpost", "A weathered signpost at the crossroads.", "CMD:"}));
  EXPECT_EQ(Tail(After("key G", 0).main, 2), (Lines{"CMD: GET 1 Inn key", "CMD:"}));
  EXPECT_EQ(Tail(After("key G", 1).main, 2), (Lines{"CMD: GET 1 Weathered scroll", "CMD:"}));
  EXPECT_EQ(Tail(After("key UP", 2).main, 3),
            (Lines{"CMD: MOVE NPC -- NORTH -- Mara", "Target declines to move", "CMD:"}));
  EXPECT_EQ(Tail(After("key ENTER", 0).main, 5),
            (Lines{"(lists any quantity > 1, charges)", "1: Weathered scroll", "WHICH? 1",
                   "The faded ink reads: where the reeds grow thickest, the old road runs dry.",
                   "CMD:"}));
  EXPECT_EQ(Tail(After("key RIGHT", 4).main, 3),
            (Lines{"CMD: UNLOCK DIRECTION-EAST", "Unlocked with Inn key", "CMD:"}));
  EXPECT_EQ(Tail(After("key G", 2).main, 2), (Lines{"CMD: GET 1 Scrying crystal", "CMD:"}));

  // The view map shows the whole village, with the party's marker, until a key closes it.
  const Shot& view = After("key V");
  EXPECT_EQ(Tail(view.main, 1), Lines{"CMD: VIEW WITH Scrying crystal"});
  EXPECT_GT(CountPixels(view.picture, kPartyMarker), 0u);
  const Shot& closed = After("key X");
  EXPECT_EQ(CountPixels(closed.picture, kPartyMarker), 0u);
  EXPECT_EQ(Tail(closed.main, 1), Lines{"CMD:"});
  // The boat's hold opened from the shore; a ration put in and the menu left, which ends the
  // turn.
  const Lines cargo = After("key UP", 4).main;
  const auto boat = std::find(cargo.begin(), cargo.end(), "CMD: USE-NORTH-Boat");
  ASSERT_NE(boat, cargo.end()) << testing::PrintToString(cargo);
  ASSERT_NE(boat + 1, cargo.end());
  EXPECT_EQ(boat[1], "CARGO");
  EXPECT_EQ(Tail(After("key ENTER", 3).main, 2), (Lines{"Option (M for menu)?", "CMD:"}));
  EXPECT_EQ(Tail(After("key S").main, 2), (Lines{"CMD: STEAL [NYI]", "CMD:"}));

  // The character: the crystal with a look spent, the scroll read to its end.
  const Lines pc = LinesOf(Saved("pc.dat"), "");
  const std::string crystal = std::to_string(kCrystal) + " " + std::to_string(kCrystal) + " 1";
  const auto held = std::find_if(pc.begin(), pc.end(), [&](const std::string& line) {
    return line.size() >= crystal.size() &&
           line.compare(line.size() - crystal.size(), crystal.size(), crystal) == 0;
  });
  ASSERT_NE(held, pc.end()) << testing::PrintToString(pc);
  ASSERT_NE(held + 1, pc.end());
  EXPECT_EQ(held[1], "CHARGES: 2");
  const std::string scroll = std::to_string(kScroll) + " " + std::to_string(kScroll) + " 1";
  for (const std::string& line : pc) EXPECT_EQ(line.find(scroll), std::string::npos) << line;
  // The village: the south door gone from its doorway, the ration in the boat's hold.
  for (const std::string& line : LinesOf(Saved("map1.dat"), "I: ")) {
    int slot = 0, def = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "I: %d %d", &slot, &def), 2) << line;
    EXPECT_NE(def, kSouthDoor) << line;
  }
  const Lines map = LinesOf(Saved("map1.dat"), "");
  const auto moored = std::find_if(map.begin(), map.end(), [](const std::string& line) {
    return line.rfind("V: 1 1 ", 0) == 0;
  });
  ASSERT_NE(moored, map.end()) << testing::PrintToString(map);
  // The boat is the village's only vehicle: the hold's block follows its line.
  const auto hold = std::find_if(
      moored, map.end(), [](const std::string& line) { return line.rfind("INV: ", 0) == 0; });
  ASSERT_NE(hold, map.end()) << testing::PrintToString(map);
  EXPECT_NE(hold->find(" " + std::to_string(kRations) + " 1"), std::string::npos) << *hold;
}

}  // namespace
