// Loading during play: what the running game held reset before the load, play resumed on the
// save, a cancelled version warning loading nothing, and disk buffering going on after a load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KeyAnswers.h"
#include "MapChangeGame.h"
#include "SaveCheckText.h"
#include "TestSupport.h"
#include "data/items/IContainer.h"
#include "framework/FolderTree.h"
#include "platform/Platform.h"
#include "script/CommandNames.h"

namespace worldtest {
namespace {

namespace fs = std::filesystem;

CGame* g_game = nullptr;

// A script command that restarts the game from its save, as the player's restart does.
int Reload(CScriptHost&, CScriptEngine&, CScriptLine&) { return g_game->ReloadCurrentGame(); }

class PlayLoadTest : public ::testing::Test, public MapChangeGame {
 protected:
  // A character on map 1, saved, in play.
  PlayLoadTest() {
    fs::create_directories("save/Default1");
    WriteMapData(kMapA, "SAVE: 1\n");
    game.activeChar = std::make_unique<CPCRecord>();
    EXPECT_EQ(game.activeChar->Init(), 1);
    game.activeChar->creature->hp = 5;
    Start(kMapA);
    game.pcX = 5;
    game.pcY = 4;
    EXPECT_EQ(game.SaveGame(), 1);
    game.inPlay = 1;
  }

