// The demo's wisp's hollow (trigger 4 of the marsh, script66.dat): its lights call a marsh rat
// beside the party, whose pack is fought on the marsh patch of zoom map 4 (start script
// script67.dat) as any rat's; the fight itself is played end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoCommandGame.h"
#include "script/RunScript.h"
#include "world/PlacedObjects.h"

namespace {

constexpr uint16_t kVillage = 1, kMarsh = 2;
constexpr int kHollowX = 1, kHollowY = 9;
constexpr uint16_t kLightsScript = 66, kPatchStartScript = 67;
constexpr uint16_t kWater = 6, kLand = 5;
constexpr uint16_t kMarshRat = 1;

class DemoWispHollowTest : public ::testing::Test, public cmdtest::DemoCommandGame {
 protected:
  DemoWispHollowTest() {
    EXPECT_EQ(game.CreatePCFromFile("DATA1\\pc.dat"), 1);
    EXPECT_EQ(game.ChangeMap(kVillage, -1, -1, 1), 1);
  }
  // The cells of the current map's creatures, y * 100 + x, sorted.
  std::vector<int> CreatureCells() const {
    std::vector<int> cells;
    for (int slot = 1; slot <= game.creatures->GetSize(); ++slot) {
      const CCreatureObj* creature = AtPosition(game.creatures.get(), slot);
      if (creature && creature != game.activeChar->creature)
        cells.push_back(creature->y * 100 + creature->x);
    }
    std::sort(cells.begin(), cells.end());
    return cells;
  }
  // The lines printed since the first `from`.
  std::vector<std::string> SaidSince(size_t from) {
    const std::vector<std::string> lines = cap.Lines();
    return {lines.begin() + long(std::min(from, lines.size())), lines.end()};
  }
  void ExpectNoErrors() {
    for (const std::string& line : cap.Lines()) {
      EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
      EXPECT_NE(line.rfind("SCRIPT ERROR", 0), 0u) << line;
    }
  }
};

TEST_F(DemoWispHollowTest, TheLightsCallARatBesideThePartyNotOntoItsCell) {
  ASSERT_EQ(game.ChangeMap(kMarsh, kHollowX, kHollowY, 0), 1);
  const std::vector<int> before = CreatureCells();
  ASSERT_EQ(game.CheckTriggersAt(game.activeChar->creature), 1);
  EXPECT_TRUE(cap.HasLine("The lights gather around you!"));
  EXPECT_EQ(game.curMap->mapID, kMarsh);
  EXPECT_EQ(game.pcX * 100 + game.pcY, kHollowX * 100 + kHollowY);
  // One creature more, a marsh rat south of the party; none on the party's own cell.
  std::vector<int> after = CreatureCells();
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(std::count(after.begin(), after.end(), kHollowY * 100 + kHollowX), 0);
  const CCreatureObj* rat = nullptr;
  for (int slot = 1; slot <= game.creatures->GetSize(); ++slot) {
    const CCreatureObj* creature = AtPosition(game.creatures.get(), slot);
    if (creature && creature->x == kHollowX && creature->y == kHollowY + 1) rat = creature;
  }
  ASSERT_NE(rat, nullptr);
  EXPECT_EQ(rat->defId, kMarshRat);
  ExpectNoErrors();

  // Once only: the hollow is quiet on the next step into it.
  const size_t printed = cap.Lines().size();
  ASSERT_EQ(game.CheckTriggersAt(game.activeChar->creature), 1);
  EXPECT_EQ(SaidSince(printed), std::vector<std::string>{});
  EXPECT_EQ(CreatureCells().size(), after.size());
}

TEST_F(DemoWispHollowTest, WhereFightsAreNotFoughtOnZoomMapsTheReedsHideNothing) {
  ASSERT_EQ(game.zoomAttack, 0);
  const size_t printed = cap.Lines().size();
  EXPECT_EQ(RunScriptByID(game, kLightsScript, stype::TRIGGER), 1);
  EXPECT_EQ(SaidSince(printed),
            std::vector<std::string>{"The reeds are too thin to hide anything."});
  EXPECT_EQ(game.curMap->mapID, kVillage);
}

TEST_F(DemoWispHollowTest, ThePatchsStartScriptSpeaksOfWaterOnAWaterEncounter) {
  const struct {
    ZMStartInfo start;
    std::vector<std::string> said;
  } cases[] = {
      {{kLand, kLand, 0}, {"The reeds close in around you."}},
      {{kLand, kWater, 0}, {"The reeds close in around you.", "Water laps at your boots."}},
      {{kWater, kLand, 0}, {"The reeds close in around you.", "Water laps at your boots."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start.partyTerrain * 100 + c.start.enemyTerrain);
    const size_t printed = cap.Lines().size();
    ZMStartInfo start = c.start;
    game.scriptObject.SetZoomStart(&start);
    EXPECT_EQ(RunScriptByID(game, kPatchStartScript, stype::START), 1);
    game.scriptObject.Clear();
    EXPECT_EQ(SaidSince(printed), c.said);
  }
}

}  // namespace
