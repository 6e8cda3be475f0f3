// The text alone over the whole window on the demo end to end, headless: F9 on the key script
// tests/e2e/keys/text-only.txt, where nothing else is drawn, a turn passed meanwhile included,
// until F9 brings the map and the side bar back; and F1 on tests/e2e/keys/help.txt, where the
// quick help is read from its top a window-full at a time before the map comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "DemoPlayFixture.h"
#include "framework/Window.h"
#include "shell/app/GameUI.h"

namespace {

using e2e::Lines;
using e2e::Tail;

bool ShowsPanel(const Lines& side) {
  for (const std::string& row : side)
    if (row.find("H.P.=") != std::string::npos) return true;
  return false;
}

bool Holds(const Lines& rows, const std::string& text) {
  return std::find(rows.begin(), rows.end(), text) != rows.end();
}

class DemoTextOnlyTest : public e2e::DemoPlayFixture {
 protected:
  DemoTextOnlyTest() {
    const e2e::DemoScreen shown([this](CGameUI& ui) {
      ui.ToggleTextOnly();
      whole_ = std::make_unique<e2e::ScreenText>(*ui.mainText, 0, 0);
      int16_t cellWidth = 0, cellHeight = 0;
      ui.mainText->GetCellSize(&cellWidth, &cellHeight);
      int width = 0, height = 0;
      GetClientSize(&width, &height);
      fitting_ = height / cellHeight;
    });
  }
  // The text of the whole window after a step, as the display shown alone places it.
  Lines Whole(const std::string& step, int nth = 0) const {
    return whole_->Rows(After(step, nth).picture);
  }

  std::unique_ptr<e2e::ScreenText> whole_;
  size_t fitting_ = 0;  // the rows of text the window's height holds
};

TEST_F(DemoTextOnlyTest, NothingButTheTextIsDrawnUntilF9Again) {
  ASSERT_EQ(Run("text-only.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  EXPECT_TRUE(ShowsPanel(After("key 1").side));
  EXPECT_FALSE(ShowsPanel(After("key F9").side));
  EXPECT_FALSE(ShowsPanel(After("key SPACE").side));
  EXPECT_TRUE(ShowsPanel(After("key F9", 1).side));
  EXPECT_EQ(e2e::CellAt(After("key F9", 1), 0, 0), e2e::CellAt(After("key 1"), 0, 0));
  // Alone, the text takes the window's whole height, from its top: the lines of the strip below
  // the map and the turn passed meanwhile.
  const Lines whole = Whole("key SPACE");
  EXPECT_EQ(whole.size(), fitting_);
  EXPECT_GT(whole.size(), After("key 1").main.size());
  EXPECT_EQ(whole[0], Tail(After("key 1").main, 5)[0]);
  EXPECT_EQ(Tail(whole, 2), (Lines{"CMD: PASS", "CMD:"}));
}

TEST_F(DemoTextOnlyTest, TheHelpIsReadFromItsTopAWindowFullAtATime) {
  ASSERT_EQ(Run("help.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  // The first page: the help from its first line down the whole window, then a pause.
  const Lines first = Whole("key F1");
  ASSERT_EQ(first.size(), fitting_);
  EXPECT_EQ(Lines(first.begin(), first.begin() + 7),
            (Lines{"CMD: HELP", "", "Orvel Engine, version 2006", "", "*** Quick Help ***", "",
                   "The following commands are used to play the game"}));
  EXPECT_EQ(first.back(), "[Press any key to continue]");
  EXPECT_FALSE(Holds(first, "R: Ready weapon, shield, or ammo"));
  EXPECT_FALSE(ShowsPanel(After("key F1").side));
  // A key: the rest, from the line after the first page's last, to the help's end.
  const Lines last = Whole("key SPACE");
  EXPECT_TRUE(Holds(last, "R: Ready weapon, shield, or ammo"));
  EXPECT_EQ(Tail(last, 3), (Lines{"Refer to the manual.txt document for more information", "",
                                  "[Press any key to continue]"}));
  // Another: the map, the side bar and the prompt back.
  const e2e::Shot& back = After("key SPACE", 1);
  EXPECT_TRUE(ShowsPanel(back.side));
  EXPECT_EQ(e2e::CellAt(back, 0, 0), e2e::CellAt(After("key 1"), 0, 0));
  EXPECT_EQ(Tail(back.main, 1), Lines{"CMD:"});
}

}  // namespace
