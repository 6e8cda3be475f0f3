// Vehicles on the demo end to end, headless, as ExeMain runs at a fixed local time on the key
// script tests/e2e/keys/vehicles.txt: the boat on the village lake boarded from the grass,
// sailed over the water and refused the grass, left at the north-east shore; the great heron of
// the marsh causeway, in sight on arrival, boarded, flown over water and reeds and landed on the
// causeway; the game saved and loaded with both vehicles where they were left. A shot after
// every step shows what the window showed then.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "framework/BArraySet.h"
#include "framework/CombinedFile.h"
#include "framework/FileCompare.h"
#include "framework/FileOps.h"
#include "platform/Headless.h"
#include "shell/app/GameUI.h"

namespace {

using e2e::CellAt;
using e2e::kCell;
using e2e::kColumns;
using e2e::kRows;
using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;
using e2e::TileCell;

constexpr uint16_t kBoatTile = 13, kHeronTile = 29;

class DemoVehiclesTest : public e2e::DemoPlayFixture {
 protected:
  DemoVehiclesTest() {
    const e2e::DemoScreen tiles([this](CGameUI& ui) {
      boat_ = TileCell(ui, kBoatTile);
      heron_ = TileCell(ui, kHeronTile);
    });
  }
  Lines Saved(const std::string& file, const std::string& keyword) const {
    return LinesOf(DemoPlayFixture::Saved(file), keyword);
  }

