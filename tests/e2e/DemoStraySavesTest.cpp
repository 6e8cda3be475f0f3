// What stands at the names a save works under blocks none of the player's saves: on the demo, a
// FIFO, a file and links at the current save's working names, and a FIFO in the place of the
// named save game1 with the scenario's saves written as folders, on the key script
// tests/e2e/keys/stray-saves.txt. The current save chosen on the title screen clears its
// working names, F3 saves twice over the name (the first leaves the FIFO at a working name of
// its own) and Q saves on quitting; nothing is left beside the saves, and what the links led to
// is as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "DemoParty.h"
#include "DemoPlayFixture.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

class DemoStraySavesTest : public e2e::DemoPlayFixture {};

TEST_F(DemoStraySavesTest, SavesGoThroughWhatStandsAtTheirWorkingNames) {
  // Named saves as folders.
  const std::string rules = play_.File("DATA1/scenario1.dat");
  std::string text = testsupport::ReadFile(rules);
  const size_t at = text.find("CFSAVE: 1");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 9, "CFSAVE: 0");
  std::ofstream(rules) << text;
  SaveNewGame();
  play_.Write("outside/file.txt", "outside");
  play_.Write("outside/folder/file.txt", "outside");
  const Tree outside = testsupport::ReadTree(play_.File("outside"));
  ASSERT_EQ(::mkfifo(play_.File("save/Default1.new").c_str(), 0600), 0);
  play_.Write("save/Default1.old", "stray");
  fs::create_symlink(play_.File("outside/file.txt"), play_.File("save/Default1.tmp"));
  fs::create_directory_symlink(play_.File("outside/folder"), play_.File("save/Default1-conv"));
  ASSERT_EQ(::mkfifo(play_.File("save/game1").c_str(), 0600), 0);

  std::vector<e2e::Shot> shots;
  ASSERT_EQ(Run("stray-saves.txt", &shots), 1);
  e2e::ExpectNoErrorRows(shots);
  const Tree current = testsupport::ReadTree(play_.File("save/Default1"));
  EXPECT_TRUE(current.count("save.dat"));
  EXPECT_EQ(testsupport::ReadTree(play_.File("save/game1")), current);
  for (const fs::directory_entry& entry : fs::directory_iterator(play_.File("save"))) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "Default1" || name == "game1" || name == "game.dat") << name;
  }
  EXPECT_EQ(testsupport::ReadTree(play_.File("outside")), outside);
}

}  // namespace
