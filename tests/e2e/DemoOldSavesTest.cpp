// Saves of the demo that outlive what happened to them or to the scenario since, on the key
// scripts tests/e2e/keys/marsh-save.txt, marsh-load-play.txt and convert-insert-trigger.txt: a
// marsh save that lost the village's map file, its trigger save or the hero's file is refused
// by that file's name; one made before the scenario used more game flags sets a new flag; one
// converted to a release with a new position trigger fires that trigger on its cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "data/saves/SaveChecks.h"
#include "framework/CombinedFile.h"
#include "shell/app/GameUI.h"
#include "world/Game.h"

namespace {

namespace fs = std::filesystem;
using e2e::Lines;

bool Shows(const Lines& rows, const std::string& text) {
  return std::any_of(rows.begin(), rows.end(),
                     [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

// Puts the text in place of the first occurrence of what in the play folder's file.
void Replace(const testsupport::TempDir& play, const std::string& file, const std::string& what,
             const std::string& text) {
  std::string data = testsupport::ReadFile(play.File(file));
  const size_t at = data.find(what);
  ASSERT_NE(at, std::string::npos) << file << ": " << what;
  play.Write(file, data.replace(at, what.size(), text));
}

class DemoOldSavesTest : public e2e::DemoPlayFixture {
 protected:
  void RunAgain(const std::string& script) {
    plat::headless::Reset();
    shots_.clear();
    ASSERT_EQ(Run(script), 1);
  }
};

TEST_F(DemoOldSavesTest, AMarshSaveThatLostTheVillagesMapFileIsRefusedByItsName) {
  ASSERT_EQ(Run("marsh-save.txt"), 1);
  // The save shows the village was visited.
  ASSERT_TRUE(fs::exists(Saved("qmstack1.dat")));
  fs::remove(Saved("map1.dat"));
  const auto saved = testsupport::ReadTree("save/Default1");
  RunAgain("marsh-load-play.txt");
  const Lines& loaded = After("key 3").main;
  EXPECT_TRUE(
      Shows(loaded, "ERROR (LoadCurrentGame): Save file save\\Default1\\map1.dat is missing"))
      << testing::PrintToString(loaded);
  EXPECT_TRUE(Shows(loaded, "ERROR: Failed to load current game"));
  EXPECT_EQ(testsupport::ReadTree("save/Default1"), saved);
}

// The village's trigger save leaves no trace on the disk when it is lost: the save's own list
// of its files tells. Without the hero's own file there is no current save to go on with: the
// title screen says so and begins no game.
TEST_F(DemoOldSavesTest, AMarshSaveThatLostAFileWholeIsRefusedByItsName) {
  for (const char* lost : {"trigsave1.dat", "pc.dat"}) {
    SCOPED_TRACE(lost);
    plat::headless::Reset();
    shots_.clear();
    ASSERT_EQ(Run("marsh-save.txt"), 1);
    ASSERT_TRUE(fs::exists(Saved(lost)));
    fs::remove(Saved(lost));
    const auto saved = testsupport::ReadTree("save/Default1");
    RunAgain("marsh-load-play.txt");
    const Lines& loaded = After("key 3").main;
    if (std::string(lost) == "pc.dat") {
      EXPECT_FALSE(Shows(loaded, "ERROR")) << testing::PrintToString(loaded);
      EXPECT_FALSE(Shows(loaded, "CMD:")) << testing::PrintToString(loaded);
    } else {
      EXPECT_TRUE(Shows(loaded, std::string("ERROR (LoadCurrentGame): Save file "
                                            "save\\Default1\\") +
                                    lost + " is missing"))
          << testing::PrintToString(loaded);
      EXPECT_TRUE(Shows(loaded, "ERROR: Failed to load current game"));
    }
    EXPECT_EQ(testsupport::ReadTree("save/Default1"), saved);
  }
}

// A whole current save that save.dat tells is scenario 2's (copied into scenario 1's folder by
// hand) is refused by its name before anything of it is read.
TEST_F(DemoOldSavesTest, ACurrentSaveOfAnotherScenarioIsRefusedByItsName) {
  ASSERT_EQ(Run("marsh-save.txt"), 1);
  Replace(play_, "save/Default1/save.dat", "DATAID: 1", "DATAID: 2");
  ASSERT_EQ(StampSaveChecks("save\\Default1", true, "Test"), 1);
  const auto saved = testsupport::ReadTree("save/Default1");
  RunAgain("marsh-load-play.txt");
  const Lines& loaded = After("key 3").main;
  EXPECT_TRUE(Shows(loaded,
                    "ERROR (LoadCurrentGame): Save save\\Default1 belongs to scenario 2, not to "
                    "scenario 1"))
      << testing::PrintToString(loaded);
  EXPECT_TRUE(Shows(loaded, "ERROR: Failed to load current game"));
  EXPECT_EQ(testsupport::ReadTree("save/Default1"), saved);
}

TEST_F(DemoOldSavesTest, ASaveFromBeforeTheScenarioUsedMoreFlagsSetsANewOne) {
  ASSERT_EQ(Run("marsh-save.txt"), 1);
  ASSERT_EQ(e2e::LinesOf(Saved("pc.dat"), "FLAGS:").at(0).rfind("FLAGS: 16", 0), 0u);
  // The scenario now uses 32 flags, and the marsh's start script sets the twentieth.
  Replace(play_, "DATA1/pc.dat", "FLAGS: 16", "FLAGS: 32");
  Replace(play_, "DATA1/script2.dat", "SCRIPT: 8\n", "SCRIPT: 9\n5 SetFlag 20 1\n");
  RunAgain("marsh-load-play.txt");
  e2e::ExpectNoErrorRows(shots_);
  EXPECT_TRUE(Shows(After("key 3").main, "Mist hangs over the reeds."));
  const Lines flags = e2e::LinesOf(Saved("pc.dat"), "FLAGS:");
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_EQ(flags[0].rfind("FLAGS: 32;", 0), 0u) << flags[0];
  EXPECT_NE(flags[0].find("; 20 1"), std::string::npos) << flags[0];
}

TEST_F(DemoOldSavesTest, AConvertedSaveFiresATriggerInsertedOnACell) {
  // A new game saved on the village at 6 7, kept as the named save old1.cf.
  {
    auto ui = std::make_unique<CGameUI>();
    ASSERT_EQ(ui->Start(), 1);
    ASSERT_EQ(ui->InitGame(), 1);
    ASSERT_EQ(NewGameDChar(*ui->game), 1);
    ASSERT_EQ(ui->game->SaveGame(), 1);
  }
  plat::headless::Reset();
  ASSERT_EQ(CFCombineDirFiles("save\\Default1", "save\\old1.cf"), 1);
  fs::remove_all("save/Default1");
  // The next release: save version 4, the village's list with a trigger 15 one step east of the
  // start, and the conversion that inserts it.
  play_.Write("DATA1/version.dat", "SAVE: 4\n");
  Replace(play_, "DATA1/triglist1.dat", "LIST: 14\n", "LIST: 15\n");
  play_.Write("DATA1/triglist1.dat",
              testsupport::ReadFile(play_.File("DATA1/triglist1.dat")) +
                  "\nT: 15\nP: 7 7\nSCRIPT: 1\n10 Message \"A new signpost creaks.\"\nEND\n");
  play_.Write("DATA1/saveconv.dat",
              testsupport::ReadFile(play_.File("DATA1/saveconv.dat")) +
                  "\nDEF: 3 3 4\nTYPE TRIG 1\nVERLSIZE 14\nINSERT 15 0\n");

  ASSERT_EQ(Run("convert-insert-trigger.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  // Named as the player knows the save, not as the folder it was unpacked into.
  EXPECT_TRUE(Shows(After("key Y").main, "Converting save\\old1.cf\\trigsave1.dat"))
      << testing::PrintToString(After("key Y").main);
  EXPECT_TRUE(Shows(After("key RIGHT").main, "A new signpost creaks."))
      << testing::PrintToString(After("key RIGHT").main);
  EXPECT_EQ(e2e::LinesOf(Saved("trigsave1.dat"), "TRIGGERS:"), Lines{"TRIGGERS: 15"});
  const Lines cells = e2e::LinesOf(Saved("trigsave1.dat"), "P:");
  EXPECT_NE(std::find(cells.begin(), cells.end(), "P: 7 7 15"), cells.end())
      << testing::PrintToString(cells);
}

}  // namespace
