// The scenario that docs/authoring.md grows from the skeleton, built as the walkthrough builds
// it: the skeleton's frames, the text files of tests/fixtures/walkthrough and the two map grids
// drawn below. Played headless: a fight, a spell, an item whose script opens a gate and asks for
// the grid to be saved, a store of two wares; then the save loaded in a second run, where the
// gate is still open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShotRun.h"
#include "TestSupport.h"
#include "TextMap.h"

namespace {

namespace fs = std::filesystem;
using e2e::Lines;

bool Shows(const Lines& rows, const std::string& text) {
  for (const std::string& row : rows)
    if (row == text) return true;
  return false;
}

// The rows of authoring.md's map program.
const TileLegend kTiles = {{'.', 1}, {'#', 2}, {'=', 3}, {'~', 7}, {'G', 10}};
const std::vector<std::string> kYard = {"############", "#..........#", "#..........#",
                                        "#..======..G", "#..........#", "#..........#",
                                        "#..........#", "############"};
const std::vector<std::string> kField = {"..........", "..........", "..........", "==========",
                                         "..........", "....~~~~~~", "....~~~~~~"};

// The scenario folder: DATA1 of the skeleton, the walkthrough's files over it, the new frames
// copied from the skeleton's and the grids.
std::string BuildScenario(const testsupport::TempDir& dir) {
  const fs::path data = dir.File("scenario/DATA1");
  fs::create_directories(data.parent_path());
  fs::copy(std::string(ORVEL_SKELETON_DIR) + "/DATA1", data, fs::copy_options::recursive);
  fs::copy(std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/walkthrough/DATA1", data,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const struct { int frame, from; } copies[] = {{5, 4}, {6, 4}, {7, 2}, {8, 4}, {9, 3}, {10, 2}};
  for (const auto& c : copies)
    fs::copy_file(data / (std::to_string(c.from) + ".til"),
                  data / (std::to_string(c.frame) + ".til"));
  EXPECT_TRUE(SaveTextMap((data / "1.map").string(), kYard, kTiles));
  EXPECT_TRUE(SaveTextMap((data / "2.map").string(), kField, kTiles));
  return dir.File("scenario");
}

class WalkthroughPlayTest : public ::testing::Test {
 protected:
  WalkthroughPlayTest() {
    fs::copy(scenario_ + "/DATA1", play_.File("DATA1"), fs::copy_options::recursive);
  }
  ~WalkthroughPlayTest() override { plat::headless::Reset(); }

  int Run(const std::string& script, std::vector<e2e::Shot>* shots) {
    return e2e::RunWithShots(script, play_.path(), screen_, shots);
  }

  testsupport::TempDir built_;
  std::string scenario_ = BuildScenario(built_);
  e2e::DemoScreen screen_{{}, scenario_};
  testsupport::TempDir play_;
  testsupport::ChangeDir cd_{play_.path()};
};

TEST_F(WalkthroughPlayTest, AFightASpellAGateOpenedAStoreAndTheGateStillOpenAfterALoad) {
  std::vector<e2e::Shot> played;
  ASSERT_EQ(Run("walkthrough-play.txt", &played), 1);
  // A hero with a class gains experience without a warning.
  e2e::ExpectNoErrorRows(played);
  const e2e::Shot& fought = e2e::After(played, "key DOWN");
  EXPECT_TRUE(Shows(fought.main, "Rat KILLED!")) << testing::PrintToString(fought.main);
  EXPECT_TRUE(Shows(fought.side, "EXP.=0010")) << testing::PrintToString(fought.side);
  const e2e::Shot& cast = e2e::After(played, "key ENTER", 0);
  EXPECT_TRUE(Shows(cast.main, "A soft glow warms you.")) << testing::PrintToString(cast.main);
  EXPECT_TRUE(Shows(cast.main, "Gained 2 HP (8/10)")) << testing::PrintToString(cast.main);
  const e2e::Shot& opened = e2e::After(played, "key ENTER", 1);
  EXPECT_TRUE(Shows(opened.main, "The gate swings open.")) << testing::PrintToString(opened.main);
  const e2e::Shot& field = e2e::After(played, "key Y", 0);
  EXPECT_TRUE(Shows(field.main, "East: the field.")) << testing::PrintToString(field.main);
  const e2e::Shot& bought = e2e::After(played, "key ENTER", 3);
  EXPECT_EQ(e2e::Tail(bought.main, 6), (Lines{"The baker's wares:", "1: 1 Bread for 2",
                                              "2: 1 Cake for 3", "? 2", "Enjoy it.", "CMD:"}))
      << testing::PrintToString(bought.main);
  EXPECT_TRUE(Shows(bought.side, "GOLD=0002")) << testing::PrintToString(bought.side);

  // The named save holds the changed grid; only it is left to load from.
  ASSERT_TRUE(fs::exists("save/gate.cf"));
  EXPECT_NE(testsupport::ReadFile("save/gate.cf").find("1.map"), std::string::npos);
  fs::remove_all("save/Default1");
  std::vector<e2e::Shot> loaded;
  ASSERT_EQ(Run("walkthrough-load.txt", &loaded), 1);
  e2e::ExpectNoErrorRows(loaded);
  const e2e::Shot& through = e2e::After(loaded, "key Y");
  EXPECT_TRUE(Shows(through.main, "East: the field.")) << testing::PrintToString(through.main);
}

}  // namespace
