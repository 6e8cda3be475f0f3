// The demo's key scripts played as ./run plays them, headless: the host program on ORVEL_KEYS in
// a play folder of its own, on the clock it starts by itself. Each ends as it does when its
// end-to-end test plays it, whose checks tell the story its header tells: the same last picture
// and the same current save, though the test takes a shot after every step. The scripts are those
// whose dice follow the clock (each carries its start time), those of the heron's flights, whose
// polls read the script, and one that does neither. Two are played one after the other in one
// folder, as ./run keeps its saves between runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "framework/FileCompare.h"

namespace {

namespace fs = std::filesystem;

// A play folder of ./run's beside the test's own.
class RunFolderFixture : public e2e::DemoPlayFixture {
 protected:
  RunFolderFixture() {
    fs::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", run_.File("DATA1"),
             fs::copy_options::recursive);
  }

  // The script played as ./run plays it in run_, on whatever saves run_ holds, and as its test
  // plays it in play_, on none: the same last picture and the same current save.
  void ExpectEndsAsInItsTest(const std::string& script) {
    SCOPED_TRACE(script);
    const std::string keys = std::string(ORVEL_SOURCE_DIR) + "/tests/e2e/keys/" + script;
    ASSERT_EQ(testsupport::RunHost(run_.path(), {{"ORVEL_VIDEO", "headless"},
                                                 {"ORVEL_KEYS", keys},
                                                 {"ORVEL_SHOT", run_.File("end.png")}}),
              0);
    fs::remove_all(play_.File("save"));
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

  testsupport::TempDir run_;
};

class DemoRunClockTest : public RunFolderFixture,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(DemoRunClockTest, PlaysUnderRunAsInItsTest) { ExpectEndsAsInItsTest(GetParam()); }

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

using DemoRunFolderTest = RunFolderFixture;

// ./run keeps its saves between runs, and the save prompt offers the name saved last: each
// script still saves under its own name and ends as it does alone.
TEST_F(DemoRunFolderTest, TwoScriptsPlayedOneAfterTheOtherEndAsAlone) {
  ASSERT_NO_FATAL_FAILURE(ExpectEndsAsInItsTest("play-walk-save.txt"));
  ASSERT_NO_FATAL_FAILURE(ExpectEndsAsInItsTest("mine.txt"));
  std::set<std::string> named;
  for (const fs::directory_entry& entry : fs::directory_iterator(run_.File("save")))
    if (entry.path().extension() == ".cf") named.insert(entry.path().filename().string());
  EXPECT_EQ(named, (std::set<std::string>{"alpha.cf", "mine.cf"}));
}

}  // namespace
