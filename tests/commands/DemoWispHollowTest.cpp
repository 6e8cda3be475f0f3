// The demo's wisp's hollow (trigger 4 of the marsh, script66.dat): its lights draw the party onto
// the marsh patch of zoom map 4 (start script script67.dat) with what the marsh's table brings,
// on the cells of the script's Def line; fled from, the group's leader waits on the hollow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoCommandGame.h"
#include "ForcedRolls.h"
#include "KeyAnswers.h"
#include "script/RunScript.h"
#include "world/PlacedObjects.h"

namespace {

constexpr uint16_t kVillage = 1, kMarsh = 2, kMarshPatch = 4;
constexpr int kHollowX = 1, kHollowY = 9;
constexpr uint16_t kLightsScript = 66, kPatchStartScript = 67;
constexpr uint16_t kWater = 6, kLand = 5;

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

  worldtest::KeyAnswers keys;
};

TEST_F(DemoWispHollowTest, TheLightsDrawThePartyOntoThePatchAndTheLeaderWaitsOnTheHollow) {
  ASSERT_EQ(game.ChangeMap(kMarsh, kHollowX, kHollowY, 0), 1);
  const int marshCreatures = game.creatures->CountUsed();
  ASSERT_EQ(game.CheckTriggersAt(game.activeChar->creature), 1);
  EXPECT_TRUE(cap.HasLine("The lights gather around you!"));
  ASSERT_EQ(game.curMap->mapID, kMarshPatch) << cap.Text();
  EXPECT_TRUE(cap.HasLine("The reeds close in around you."));
  EXPECT_FALSE(cap.HasLine("Water laps at your boots."));
  // At most one creature on each of the Def line's cells, the counters counting those made.
  const std::vector<int> cells = CreatureCells();
  ASSERT_FALSE(cells.empty());
  EXPECT_LE(cells.size(), 3u);
  for (int cell : cells) EXPECT_TRUE(cell == 106 || cell == 108 || cell == 110) << cell;
  EXPECT_EQ(std::adjacent_find(cells.begin(), cells.end()), cells.end());
  EXPECT_EQ(game.zoomProvoked, int16_t(cells.size()));
  ExpectNoErrors();

  // The retreat: the leader of the drawn kind on the hollow, where the party entered the patch.
  const auto drawn = uint16_t(game.scriptNumber);
  keys.Type("key Y");
  ASSERT_TRUE(worldtest::NextRollIs(100));
  ASSERT_EQ(game.ZoomRetreat(0), 1);
  ASSERT_EQ(game.curMap->mapID, kMarsh);
  EXPECT_EQ(game.pcX * 100 + game.pcY, kHollowX * 100 + kHollowY);
  EXPECT_EQ(game.creatures->CountUsed(), marshCreatures + 1);
  const CCreatureObj* leader = AtPosition(game.creatures.get(), game.zoomLeader);
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->defId, drawn);
  EXPECT_EQ(leader->x * 100 + leader->y, kHollowX * 100 + kHollowY);
  EXPECT_NE(leader->stateFlags & kStateNoGroupRewards, 0);
  ExpectNoErrors();

  // Once only: the hollow is quiet on the next step into it.
  const size_t printed = cap.Lines().size();
  ASSERT_EQ(game.CheckTriggersAt(game.activeChar->creature), 1);
  EXPECT_EQ(SaidSince(printed), std::vector<std::string>{});
  EXPECT_EQ(game.curMap->mapID, kMarsh);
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
