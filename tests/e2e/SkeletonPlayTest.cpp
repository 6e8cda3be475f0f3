// The skeleton scenario, the least one that plays, through the host as a player runs it,
// headless: a new game, a step onto the path where its one script speaks, a save under a name,
// and that save loaded in a second run into a game that plays on from where it was saved; and
// the same INV: block on a tool, a box and a chest of its yard.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ShotRun.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using e2e::Lines;

const std::string kPathWord = "You walk on the worn path.";

bool Shows(const Lines& rows, const std::string& text) {
  for (const std::string& row : rows)
    if (row == text) return true;
  return false;
}

// The overhead map: 11 by 9 cells of 32 pixels, as the skeleton's main.cfg places it.
uint64_t MapPicture(const e2e::Shot& shot) {
  return testsupport::RegionChecksum(shot.picture, 0, 0, 11 * 32, 9 * 32);
}

class SkeletonPlayTest : public ::testing::Test {
 protected:
  SkeletonPlayTest() {
    fs::copy(std::string(ORVEL_SKELETON_DIR) + "/DATA1", play_.File("DATA1"),
             fs::copy_options::recursive);
  }
  ~SkeletonPlayTest() override { plat::headless::Reset(); }

  int Run(const std::string& script, std::vector<e2e::Shot>* shots) {
    return e2e::RunWithShots(script, play_.path(), screen_, shots);
  }

  e2e::DemoScreen screen_{{}, ORVEL_SKELETON_DIR};
  testsupport::TempDir play_;
  testsupport::ChangeDir cd_{play_.path()};
};

TEST_F(SkeletonPlayTest, ANewGameStepsOntoThePathSavesAndLoadsAgain) {
  std::vector<e2e::Shot> played;
  ASSERT_EQ(Run("skeleton-play.txt", &played), 1);
  e2e::ExpectNoErrorRows(played);
  const e2e::Shot& started = e2e::After(played, "key 1");
  ASSERT_TRUE(started.taken);
  // Play waits at the command prompt.
  EXPECT_EQ(e2e::Tail(started.main, 1), Lines{"CMD:"}) << testing::PrintToString(started.main);
  const e2e::Shot& stepped = e2e::After(played, "key RIGHT");
  EXPECT_TRUE(Shows(stepped.main, kPathWord)) << testing::PrintToString(stepped.main);
  EXPECT_NE(MapPicture(stepped), MapPicture(started));
  EXPECT_TRUE(fs::exists("save/yard.cf") || fs::is_directory("save/yard"));

  // Only the named save is left to load from.
  fs::remove_all("save/Default1");
  std::vector<e2e::Shot> loaded;
  ASSERT_EQ(Run("skeleton-load.txt", &loaded), 1);
  e2e::ExpectNoErrorRows(loaded);
  EXPECT_EQ(MapPicture(e2e::After(loaded, "key ENTER")), MapPicture(stepped));
  EXPECT_EQ(e2e::LinesOf("save/Default1/pc.dat", "POS:"), Lines{"POS: 1 3 3 1"});
  const e2e::Shot& further = e2e::After(loaded, "key RIGHT");
  EXPECT_TRUE(Shows(further.main, kPathWord)) << testing::PrintToString(further.main);
  EXPECT_NE(MapPicture(further), MapPicture(stepped));
}

// What a tool holds would go into the pack unseen and be lost there: only the box and the chest
// keep their INV:, the tool's is refused with its line, and a get and a save lose nothing.
TEST_F(SkeletonPlayTest, OnlyContainersKeepWhatTheirMapEntryGivesThem) {
  play_.Write("DATA1/objdefs.dat",
              "ILIST: 4\nI: 1 \"Gold coin\" 3 CURRENCY 10m\nI: 2 \"Lamp\" 3 TOOL 1\n"
              "I: 3 \"Box\" 3 ICONTAINER 1\n  CAPACITY: 10000\nI: 4 \"Chest\" 3 CONTAINER 1\n"
              "END\n");
  const std::string held = "INV: 30; 1 1 3\nEND\n";
  play_.Write("DATA1/map1.dat", "TRIGGERLIST: 1\nSAVE: 1\nILIST: 3\nI: 1 2 2 3\n" + held +
                                    "I: 2 3 2 4\n" + held + "I: 3 4 2 2\n" + held + "END\n");
  std::vector<e2e::Shot> played;
  ASSERT_EQ(e2e::RunKeysWithShots("key 1\nkey G\nkey DOWN\nkey G\nkey L\nkey ENTER\n"
                                  "key F3\nkey ESC\ntext kit\nkey ENTER\n",
                                  play_.path(), screen_, &played),
            1);
  const Lines warning = {"WARNING (LoadObjectList): DATA1\\map1.dat",
                         "line 5: INV: of item 1 ignored:", "definition 2 is no container"};
  const Lines& started = e2e::After(played, "key 1").main;
  EXPECT_NE(std::search(started.begin(), started.end(), warning.begin(), warning.end()),
            started.end())
      << testing::PrintToString(started);
  EXPECT_TRUE(Shows(e2e::After(played, "key G").main, "CMD: GET 1 Lamp"));
  EXPECT_TRUE(Shows(e2e::After(played, "key L").main, "1: 3 Gold coin"))
      << testing::PrintToString(e2e::After(played, "key L").main);
  EXPECT_EQ(e2e::LinesOf("save/Default1/pc.dat", "INV:"), Lines{"INV: 4; 1 1 5; 2 2 1"});
  // The box and the chest keep theirs; the tool, gone into the pack, left nothing behind.
  EXPECT_EQ(e2e::LinesOf("save/Default1/map1.dat", "INV:"),
            (Lines{"INV: 30; 1 1 3", "INV: 30; 1 1 3"}));
  EXPECT_EQ(e2e::LinesOf("save/Default1/map1.dat", "I: "),
            (Lines{"I: 2 3 2 4; 1 0", "I: 3 4 2 2; 1 0"}));
}

}  // namespace
