// The skeleton scenario, the least one that plays, through the host as a player runs it,
// headless: a new game, a step onto the path where its one script speaks, a save under a name,
// and that save loaded in a second run into a game that plays on from where it was saved.
#include <gtest/gtest.h>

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

}  // namespace
