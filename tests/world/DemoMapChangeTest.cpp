// The demo's two maps played through a map change each way, on the displays the shell makes:
// the village left in its memory buffer and found again as it was, the marsh's mist and fog,
// and the save the village's SAVE writes on the way out.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/SaveFolders.h"
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "display/TileSetFile.h"
#include "display/VTile.h"
#include "script/RunScript.h"
#include "world/Game.h"
#include "world/GameDat.h"
#include "world/GameUIControl.h"
#include "world/MapBuffer.h"

namespace {

class DemoMapChangeTest : public ::testing::Test {
 protected:
  DemoMapChangeTest() {
    std::filesystem::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", "DATA1");
    // The overhead map of main.cfg, the first-person view and the view map.
    EXPECT_EQ(LoadFSTS(&tiles, &frames, 1, nullptr), 1);
    EXPECT_EQ(overhead.SetView(0, 0, 11, 9, 1), 1);
    EXPECT_EQ(overhead.SetSets(tiles.get(), frames.get()), 1);
    EXPECT_EQ(overhead.SetFSBMode(1), 1);
    EXPECT_EQ(LoadVSets(&vTiles, &vFrames, 1), 1);
    EXPECT_EQ(LoadCVMDisplayConfig(&firstPerson, 1), 1);
    EXPECT_EQ(firstPerson.Init(0, 0, 1), 1);
    EXPECT_EQ(firstPerson.SetSets(vTiles.get(), vFrames.get()), 1);
    EXPECT_EQ(LoadFSTS(&vmTiles, &vmFrames, 1, "VM"), 1);
    EXPECT_EQ(viewMap.SetView(0, 0, 64, 64, 1), 1);
    EXPECT_EQ(viewMap.SetSets(vmTiles.get(), vmFrames.get()), 1);
    EXPECT_EQ(game.Init(&control, &overhead, 1), 1);
    game.SetFPDisplay(&firstPerson);
    game.SetViewMapDisplay(&viewMap, nullptr);
    // A new game's save folder and a hand-made hero.
    EXPECT_EQ(VerifyCreateBaseDirs(), 1);
    EXPECT_EQ(PrepNewGame(game), 1);
    game.activeChar = std::make_unique<CPCRecord>();
    EXPECT_EQ(game.activeChar->Init(), 1);
    game.activeChar->level = 1;
    game.showParty = 1;
    game.pcTile = 6;
    game.inPlay = 1;
  }

  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
  testsupport::PrintCapture cap;
  std::unique_ptr<CTileSet> tiles, vmTiles;
  std::unique_ptr<CBArraySet> frames, vmFrames;
  std::unique_ptr<CVTileSet> vTiles;
  std::unique_ptr<CVFrameSet> vFrames;
  CMDisplay overhead, viewMap;
  CMVDisplay firstPerson;
  CGameUIControl control;
  CGame game;
};

TEST_F(DemoMapChangeTest, FromTheVillageToTheMarshAndBack) {
  ASSERT_EQ(game.ChangeMap(1, -1, -1, 1), 1);
  EXPECT_EQ(cap.Text(), "");
  CCreatureObj* mara = game.creatures->Get(1);
  ASSERT_NE(mara, nullptr);
  EXPECT_STREQ(mara->GetName(), "Mara");
  EXPECT_EQ(game.GetCreatureAt(12, 4, false), mara);
  EXPECT_NE(game.GetLocationAt(10, 8, false), nullptr);  // the signpost
  EXPECT_NE(game.GetVehicleAt(6, 3, false), nullptr);    // the boat
  // Mara steps out into the yard.
  ASSERT_EQ(game.RemoveCellObject(12, 4, kObjectCreature, 1), 1);
  mara->x = 12;
  mara->y = 5;
  ASSERT_EQ(game.PushCreatureToMap(mara), 1);

  ASSERT_EQ(game.ChangeMap(2, -1, -1, 1), 1);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"Mist hangs over the reeds."});
  EXPECT_NE(game.memBufferedMaps->FindBuffer(1), nullptr);
  for (int slot : {1, 2}) {
    const CCreatureObj* rat = game.creatures->Get(slot);
    ASSERT_NE(rat, nullptr);
    EXPECT_EQ(game.GetCreatureAt(rat->x, rat->y, false), rat);
  }
  ASSERT_TRUE(game.triggers && game.triggers->GetByID(1));
  ASSERT_NE(game.encTable, nullptr);
  ASSERT_EQ(game.RedrawAll(), 1);
  // The village's SAVE wrote the game as it was left.
  for (const char* name : {"version.dat", "save.dat", "pc.dat", "map1.dat"})
    EXPECT_TRUE(std::filesystem::exists(std::string("save/Default1/") + name)) << name;
  EXPECT_NE(testsupport::ReadFile("save/Default1/map1.dat").find("C: 1 2 12 5"), std::string::npos);

  // Fog on every tenth turn in the marsh.
  std::vector<int> foggy;
  for (int turn = 1; turn <= 30; ++turn) {
    const size_t printed = cap.Lines().size();
    ASSERT_EQ(CheckRunTurnScript(game), 1);
    if (cap.Lines().size() > printed) {
      EXPECT_EQ(cap.Lines().back(), "Fog rolls in from the reeds.");
      foggy.push_back(turn);
    }
  }
  EXPECT_EQ(foggy, (std::vector<int>{10, 20, 30}));

  ASSERT_EQ(game.ChangeMap(1, -1, -1, 1), 1);
  EXPECT_EQ(game.mapFlags & kMapFlagRestored, kMapFlagRestored);
  EXPECT_EQ(game.creatures->Get(1), mara);
  EXPECT_EQ(game.GetCreatureAt(12, 5, false), mara);
  EXPECT_EQ(game.GetCreatureAt(12, 4, false), nullptr);
  EXPECT_TRUE(std::filesystem::exists("save/Default1/map2.dat"));
  ASSERT_EQ(game.RedrawAll(), 1);
  EXPECT_EQ(cap.Lines().size(), 4u);  // the mist and three fogs
}

}  // namespace
