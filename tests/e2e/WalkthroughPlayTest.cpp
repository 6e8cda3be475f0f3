// The scenario that docs/authoring.md grows from the skeleton (WalkthroughScenario.h): every
// file of the walkthrough stands whole in the guide. Played headless: a fight, a spell, an item
// whose script opens a gate and asks for the grid to be saved, a store of two wares; then the
// save loaded in a second run, where the gate is still open. And the second game: a flag quest,
// a locked chest, a boat, a turn script and a fight on a zoom map. The third game is
// WalkthroughThirdGameTest.cpp's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "WalkthroughScenario.h"

namespace {

namespace fs = std::filesystem;
using e2e::Lines;
using walkthrough::Shows;
using walkthrough::WalkthroughPlayTest;

// The blocks of a guide indented by four blanks, each without its indent and without the blank
// lines around it.
std::vector<std::string> IndentedBlocks(const std::string& text) {
  std::vector<std::string> blocks;
  std::string block, blanks;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("    ", 0) == 0) {
      block += blanks + line.substr(4) + "\n";
      blanks.clear();
    } else if (line.empty() && !block.empty()) {
      blanks += "\n";
    } else if (!block.empty()) {
      blocks.push_back(block);
      block.clear();
      blanks.clear();
    }
  }
  if (!block.empty()) blocks.push_back(block);
  return blocks;
}

// The file's text in parts, split at its blank lines, each ending with its line end.
std::vector<std::string> Paragraphs(const std::string& text) {
  std::vector<std::string> parts(1);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      if (!parts.back().empty()) parts.emplace_back();
    } else {
      parts.back() += line + "\n";
    }
  }
  if (parts.back().empty()) parts.pop_back();
  return parts;
}

// The guide shows every file of the walkthrough as the fixture holds it, objdefs.dat a list at a
// time, so that what the test plays is what an author reads.
TEST(WalkthroughGuideTest, ShowsEveryFileOfTheFixtureWhole) {
  const std::vector<std::string> blocks =
      IndentedBlocks(testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/docs/authoring.md"));
  const fs::path fixture = fs::path(ORVEL_SOURCE_DIR) / "tests/fixtures/walkthrough/DATA1";
  for (const fs::directory_entry& file : fs::directory_iterator(fixture)) {
    SCOPED_TRACE(file.path().filename().string());
    const std::string text = testsupport::ReadFile(file.path().string());
    const std::vector<std::string> parts =
        file.path().filename() == "objdefs.dat" ? Paragraphs(text) : std::vector{text};
    for (const std::string& part : parts)
      EXPECT_NE(std::find(blocks.begin(), blocks.end(), part), blocks.end()) << part;
  }
}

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

TEST_F(WalkthroughPlayTest, AFlagQuestALockedChestABoatATurnScriptAndAZoomFight) {
  std::vector<e2e::Shot> played;
  ASSERT_EQ(Run("walkthrough-quest.txt", &played), 1);
  e2e::ExpectNoErrorRows(played);
  // The rat's kill script set the flag the Keeper's conversation tests.
  const e2e::Shot& asked = e2e::After(played, "key ENTER", 1);
  EXPECT_TRUE(Shows(asked.main, "Thank you. Take this key to my chest."))
      << testing::PrintToString(asked.main);
  const e2e::Shot& unlocked = e2e::After(played, "key G");
  EXPECT_TRUE(Shows(unlocked.main, "Locked!  Unlocked with Chest key"))
      << testing::PrintToString(unlocked.main);
  const e2e::Shot& taken = e2e::After(played, "key ENTER", 4);
  EXPECT_TRUE(Shows(taken.main, "1: 2 Cake")) << testing::PrintToString(taken.main);
  EXPECT_TRUE(Shows(taken.side, "FOOD=0002")) << testing::PrintToString(taken.side);
  const e2e::Shot& boarded = e2e::After(played, "key B");
  EXPECT_TRUE(Shows(boarded.main, "CMD: BOARD Boat")) << testing::PrintToString(boarded.main);
  const e2e::Shot& left = e2e::After(played, "key X");
  EXPECT_TRUE(Shows(left.main, "CMD: X-IT")) << testing::PrintToString(left.main);
  bool rang = false;
  for (const e2e::Shot& shot : played) rang = rang || Shows(shot.main, "A bell rings far off.");
  EXPECT_TRUE(rang);
  const e2e::Shot& won = e2e::After(played, "key UP", 4);
  EXPECT_TRUE(Shows(won.main, "Victory!")) << testing::PrintToString(won.main);
  EXPECT_TRUE(Shows(won.side, "EXP.=0030")) << testing::PrintToString(won.side);
}

}  // namespace
