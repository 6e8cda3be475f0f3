// The demo's zoom battles: a marsh rat met on the marsh patch of zoom map 4 with its pack, won
// for the leader's coins or fled from and met again as it was left; the mine's warden fought on
// an arena and the view back in first person.
#include <gtest/gtest.h>

#include <string>

#include "DemoCommandGame.h"
#include "ForcedRolls.h"
#include "KeyAnswers.h"
#include "TestSupport.h"
#include "world/PlacedObjects.h"

namespace {

constexpr uint16_t kMarsh = 2, kMine = 3, kMarshPatch = 4;
constexpr uint16_t kCoins = 2;
// The marsh rat north of where the causeway ends, fifth in the list once the marsh's start
// script has put the bog lurker first, and the party's cell south of it.
constexpr uint16_t kLeader = 5;
constexpr int kX = 7, kY = 7;
constexpr uint16_t kWarden = 6;

class DemoZoomBattleTest : public ::testing::Test, public cmdtest::DemoCommandGame {
 protected:
  DemoZoomBattleTest() {
    EXPECT_EQ(game.CreatePCFromFile("DATA1\\pc.dat"), 1);
    EXPECT_EQ(game.ChangeMap(1, -1, -1, 1), 1);
  }
  CCreatureObj* Creature(uint16_t id) const { return AtPosition(game.creatures.get(), id); }
  int32_t Coins() const {
    const CItemObj* coins = game.activeChar->inventory->entries->Get(kCoins);
    return coins ? coins->count : 0;
  }
  // On the marsh south of the leader, the battle against it begun.
  void MeetTheLeader() {
    ASSERT_EQ(game.ChangeMap(kMarsh, kX, kY, 0), 1);
    ASSERT_EQ(game.zoomAttack, 1);
    ASSERT_NE(Creature(kLeader), nullptr);
    ASSERT_EQ(game.StartZoomBattle(kX, kY - 1, Creature(kLeader), 1), 1);
    ASSERT_EQ(game.curMap->mapID, kMarshPatch) << cap.Text();
  }

  worldtest::KeyAnswers keys;
};

TEST_F(DemoZoomBattleTest, TheRatPackIsFoughtOnTheMarshPatchForTheLeadersCoins) {
  MeetTheLeader();
  EXPECT_TRUE(cap.HasLine("The reeds close in around you."));
  EXPECT_GE(game.zoomProvoked, 2);
  EXPECT_EQ(game.zoomProvoked, game.zoomOrigTotal);
  const int32_t coins = Coins();
  game.killCount = game.zoomProvoked;
  ASSERT_EQ(ZoomAttackResult(game, 0), 1);
  EXPECT_TRUE(cap.HasLine("Victory!"));
  EXPECT_TRUE(cap.HasLine("You gain: Gold coin: 3"));
  EXPECT_EQ(game.curMap->mapID, kMarsh);
  EXPECT_EQ(game.pcX * 100 + game.pcY, kX * 100 + kY);
  EXPECT_EQ(Creature(kLeader), nullptr);
  EXPECT_EQ(Coins(), coins + 3);
  for (const std::string& line : cap.Lines()) {
    EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
    EXPECT_NE(line.rfind("WARNING", 0), 0u) << line;
  }
}

TEST_F(DemoZoomBattleTest, APackFledFromChasesThePartyAndComesBackAsItWasLeft) {
  MeetTheLeader();
  const int16_t total = game.zoomProvoked;
  keys.Type("key Y");
  ASSERT_TRUE(worldtest::NextRollIs(100));
  ASSERT_EQ(game.ZoomRetreat(0), 1);
  EXPECT_TRUE(cap.HasLine("You easily find an escape route (critical success)"));
  EXPECT_TRUE(cap.HasLine("The marsh rat group chases you!"));
  ASSERT_EQ(game.curMap->mapID, kMarsh);
  ASSERT_EQ(game.SaveGame(), 1);
  const std::string saved = testsupport::ReadFile("save/Default1/egsave2.dat");
  EXPECT_NE(saved.find("\nEI: " + std::to_string(kLeader) + " " + std::to_string(total) + "\n"),
            std::string::npos)
      << saved;

  ASSERT_EQ(game.StartZoomBattle(kX, kY - 1, Creature(kLeader), 1), 1);
  EXPECT_EQ(game.curMap->mapID, kMarshPatch);
  EXPECT_EQ(game.zoomProvoked, total);
  EXPECT_EQ(game.zoomOrigTotal, total);
}

TEST_F(DemoZoomBattleTest, TheMineWardenIsFoughtOnAnArenaAndThePartyFacesAsBefore) {
  // South of the warden in the chamber at the gallery's end, facing it.
  ASSERT_EQ(game.ChangeMap(kMine, 10, 2, 0), 1);
  game.facing = 0;
  ASSERT_EQ(game.displayMode, kDisplayFirstPerson);
  CCreatureObj* warden = game.CreateApplyCreature(kWarden, 10, 1, 0);
  ASSERT_NE(warden, nullptr);
  ASSERT_EQ(game.StartZoomBattle(10, 1, warden, 1), 1);
  EXPECT_EQ(game.curMap->mapID, 0) << cap.Text();
  EXPECT_EQ(game.displayMode, 1);
  game.killCount = game.zoomProvoked;
  ASSERT_EQ(ZoomAttackResult(game, 0), 1);
  EXPECT_EQ(game.curMap->mapID, kMine);
  EXPECT_EQ(game.displayMode, kDisplayFirstPerson);
  EXPECT_EQ(game.facing, 0);
  EXPECT_EQ(game.pcX * 100 + game.pcY, 1002);
  for (const std::string& line : cap.Lines()) EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
}

}  // namespace