  uint64_t boat_ = 0, heron_ = 0;
};

TEST_F(DemoVehiclesTest, TheBoatAcrossTheLakeAndTheHeronOverTheMarsh) {
  ASSERT_EQ(Run("vehicles.txt"), 1);
  for (size_t i = 0; i + 2 < shots_.size(); ++i) {
    SCOPED_TRACE(shots_[i].step);
    ASSERT_TRUE(shots_[i].taken);
    e2e::ExpectNoErrorRows(shots_[i]);
  }

  // Aboard, the party is drawn as the boat.
  const Shot& boarded = After("key B");
  EXPECT_EQ(Tail(boarded.main, 2), (Lines{"CMD: BOARD Boat", "CMD:"}));
  EXPECT_EQ(CellAt(boarded, 0, 0), boat_);
  EXPECT_NE(CellAt(After("key RIGHT"), 0, 0), boat_);
  // Over the water every step goes; onto the grass none does.
  EXPECT_EQ(Tail(After("key UP", 1).main, 2), (Lines{"CMD: NORTH", "CMD:"}));
  EXPECT_EQ(Tail(After("key RIGHT 2").main, 3), (Lines{"CMD: EAST", "CMD: EAST", "CMD:"}));
  EXPECT_EQ(Tail(After("key UP", 2).main, 2), (Lines{"CMD: NORTH", "CMD:"}));
  EXPECT_EQ(Tail(After("key UP", 3).main, 2), (Lines{"CMD: NORTH--INVALID MOVE!", "CMD:"}));
  // Left on the water, where it stands when the party steps ashore.
  EXPECT_EQ(Tail(After("key X").main, 2), (Lines{"CMD: X-IT", "CMD:"}));
  const Shot& ashore = After("key RIGHT", 1);
  EXPECT_EQ(Tail(ashore.main, 2), (Lines{"CMD: EAST", "CMD:"}));
  EXPECT_EQ(CellAt(ashore, -1, 0), boat_);
  EXPECT_NE(CellAt(ashore, 0, 0), boat_);

  // The heron in sight as the party comes into the marsh, wading south of it, not under it;
  // stepped onto, boarded, flown and landed on the causeway.
  const Shot& arrived = After("key Y");
  EXPECT_EQ(CellAt(arrived, 0, 1), heron_);
  EXPECT_NE(CellAt(arrived, 0, 0), heron_);
  const Shot& mounted = After("key B", 1);
  EXPECT_EQ(Tail(mounted.main, 2), (Lines{"CMD: BOARD Great heron", "CMD:"}));
  EXPECT_EQ(CellAt(mounted, 0, 0), heron_);
  EXPECT_EQ(Tail(After("key RIGHT", 2).main, 2), (Lines{"CMD: EAST", "CMD:"}));
  EXPECT_EQ(Tail(After("key DOWN").main, 2), (Lines{"CMD: SOUTH", "CMD:"}));
  const Shot& landed = After("key L", 1);
  EXPECT_EQ(Tail(landed.main, 10),
            (Lines{"CMD: LAUNCH--Heron", "CMD: EAST", "CMD: EAST", "CMD: EAST", "CMD: SOUTH",
                   "CMD: WEST", "CMD: WEST", "CMD: WEST", "CMD: LAND Heron.", "CMD:"}));
  const Shot& dismounted = After("key X", 1);
  EXPECT_EQ(Tail(dismounted.main, 2), (Lines{"CMD: X-IT", "CMD:"}));
  EXPECT_EQ(CellAt(landed, 0, 0), heron_);
  EXPECT_NE(CellAt(dismounted, 0, 0), heron_);

  // Saved: the boat on the lake at 5 2, the heron a vehicle on the causeway at 0 7 and no
  // longer a creature of the marsh.
  EXPECT_EQ(Tail(After("key ENTER").main, 3),
            (Lines{"CMD: Save Game", "Please enter save name: vehicles", "CMD:"}));
  EXPECT_EQ(Saved("map1.dat", "V: "), Lines{"V: 1 1 5 2 6"});
  EXPECT_EQ(Saved("map2.dat", "V: "), Lines{"V: 1 2 0 7 0"});
  for (const std::string& line : Saved("map2.dat", "C: "))
    EXPECT_EQ(line.find("C: 4 5 "), std::string::npos) << line;
  EXPECT_EQ(Saved("pc.dat", "POS: "), Lines{"POS: 2 0 7 1"});

  // Loaded: the party where it was, beside nothing; both saves the same.
  const Shot& loaded = After("key ENTER", 1);
  EXPECT_EQ(Tail(loaded.main, 1), Lines{"CMD:"});
  EXPECT_EQ(CellAt(loaded, 0, 0), CellAt(dismounted, 0, 0));
  EXPECT_EQ(AMakeDir("unpacked"), 1);
  EXPECT_EQ(CFUncombineDirFiles("save\\vehicles.cf", "unpacked"), 1);
  EXPECT_EQ(CompareDirs("unpacked", "save\\Default1"), 1);
}

// The heron crosses every edge it reaches: south off the marsh round into the village at its
// north edge, west off the village round into the marsh at its east edge, and east off the
// marsh back into the village at its west edge, where it lands; no edge refuses it
// (tests/e2e/keys/heron.txt).
TEST_F(DemoVehiclesTest, TheHeronFlownOffTheEdgesComesRoundAndLands) {
  ASSERT_EQ(Run("heron.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  for (const Shot& shot : shots_) {
    SCOPED_TRACE(shot.step);
    for (const std::string& row : shot.main)
      EXPECT_EQ(row.find("INVALID MOVE"), std::string::npos) << row;
  }
  EXPECT_EQ(Tail(After("key Q", 4).main, 3),
            (Lines{"CMD: SOUTH", "CMD: Round to Brindlemoor.", "CMD:"}));
  EXPECT_EQ(Tail(After("key LEFT").main, 4), (Lines{"CMD: WEST", "CMD: Round to the Sedge Marsh.",
                                                    "Mist hangs over the reeds.", "CMD:"}));
  EXPECT_EQ(Tail(After("key Q", 5).main, 3),
            (Lines{"CMD: EAST", "CMD: Round to Brindlemoor.", "CMD:"}));
  const Shot& landed = After("key L", 1);
  EXPECT_EQ(Tail(landed.main, 2), (Lines{"CMD: LAND Heron.", "CMD:"}));
  EXPECT_EQ(CellAt(landed, 0, 0), heron_);
  EXPECT_EQ(Saved("pc.dat", "POS: "), Lines{"POS: 1 6 1 1"});
}

}  // namespace
