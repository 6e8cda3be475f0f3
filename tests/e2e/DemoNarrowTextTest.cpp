// The main text display at sizes the demo's own layout never gives it, end to end, headless:
// FONTSIZE 7 and 13, where the display below the map is a row of a few columns and every line
// it prints is a page (tests/e2e/keys/narrow-text.txt); and the view map at scale 2, taller than
// the map, which covers the text below it until it closes (tests/e2e/keys/view-map-close.txt).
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

// Every line a page: each shot shows the pager's prompt, cut where the row ends, or a line of the
// game, and the game goes on past each pause.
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
  // The set-up's two pages, then the prompt for a command; the step's page, and the prompt for
  // the next once it is answered.
  EXPECT_EQ(After("key 1").main, Lines{prompt});
  EXPECT_EQ(After("key SPACE", 0).main, Lines{prompt});
  EXPECT_EQ(After("key SPACE", 1).main, Lines{"CMD:"});
  const e2e::Shot& step = After("key RIGHT");
  EXPECT_EQ(step.main, Lines{prompt});
  EXPECT_TRUE(std::any_of(shots_.begin() + (&step - shots_.data()), shots_.end(),
                          [](const e2e::Shot& shot) { return shot.main == Lines{"CMD:"}; }));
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

}  // namespace
