// The main text display at sizes the demo's own layout never gives it, end to end, headless:
// FONTSIZE 7 and 13, where the display below the map is a row of a few columns and every line
// it prints is a page, shown while its pause waits (tests/e2e/keys/narrow-text.txt); and the
// view map, taller than the map at scale 2, which covers the text below it until it closes
// (tests/e2e/keys/view-map-close.txt), and at scale 3 the status panel beside that text too
// (tests/e2e/keys/view-map-cheat-close.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "framework/TextDisplay.h"
#include "shell/app/GameUI.h"

namespace {

namespace fs = std::filesystem;
using e2e::Lines;

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class NarrowTextTest : public e2e::DemoPlayFixture {
 protected:
  void MoreConfig(const std::string& lines) {
    std::ofstream(play_.File("DATA1/main.cfg"), std::ios::app) << lines;
  }
  // Reads the main text where a game set up on the play folder's scenario puts it; keys answer
  // the set-up's pauses.
  void ReadMainTextWhereTheGameFitsIt() {
    testsupport::TempDir dir;
    testsupport::ChangeDir cd(dir.path());
    plat::headless::Reset();
    fs::copy(play_.File("DATA1"), dir.File("DATA1"), fs::copy_options::recursive);
    auto ui = std::make_unique<CGameUI>();
    EXPECT_EQ(ui->Start(), 1);
    EXPECT_TRUE(plat::headless::SetKeyScript("key SPACE 10\n"));
    EXPECT_EQ(ui->InitGame(), 1);
    columns_ = ui->mainText->GetColumns();
    screen_.main = std::make_unique<e2e::ScreenText>(*ui->mainText, ui->tdX, ui->tdY);
    ui.reset();
    plat::headless::Reset();
  }
  int columns_ = 0;
};

class DemoFontSizeTest : public NarrowTextTest, public testing::WithParamInterface<int> {};

// The row's text with the pager's prompt, where it stands beside it, left out.
std::string WithoutPrompt(const std::string& row) { return Trimmed(row.substr(0, row.find('['))); }

// Every line a page: while each waits, the only row shows the line it is for with as much of the
// pager's prompt beside it as the row holds, and the game goes on past each pause.
TEST_P(DemoFontSizeTest, EveryLineIsAPageAndThePlayGoesOn) {
  MoreConfig("FONTSIZE: " + std::to_string(GetParam()) + "\n");
  ReadMainTextWhereTheGameFitsIt();
  const std::string line = "[Press any key to continue]";
  ASSERT_LT(columns_, int(line.size()));
  const std::string prompt = Trimmed(line.substr(0, size_t(columns_)));
  ASSERT_EQ(Run("narrow-text.txt"), 1);
  for (const e2e::Shot& shot : shots_) {
    SCOPED_TRACE(shot.step);
    ASSERT_EQ(shot.main.size(), 1u);
    EXPECT_EQ(shot.main[0].find('?'), std::string::npos);
  }
  // The set-up's two pages: its last line, then the empty line after it; then the prompt for a
  // command.
  const std::string setUp = After("key 1").main[0];
  EXPECT_EQ(setUp, Trimmed((WithoutPrompt(setUp) + " " + line).substr(0, size_t(columns_))));
  EXPECT_EQ(WithoutPrompt(setUp).rfind("Done", 0), 0u) << setUp;
  EXPECT_EQ(After("key SPACE", 0).main, Lines{prompt});
  EXPECT_EQ(After("key SPACE", 1).main, Lines{"CMD:"});
  // The step's line read across its pages, up to the prompt for the next command.
  const e2e::Shot& step = After("key RIGHT");
  std::string read;
  auto shot = shots_.begin() + (&step - shots_.data());
  for (; shot != shots_.end() && shot->main != Lines{"CMD:"}; ++shot)
    read += WithoutPrompt(shot->main[0]);
  EXPECT_EQ(read, "CMD: EAST");
  EXPECT_NE(shot, shots_.end());
}

INSTANTIATE_TEST_SUITE_P(FontSizes, DemoFontSizeTest, testing::Values(7, 13));

using DemoViewMapCloseTest = NarrowTextTest;

// The view map, taller than the map at scale 2, covers the top rows of the text below it; when it
// closes, every row shows its line again.
TEST_F(DemoViewMapCloseTest, TheTextComesBackWhenTheViewMapCloses) {
  MoreConfig("VMSCALE: 2\n");
  ASSERT_EQ(Run("view-map-close.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  const Lines before = After("key LEFT", 2).main;  // the last look
  ASSERT_EQ(before.back(), "CMD:");
  const Lines covered = After("key V").main;
  Lines shown(before.begin() + 1, before.end() - 1);
  shown.push_back("CMD: VIEW WITH Scrying crystal");
  EXPECT_NE(Lines(covered.begin(), covered.end() - 1), shown);
  shown.push_back("CMD:");
  EXPECT_EQ(After("key X").main, shown);
}

using DemoCheatViewMapCloseTest = NarrowTextTest;

// Closed from the cheat console the view map takes no turn, so that nothing else writes the
// status panel again: its close draws it back.
TEST_F(DemoCheatViewMapCloseTest, TheStatusPanelComesBackWhenTheViewMapCloses) {
  MoreConfig("VMSCALE: 3\n");
  ASSERT_EQ(Run("view-map-cheat-close.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  const Lines before = After("key 1").side;
  ASSERT_TRUE(e2e::Shows(before, "H.P.=0012"));
  EXPECT_NE(After("key M").side, before);
  EXPECT_EQ(After("key X").side, before);
  EXPECT_EQ(e2e::Tail(After("key X").main, 1), Lines{"CMD:"});
}

}  // namespace
