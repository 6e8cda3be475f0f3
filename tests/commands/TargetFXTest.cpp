// What RangeFX shows on the overhead view while it holds the game: the view cells it changes, at
// each change, on small frames where that can be told cell by cell; nothing stays afterwards.
// And how long the ring effect holds the game for its sound.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ScreenTimeline.h"
#include "SightGame.h"
#include "commands/CommandFamilies.h"
#include "script/RunScript.h"
#include "script/ScriptFile.h"

namespace {

using Changes = std::vector<std::string>;

class TargetFXTest : public ::testing::Test, public worldtest::SightGame {
 protected:
  TargetFXTest() { EXPECT_EQ(RegisterScriptCommands(game), 1); }

  // The view cells the line changed while it ran, each change with the colour of the first
  // changed cell's middle pixel.
  Changes Shown(const std::string& line) {
    dir.Write("DATA1/script5.dat", "SCRIPT: 3\n1 " + line + "\nEND\n");
    ScriptPtr script(LoadScriptByID(1, 5));
    const plat::headless::Frame before = Now();
    Changes shown;
    {
      worldtest::ScreenTimeline timeline(20, [&] { return Sample(before); });
      EXPECT_EQ(RunScript(game, script.get()), 1) << line << cap.Text();
      for (const auto& change : timeline.changes) shown.push_back(change.second);
    }
    EXPECT_EQ(ChangedCells(before, Now()), "") << line;
    return shown;
  }

 private:
  static std::string Sample(const plat::headless::Frame& before) {
    const plat::headless::Frame now = Now();
    const std::string cells = ChangedCells(before, now);
    if (cells.empty()) return cells;
    int column = 0, row = 0;
    std::sscanf(cells.c_str(), "%d,%d", &column, &row);
    const Picture cell = Screen(now, column, row);
    char colour[16];
    std::snprintf(colour, sizeof colour, " %06X", cell[cell.size() / 2 + worldtest::kCell / 2]);
    return cells + colour;
  }
};

TEST_F(TargetFXTest, RangeFXMarksTheMissilesWayInTheColour) {
  // From the party on 10, 5 (view cell 5, 5) to 13, 5, a cell at a time.
  game.scriptX = 13;
  game.scriptY = 5;
  const Changes red = Shown("RangeFX RED");
  EXPECT_EQ(red, (Changes{"5,5 FF0000", "6,5 FF0000", "7,5 FF0000", "8,5 FF0000"}));
  EXPECT_EQ(Shown("RangeFX 4"), red);
  EXPECT_NE(Shown("RangeFX WHITE"), red);
}

// The ring effect holds the game while its sound plays.
TEST_F(TargetFXTest, TheRingEffectsSound) {
  UseSound();
  const auto length = [&](const std::string& line) {
    const uint64_t start = plat::headless::Clock();
    EXPECT_EQ(Shown(line), Changes{});
    return plat::headless::Clock() - start;
  };
  EXPECT_EQ(length("FXCircleIterator PC 3 -TILE 0"), 0u);
  EXPECT_EQ(length("FXCircleIterator PC 3 -SOUND 5"), 250u);
}

}  // namespace