  KeyAnswers answers;
};

TEST_F(PlayLoadTest, WhatTheSaveLeavesOutIsReset) {
  // save.dat with BORDERDIR alone.
  dir.Write("save/Default1/save.dat", testsupport::Checked("BORDERDIR: 3\n"));
  game.FOOD = 7;
  game.exitMap = game.exitMap2 = game.exitMap3 = 4;
  game.foodRate = game.foodTimer = 9;
  game.lightPoints = 9;
  game.lightAmount = game.lightRate = game.lightBaseRate = 9;
  game.poisonBaseRate = game.poisonDamageMult = game.poisonPCRate = 9;
  game.terrainDelay = game.terrainPoints = game.terrainRatePoints = game.terrainTurnRate = 9;
  game.terrainEffect = 9;
  game.terrainBaseRate = game.terrainRate = game.terrainPRate = 9;
  game.delayTurns = game.won = game.lockedDraw = 1;
  game.zoomProvoked = 2;
  game.splitSlot = 1;
  game.partyFlags = kPartyFormerMembers;
  // The party's boat held aside by a zoom battle, with cargo aboard.
  game.zmVehicle = game.CreateVehicle(kBoat);
  ASSERT_NE(game.zmVehicle, nullptr);
  game.zmVehicle->cargo.reset(new CIContainer);
  ASSERT_EQ(game.zmVehicle->cargo->Init(), 1);

  ASSERT_EQ(game.LoadGameAndPlay(nullptr), 1) << cap.Text();
  EXPECT_EQ(game.borderDir, 3);
  EXPECT_EQ(game.exitMap + game.exitMap2 + game.exitMap3, 0);
  EXPECT_EQ(game.foodRate, 7);
  EXPECT_EQ(game.foodTimer + game.lightPoints, 0);
  EXPECT_EQ(game.lightAmount * 100 + game.lightRate * 10 + game.lightBaseRate, 100);
  EXPECT_EQ(game.poisonDamageMult * 100 + game.poisonBaseRate * 10 + game.poisonPCRate, 100);
  EXPECT_EQ(game.terrainDelay + game.terrainEffect + game.terrainPoints + game.terrainRatePoints +
                game.terrainTurnRate + game.terrainBaseRate + game.terrainRate + game.terrainPRate,
            0);
  EXPECT_EQ(game.delayTurns + game.won + game.lockedDraw + game.zoomProvoked, 0);
  EXPECT_EQ(game.splitSlot + game.partyFlags, 0);
  EXPECT_EQ(game.zmVehicle, nullptr);
  // Play goes on where the save left the party.
  EXPECT_EQ(game.pcX * 10 + game.pcY, 54);
  EXPECT_EQ(game.inPlay * 10 + game.showParty, 11);
  EXPECT_EQ(game.arrivalCheck, 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"CMD:"});
}

TEST_F(PlayLoadTest, ACancelledVersionWarningLoadsNothing) {
  game.saveVersion.reset(AllocString("1"));
  ASSERT_EQ(game.SaveGame(), 1);
  ASSERT_NE(testsupport::ReadFile("save/Default1/version.dat").find("MAIN: 1\n"),
            std::string::npos);
  game.saveVersion.reset(AllocString("2"));
  const CTileMap* map = game.curMap.get();
  game.lightPoints = 9;
  game.pcX = 1;
  answers.Type("key Y\nkey N\n");
  EXPECT_EQ(game.ReloadCurrentGame(), 1);
  EXPECT_EQ(cap.Lines().back(), "CMD:");
  EXPECT_TRUE(cap.HasLine("Do you wish to cancel? YES"));
  EXPECT_EQ(game.curMap.get(), map);
  EXPECT_EQ(game.lightPoints * 10 + game.pcX, 91);
  // Going on at the warning loads the save.
  EXPECT_EQ(game.ReloadCurrentGame(), 1);
  EXPECT_TRUE(cap.HasLine("Do you wish to cancel? NO"));
  EXPECT_NE(game.curMap.get(), map);
  EXPECT_EQ(game.lightPoints * 10 + game.pcX, 5);
}

// A named save whose copy fails once the running game was reset: what the reset left is no game,
// and nothing of it is saved over the current save, not even once the copy could be made.
TEST_F(PlayLoadTest, ALoadWhoseCopyFailsAfterTheResetSavesNothing) {
  ASSERT_EQ(ACopyDir("save\\Default1", "save\\other"), 1);
  const auto current = testsupport::ReadTree("save/Default1");
  game.pcX = 2;  // play went on since the save
  plat::FailCopyAfter(0);
  const int loaded = game.LoadGameAndPlay("save\\other");
  plat::FailCopyAfter(-1);
  EXPECT_EQ(loaded, 0);
  EXPECT_TRUE(cap.HasLine(
      "ERROR (LoadNamedGame): Could not copy directory save\\other to save\\Default1"))
      << cap.Text();
  EXPECT_EQ(game.inPlay, 0);
  EXPECT_EQ(game.SaveGame(), 0);
  EXPECT_EQ(testsupport::ReadTree("save/Default1"), current);
}

TEST_F(PlayLoadTest, AMapBufferedToDiskBuffersAgainAfterALoad) {
  WriteMapData(kMapA, "SAVE: 1\nGROUP: 1\nFBUFFER: 1\n");
  WriteMapData(kMapB, "GROUP: 1\nFBUFFER: 1\n");
  fs::remove("save/Default1/map1.dat");  // saved without the group
  Start(kMapA);
  ASSERT_EQ(game.SaveGame(), 1);
  ASSERT_TRUE(fs::is_directory("save/Buffer1"));
  ASSERT_EQ(game.LoadGameAndPlay(nullptr), 1) << cap.Text();
  ASSERT_EQ(game.ChangeMap(kMapB, -1, -1, 1), 1);
  EXPECT_TRUE(fs::exists("save/Buffer1/map1.dat"));
  EXPECT_EQ(cap.Text().find("ERROR"), std::string::npos) << cap.Text();
}

TEST_F(PlayLoadTest, ATriggerWhoseScriptReloadsItsMapKeepsNoFreedRecord) {
  g_game = &game;
  game.commands.Set(scmd::kTeleport, Reload);
  WriteMapData(kMapA, "SAVE: 1\nTRIGGERLIST: 1\n");
  Write("triglist1.dat",
        "LIST: 1\nT: 1 0 1\nP: 5 4\nSCRIPT: 2\n10 Message \"reload\"\n20 Teleport\nEND\nEND\n");
  fs::remove("save/Default1/map1.dat");
  Start(kMapA);
  game.pcX = 5;
  game.pcY = 4;
  ASSERT_EQ(game.SaveGame(), 1);
  game.arrivalCheck = 0;
  CCreatureObj* figure = game.activeChar->creature;
  figure->x = 5;
  figure->y = 4;
  EXPECT_EQ(game.CheckTriggersAt(figure), 1);
  g_game = nullptr;
  // The map loaded again has a trigger record of its own, which takes the run's DONE.
  EXPECT_EQ(game.triggers->GetByID(1)->flags & kTriggerDone, kTriggerDone);
  EXPECT_NE(game.triggers->GetByID(1)->script, nullptr);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"reload", "CMD:"}));
}

}  // namespace
}  // namespace worldtest
