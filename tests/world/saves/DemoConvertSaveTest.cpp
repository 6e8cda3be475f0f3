// A save of the demo from before the inn's trigger, converted to the scenario's save version
// and loaded: the triggers the village has gained since are in its trigger save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DemoGame.h"
#include "KeyAnswers.h"
#include "TestSupport.h"
#include "data/maps/TriggerList.h"

namespace worldtest {
namespace {

namespace fs = std::filesystem;

class DemoConvertSaveTest : public ::testing::Test, public DemoGame {
 protected:
  // The old save in place of the new game's, with the scenario's own hero as its character on
  // the village as the scenario has it; nothing loaded yet.
  DemoConvertSaveTest() {
    game.activeChar.reset();
    game.inPlay = 0;
    fs::remove_all("save/Default1");
    fs::copy(std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/save-before-inn", "save/Default1");
    fs::copy_file("DATA1/pc.dat", "save/Default1/pc.dat");
    fs::copy_file("DATA1/map1.dat", "save/Default1/map1.dat");
  }

  KeyAnswers answers;
};

TEST_F(DemoConvertSaveTest, TheConvertedSaveIsLoadedWhenThePlayerWishes) {
  answers.Type("key Y\nkey Y\n");
  ASSERT_EQ(game.ConvertOldSave(nullptr), 1) << cap.Text();
  EXPECT_EQ(cap.Lines().back(), "Do you wish to load the game? YES");
  EXPECT_TRUE(cap.HasLine("Do you wish to continue? YES"));
  // The triggers the village has gained are counted in; a trigger not fired writes no line of
  // its own.
  const std::string trigsave = testsupport::ReadFile("save/Default1/trigsave1.dat");
  EXPECT_NE(trigsave.find("TRIGGERS: 14\n"), std::string::npos) << trigsave;
  ASSERT_NE(game.curMap, nullptr);
  EXPECT_EQ(game.curMap->mapID, 1);
  EXPECT_EQ(game.pcX * 100 + game.pcY, 607);
  ASSERT_NE(game.triggers, nullptr);
  EXPECT_EQ(game.triggers->GetByID(1)->flags, kTriggerOnce | kTriggerDone);  // the gate's, kept
  EXPECT_EQ(game.triggers->GetByID(2)->flags, kTriggerMoveOnly);             // the lake's, new
  EXPECT_EQ(game.triggers->GetByID(3)->flags, kTriggerMoveOnly);             // the inn's, new
  EXPECT_EQ(game.triggers->GetByID(4)->flags, kTriggerMoveOnly);             // the hearth's, new
  EXPECT_EQ(game.triggers->GetByID(5)->flags, kTriggerOnce);                 // the woodpile's
  EXPECT_EQ(cap.Text().find("ERROR"), std::string::npos) << cap.Text();
}

// A release whose village list has grown by a trigger that saveconv.dat does not insert: the
// converted trigger save would be refused at the load and its state lost at the next save, so
// the conversion fails, the current save stays and no load is offered.
TEST_F(DemoConvertSaveTest, AConversionThatLeavesTheGrownListTooSmallFails) {
  std::string list = testsupport::ReadFile("DATA1/triglist1.dat");
  list.replace(list.find("LIST: 14\n"), 9, "LIST: 15\n");
  dir.Write("DATA1/triglist1.dat", list);
  const auto current = testsupport::ReadTree("save/Default1");
  answers.Type("key Y\nkey Y\n");
  EXPECT_EQ(game.ConvertOldSave(nullptr), 0);
  EXPECT_EQ(cap.Lines().back(),
            "ERROR (ConvertSave): Save file save\\Default1\\trigsave1.dat converts to 14 "
            "triggers; its list has room for 15");
  EXPECT_FALSE(cap.HasLine("Done"));
  EXPECT_EQ(testsupport::ReadTree("save/Default1"), current);
  EXPECT_EQ(game.curMap, nullptr);
}

TEST_F(DemoConvertSaveTest, DeclinedLoadOrMatchingVersionsLoadNothing) {
  answers.Type("key Y\nkey N\n");
  EXPECT_EQ(game.ConvertOldSave(nullptr), 2);
  EXPECT_EQ(cap.Lines().back(), "Do you wish to load the game? NO");
  EXPECT_EQ(game.curMap, nullptr);
  // Converted, the save has the scenario's version now.
  EXPECT_EQ(game.ConvertOldSave("save\\Default1"), 2);
  EXPECT_EQ(cap.Lines().back(), "Versions match so no conversion necessary");
  EXPECT_EQ(game.curMap, nullptr);
}

}  // namespace
}  // namespace worldtest
