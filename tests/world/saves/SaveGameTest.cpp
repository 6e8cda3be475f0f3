// Saving the game: the files of the current save folder, and a save that fails half-way
// leaving the folder as it was.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "MapChangeGame.h"
#include "TestSupport.h"
#include "data/saves/SaveFolders.h"
#include "framework/FileCompare.h"
#include "framework/FolderTree.h"
#include "platform/Platform.h"

namespace worldtest {
namespace {

class SaveGameTest : public ::testing::Test, public MapChangeGame {
 protected:
  // Map 1 with its trigger list and an item lying over a rat, a hand-made character on it.
  SaveGameTest() {
    std::filesystem::create_directories("save/Default1");
    WriteMapData(kMapA,
                 "TRIGGERLIST: 1\nCLIST: 4\nC: 1 1 3 3\nEND\nILIST: 4\nI: 1 2 3 3; 5 0\nEND\n");
    Write("triglist1.dat", "LIST: 5\nT: 5\nP: 0 0\nEND\n");
    game.saveVersion.reset(AllocString("2"));
    game.activeChar = std::make_unique<CPCRecord>();
    EXPECT_EQ(game.activeChar->Init(), 1);
    Start(kMapA);
    game.pcX = 4;
    game.pcY = 2;
  }
};

TEST_F(SaveGameTest, TheSaveFolderHoldsTheWholeGame) {
  ASSERT_EQ(game.SaveGame(), 1) << cap.Text();
  for (const char* name :
       {"version.dat", "save.dat", "pc.dat", "map1.dat", "trigsave1.dat", "qmstack1.dat"}) {
    SCOPED_TRACE(name);
    const std::string text = testsupport::ReadFile(std::string("save/Default1/") + name);
    ASSERT_FALSE(text.empty());
    const bool headed = text.rfind("QUENDALIRAFILE DATA V1\n\n", 0) == 0;
    EXPECT_EQ(headed, std::string(name) != "qmstack1.dat");
  }
  EXPECT_NE(testsupport::ReadFile("save/Default1/version.dat").find("MAIN: 2"), std::string::npos);
  EXPECT_EQ(game.activeChar->mapID, kMapA);
  EXPECT_EQ(game.activeChar->creature->x * 10 + game.activeChar->creature->y, 42);
  EXPECT_EQ(testsupport::ReadTree("save").count("Default1.new"), 0u);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(SaveGameTest, AFailingStepPutsTheFolderBack) {
  ASSERT_EQ(game.SaveGame(), 1);
  // Play goes on; then a folder stands where the map's data file must be written.
  game.lightPoints = 40;
  game.pcX = 1;
  std::filesystem::remove("save/Default1/map1.dat");
  std::filesystem::create_directory("save/Default1/map1.dat");
  ASSERT_EQ(ACopyDir("save\\Default1", "before"), 1);
  EXPECT_EQ(game.SaveGame(), 0);
  EXPECT_EQ(CompareDirs("save\\Default1", "before"), 1);
  EXPECT_TRUE(std::filesystem::is_directory("save/Default1/map1.dat"));
  EXPECT_EQ(testsupport::ReadTree("save").size(), testsupport::ReadTree("save/Default1").size() + 1);
  EXPECT_TRUE(cap.HasLine("ERROR (SaveGame): Save failed; save\\Default1 is as it was"));
}

// The save run in a child process that stops at each of the save's file operations in turn,
// as if killed there; what start-up then settles is the old save or the new one, file for file.
TEST_F(SaveGameTest, AKillAtAnyFileOperationLeavesTheOldSaveOrTheNewOne) {
  using Tree = std::map<std::string, std::string>;
  ASSERT_EQ(game.SaveGame(), 1);
  const Tree before = testsupport::ReadTree("save/Default1");
  const auto restore = [&] {
    std::filesystem::remove_all("save");
    for (const auto& [name, text] : before)
      if (text != "<folder>") dir.Write("save/Default1/" + name, text);
  };
  game.lightPoints = 40;
  game.pcX = 1;
  plat::StopAtFileOperation(0);
  ASSERT_EQ(game.SaveGame(), 1);
  const int operations = plat::FileOperationsCounted();
  const Tree after = testsupport::ReadTree("save/Default1");
  ASSERT_NE(after, before);
  ASSERT_GT(operations, 10);
  for (int stop = 1; stop <= operations; ++stop) {
    SCOPED_TRACE(stop);
    restore();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      plat::StopAtFileOperation(stop);
      game.SaveGame();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), plat::kStoppedExitCode);
    SettleInterruptedSaves(1);
    const Tree settled = testsupport::ReadTree("save/Default1");
    EXPECT_TRUE(settled == before || settled == after);
    EXPECT_EQ(testsupport::ReadTree("save").size(), settled.size() + 1);  // nothing else left
  }
  plat::StopAtFileOperation(0);
}

TEST_F(SaveGameTest, LeavingAMapWithSAVESavesTheGame) {
  WriteMapData(kMapA, "SAVE: 1\n");
  Start(kMapA);
  ASSERT_EQ(game.ChangeMap(kMapB, -1, -1, 1), 1);
  for (const char* name : {"version.dat", "save.dat", "pc.dat", "map1.dat"})
    EXPECT_TRUE(std::filesystem::exists(std::string("save/Default1/") + name)) << name;
  // A save that fails is reported, and the map is left all the same.
  std::filesystem::remove_all("save/Default1");
  WriteMapData(kMapB, "SAVE: 1\n");
  Start(kMapB);
  ASSERT_EQ(game.ChangeMap(kMapA, -1, -1, 1), 1);
  EXPECT_TRUE(cap.HasLine("ERROR: Failed to save game"));
  EXPECT_EQ(game.curMap->mapID, kMapA);
}

}  // namespace
}  // namespace worldtest
