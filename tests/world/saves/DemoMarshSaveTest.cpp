// A game saved on the demo's marsh after the scenario has lost the marsh's trigger list file:
// the map has no trigger state to keep, so the save writes none and loads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DemoGame.h"
#include "TestSupport.h"

namespace {

class DemoMarshSaveTest : public ::testing::Test, public worldtest::DemoGame {
 protected:
  DemoMarshSaveTest() {
    const std::string kList = "TRIGGERLIST: 2\n";
    std::string marsh = testsupport::ReadFile("DATA1/map2.dat");
    const size_t at = marsh.find(kList);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) marsh.replace(at, kList.size(), "TRIGGERLIST: 9\n");
    dir.Write("DATA1/map2.dat", marsh);
    EXPECT_EQ(game.CreatePCFromFile("DATA1\\pc.dat"), 1);
  }
};

TEST_F(DemoMarshSaveTest, AMapWhoseTriggerListIsMissingIsSavedAndLoadedBack) {
  ASSERT_EQ(game.ChangeMap(2, 3, 7, 1), 1);
  ASSERT_EQ(game.triggers, nullptr);
  EXPECT_TRUE(cap.HasLine("WARNING: Could not create trigger list"));
  ASSERT_EQ(game.SaveGame(), 1) << cap.Text();
  EXPECT_TRUE(std::filesystem::exists("save/Default1/map2.dat"));
  EXPECT_FALSE(std::filesystem::exists("save/Default1/trigsave9.dat"));

  const size_t printed = cap.Lines().size();
  game.pcX = game.pcY = 0;
  ASSERT_EQ(LoadCurrentGame(game), 1) << cap.Text();
  EXPECT_EQ(game.curMap->mapID, 2);
  EXPECT_EQ(game.pcX * 100 + game.pcY, 307);
  // The missing list is told of as on the first arrival, and nothing else.
  const std::vector<std::string> lines = cap.Lines();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + long(printed), lines.end()),
            (std::vector<std::string>{
                "ERROR (Trigger loader): Could not open file \"DATA1\\triglist9.dat\"",
                "WARNING: Could not create trigger list",
            }));
}

}  // namespace
