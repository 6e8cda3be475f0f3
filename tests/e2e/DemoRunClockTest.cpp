// The demo's key scripts played as ./run plays them, headless: the host program on ORVEL_KEYS in
// a play folder of its own, on the clock it starts by itself. Each ends as it does when its
// end-to-end test plays it, whose checks tell the story its header tells: the same last picture
// and the same current save, though the test takes a shot after every step. The scripts are those
// whose dice follow the clock (each carries its start time), those of the heron's flights, whose
// polls read the script, and one that does neither.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "framework/FileCompare.h"

namespace {

class DemoRunClockTest : public e2e::DemoPlayFixture,
                         public ::testing::WithParamInterface<const char*> {
 protected:
  DemoRunClockTest() {
    std::filesystem::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", run_.File("DATA1"),
                          std::filesystem::copy_options::recursive);
  }

  testsupport::TempDir run_;
};

TEST_P(DemoRunClockTest, PlaysUnderRunAsInItsTest) {
  const std::string script = GetParam();
  const std::string keys = std::string(ORVEL_SOURCE_DIR) + "/tests/e2e/keys/" + script;
  ASSERT_EQ(testsupport::RunHost(run_.path(), {{"ORVEL_VIDEO", "headless"},
                                               {"ORVEL_KEYS", keys},
                                               {"ORVEL_SHOT", run_.File("end.png")}}),
            0);
  setenv("ORVEL_SHOT", play_.File("end.png").c_str(), 1);
  const int played = Run(script);
  unsetenv("ORVEL_SHOT");
  ASSERT_EQ(played, 1);

  plat::headless::Frame underRun, inTest;
  ASSERT_TRUE(testsupport::ReadPng(run_.File("end.png"), &underRun));
  ASSERT_TRUE(testsupport::ReadPng(play_.File("end.png"), &inTest));
  EXPECT_TRUE(underRun.pixels == inTest.pixels) << "the last pictures differ";
  EXPECT_EQ(CompareDirs(run_.File("save/Default1").c_str(), play_.File("save/Default1").c_str()),
            1);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoRunClockTest,
                         ::testing::Values("black-pool.txt", "creatures.txt", "guard-lurker.txt",
                                           "heron.txt", "hollow-victory.txt", "marsh-encounter.txt",
                                           "marsh-fever.txt", "pool-glow.txt", "rockfall-rest.txt",
                                           "thorn-wand-reedbind.txt", "vehicles.txt",
                                           "wisp-hollow.txt", "zoom-mine.txt", "zoom-retreat.txt",
                                           "zoom-victory.txt", "new-game-prompt.txt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
