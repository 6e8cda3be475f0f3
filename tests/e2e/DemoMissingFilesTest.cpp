// The demo with one of the scenario files that the game falls back to defaults without taken
// away, headless: a new game says which file it could not open, once, and play goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ShotRun.h"
#include "TestSupport.h"
#include "platform/Headless.h"

namespace {

namespace fs = std::filesystem;
using e2e::Lines;

size_t CountShowing(const Lines& rows, const std::string& text) {
  return size_t(std::count_if(rows.begin(), rows.end(), [&](const std::string& row) {
    return row.find(text) != std::string::npos;
  }));
}

class DemoMissingFilesTest : public ::testing::Test {
 protected:
  ~DemoMissingFilesTest() override { plat::headless::Reset(); }

  e2e::DemoScreen screen;
};

TEST_F(DemoMissingFilesTest, ANewGameNamesTheMissingFileOnceAndPlaysOn) {
  for (const char* file : {"scenario1.dat", "MAPSET.dat", "Terrain.dat"}) {
    SCOPED_TRACE(file);
    testsupport::TempDir play;
    testsupport::ChangeDir cd(play.path());
    fs::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", "DATA1", fs::copy_options::recursive);
    ASSERT_TRUE(fs::remove(std::string("DATA1/") + file));
    std::vector<e2e::Shot> shots;
    ASSERT_EQ(e2e::RunKeysWithShots("key 1\nkey RIGHT\nkey LEFT\n", play.path(), screen, &shots),
              1);
    const Lines& rows = e2e::After(shots, "key LEFT").main;
    EXPECT_EQ(CountShowing(rows, "WARNING"), 1u) << testing::PrintToString(rows);
    EXPECT_EQ(CountShowing(rows, std::string("WARNING: Could not open file: DATA1\\") + file), 1u);
    EXPECT_EQ(CountShowing(rows, "CMD: WEST"), 1u);
    EXPECT_EQ(e2e::Tail(rows, 1), Lines{"CMD:"});
    plat::headless::Reset();
  }
}

}  // namespace
