// The demo played end to end as the shell will play it, headless: a new game with the scenario's
// hero, a walk east out of the village into the marsh, a save there, a restart from it and a
// second save that writes the same folder again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "commands/CommandFamilies.h"
#include "display/MDisplay.h"
#include "display/TileSet.h"
#include "display/TileSetFile.h"
#include "framework/BArraySet.h"
#include "framework/FileCompare.h"
#include "framework/FolderTree.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "platform/Headless.h"
#include "shell/app/GameUI.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

namespace {

namespace fs = std::filesystem;

class DemoPlayTest : public ::testing::Test {
 protected:
  // The application started on the title screen, then what its running-game set-up makes: the
  // sidebar, the overhead display with the scenario's tile and frame sets, and the game on
  // DATA1 wired to the displays, printing on the main text display.
  DemoPlayTest() {
    plat::headless::Reset();
    fs::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", "DATA1");
    ui = std::make_unique<CGameUI>();
    EXPECT_EQ(ui->Start(), 1);
    ui->sideText = std::make_unique<TextDisplay>();
    EXPECT_EQ(
        ui->SetupTextDisplay(ui->sideText.get(), 360, 0, ui->sbColumns, ui->sbRows, ui->sbRows), 1);
    EXPECT_EQ(ui->SetTextDisplayFont(ui->sideText.get(), ui->sbFontSize), 1);
    EXPECT_EQ(LoadFSTS(&ui->ohTileSet, &ui->ohFrameSet, ui->scenarioID, nullptr), 1);
    ui->ohDisplay = std::make_unique<CMDisplay>();
    EXPECT_EQ(ui->ohDisplay->SetView(ui->mapX, ui->mapY, ui->viewColumns, ui->viewRows, ui->scale),
              1);
    EXPECT_EQ(ui->ohDisplay->SetSets(ui->ohTileSet.get(), ui->ohFrameSet.get()), 1);
    EXPECT_EQ(ui->ohDisplay->SetFSBMode(ui->fsbDraw), 1);
    ui->game = std::make_unique<CGame>();
    game = ui->game.get();
    EXPECT_EQ(game->Init(ui->uiControl.get(), ui->ohDisplay.get(), ui->scenarioID), 1);
    EXPECT_EQ(RegisterScriptCommands(*game), 1);
    game->SetTextDisplays(ui->mainText.get(), ui->fullText.get(), ui->sideText.get());
    // The demo pauses its text a page at a time: a page as long as the display, as the set-up
    // of a running game fits it.
    ui->mainText->FitPauseLines();
    SwitchTextDisplay(ui->mainText.get());
  }
  ~DemoPlayTest() override {
    ui.reset();
    plat::headless::Reset();
  }

  std::vector<std::string> Main() const { return testsupport::RetainedLines(*ui->mainText); }
  void Keys(const std::string& script) { ASSERT_TRUE(plat::headless::SetKeyScript(script)); }

  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
  std::unique_ptr<CGameUI> ui;
  CGame* game = nullptr;
};

TEST_F(DemoPlayTest, FromTheVillageIntoTheMarshSavedAndLoadedBack) {
  ASSERT_EQ(NewGameDChar(*game), 1) << Main().back();
  ASSERT_EQ(game->StartPlay(), 1);
  // In the play mode, as the shell's screen shows it, the keys the answers leave reach no menu.
  game->SetPlayUIMode();
  EXPECT_EQ(game->curMap->mapID, 1);
  EXPECT_EQ(game->pcX * 100 + game->pcY, 607);
  EXPECT_EQ(Main().back(), "CMD:");

  // East along the path; the step over the border asks first.
  int turns = 0;
  while (game->curMap->mapID == 1 && turns < 40) {
    ++turns;
    if (game->pcX == game->mapWidth - 1) Keys("key Y\n");
    // As the movement command does: the word, the step, and after a move the turn's end.
    PrintNoNewLine("EAST");
    const int result = game->MovePC(1, 0);
    ASSERT_TRUE(result == 1 || result == 2) << result << " at " << game->pcX;
    if (result == 2) {
      PrintNewLine();
      ASSERT_EQ(game->EndPlayerTurn(), 1);
    }
    EXPECT_EQ(Main().back(), "CMD:") << "turn " << turns;
  }
  ASSERT_EQ(game->curMap->mapID, 2);
  EXPECT_EQ(game->pcX * 100 + game->pcY, 7);
  EXPECT_EQ(turns, 18);

  Keys("key Y\n");
  ASSERT_EQ(game->PromptSaveGame(), 1);
  EXPECT_EQ(Main().back(), "CMD: Do you wish to save the game? YES");
  ASSERT_EQ(ACopyDir("save\\Default1", "saved"), 1);
  ASSERT_EQ(game->ReloadCurrentGame(), 1);
  EXPECT_EQ(Main().back(), "CMD:");
  EXPECT_EQ(game->curMap->mapID, 2);
  EXPECT_EQ(game->pcX * 100 + game->pcY, 7);
  Keys("key Y\n");
  ASSERT_EQ(game->PromptSaveGame(), 1);
  EXPECT_EQ(CompareDirs("save\\Default1", "saved"), 1);
  EXPECT_EQ(CompareDirs("saved", "save\\Default1"), 1);

  for (const std::string& line : Main()) {
    EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
    EXPECT_NE(line.rfind("WARNING", 0), 0u) << line;
  }
}

}  // namespace
