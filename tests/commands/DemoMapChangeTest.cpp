// The demo's two maps played through a map change each way, on the displays the shell makes:
// the village left in its memory buffer and found again as it was, the marsh's mist and fog,
// and the save the village's SAVE writes on the way out.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "DemoCommandGame.h"
#include "TestSupport.h"
#include "script/RunScript.h"
#include "world/maps/MapBuffer.h"

namespace {

using cmdtest::DemoCommandGame;

class DemoMapChangeTest : public ::testing::Test, public DemoCommandGame {};

TEST_F(DemoMapChangeTest, FromTheVillageToTheMarshAndBack) {
  ASSERT_EQ(game.ChangeMap(1, -1, -1, 1), 1);
  EXPECT_EQ(cap.Text(), "");
  CCreatureObj* mara = game.creatures->Get(1);
  ASSERT_NE(mara, nullptr);
  EXPECT_STREQ(mara->GetName(), "Mara");
  EXPECT_EQ(game.GetCreatureAt(12, 4, false), mara);
  EXPECT_NE(game.GetLocationAt(10, 8, false), nullptr);  // the signpost
  EXPECT_NE(game.GetVehicleAt(3, 4, false), nullptr);    // the boat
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
  EXPECT_NE(testsupport::ReadFile("save/Default1/map1.dat").find("C: 1 8 12 5"), std::string::npos);

  // Fog on every tenth turn in the marsh, which the east wind blows into the party's face.
  std::vector<int> foggy;
  for (int turn = 1; turn <= 30; ++turn) {
    const size_t printed = cap.Lines().size();
    ASSERT_EQ(CheckRunTurnScript(game), 1);
    if (cap.Lines().size() > printed) {
      const std::vector<std::string> lines = cap.Lines();
      EXPECT_EQ(std::vector<std::string>(lines.begin() + printed, lines.end()),
                (std::vector<std::string>{"Fog rolls in from the reeds.",
                                          "The wind blows the fog into your face."}));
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
  EXPECT_EQ(cap.Lines().size(), 7u);  // the mist and three fogs in the party's face
}

}  // namespace
