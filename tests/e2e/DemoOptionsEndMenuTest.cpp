// The options menu and the End Menu on the demo end to end, headless, as ExeMain runs on the key
// scripts tests/e2e/keys/options-menus.txt and end-menu.txt: a new game's settings changed and
// its help written into a file from F2, and a save under the name options; a game whose quest's
// flag is set won on a turn passed, the End Menu's save under the name victory, the restart
// from it and the way back to the title screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "PrintCapture.h"
#include "SaveCheckText.h"
#include "TestSupport.h"
#include "framework/CombinedFile.h"
#include "framework/FileOps.h"
#include "framework/TypedArrays.h"
#include "shell/app/GameUI.h"
#include "shell/app/Help.h"
#include "world/Game.h"

namespace {

using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;

using e2e::kCell;
using e2e::kColumns;
using e2e::kRows;

// The End Menu after a death or the win, which offers a save under a name.
const Lines kEndMenuWithSave = {"*** End Menu ***",
                                "Q: Quit game",
                                "M: Quit to main menu",
                                "R: Restart game (from current save)",
                                "L: Load game",
                                "S: Save game",
                                ">"};

// The cell in the middle of the view, where the party stands.
uint64_t PartyCell(const Shot& shot) {
  return testsupport::RegionChecksum(shot.picture, kColumns / 2 * kCell, kRows / 2 * kCell, kCell,
                                     kCell);
}

class DemoOptionsEndMenuTest : public e2e::DemoPlayFixture {
 protected:
  // Where the title screen's display sits.
  std::unique_ptr<e2e::ScreenText> full_;
  e2e::DemoScreen titles_{
      [this](CGameUI& ui) { full_ = std::make_unique<e2e::ScreenText>(*ui.fullText, 0, 0); }};
};

TEST_F(DemoOptionsEndMenuTest, TheOptionsMenuSetsTheVerbosityAndTheAnimationAndWritesTheHelp) {
  ASSERT_EQ(Run("options-menus.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  // The menu is longer than the text area: it stops after its first window-full, its first
  // entries on screen, and a key shows the rest; no entry scrolls away unread.
  const Lines first = After("key F2").main, rest = After("key SPACE").main;
  EXPECT_EQ(first.back(), "[Press any key to continue]");
  EXPECT_EQ(rest.back(), ">");
  for (const char* entry :
       {"*** Options ***", "Q: Quit Game", "M: Quit to Main Menu", "S: Save Game", "L: Load Game",
        "R: Restart Game (from current save)", "N: Toggle Sound", "A: Toggle Animation",
        "P: Toggle Text Pause", "V: Set Verbosity", "I: Inventory options",
        "K: Reorder Known Spell List", "C: Casting options", "F1: Output help to text file",
        "F2: Advanced options"}) {
    SCOPED_TRACE(entry);
    const bool shown = std::find(first.begin(), first.end(), entry) != first.end() ||
                       std::find(rest.begin(), rest.end(), entry) != rest.end();
    EXPECT_TRUE(shown);
  }
  EXPECT_EQ(Tail(After("key ENTER").main, 3), (Lines{"Level? 3", "Done", "CMD:"}));
  EXPECT_EQ(Tail(After("key A").main, 3), (Lines{"> Toggle Animation", "Animation: 0", "CMD:"}));
  EXPECT_EQ(Tail(After("key ENTER", 1).main, 3), (Lines{"? help.txt", "Done", "CMD:"}));
  {
    testsupport::PrintCapture quiet;
    ASSERT_EQ(Help("expected-help.txt"), 1);
  }
  EXPECT_EQ(testsupport::ReadFile(play_.File("help.txt")),
            testsupport::ReadFile(play_.File("expected-help.txt")));
  EXPECT_EQ(Tail(After("key ENTER", 2).main, 3),
            (Lines{"CMD: Save Game", "Please enter save name: options", "CMD:"}));
  EXPECT_TRUE(AFileExists("save\\options.cf"));
}

TEST_F(DemoOptionsEndMenuTest, AWonGameIsSavedFromTheEndMenuRestartedAndLeft) {
  // The current save of a new game with the quest's flag set.
  {
    auto ui = std::make_unique<CGameUI>();
    ASSERT_EQ(ui->Start(), 1);
    ASSERT_EQ(ui->InitGame(), 1);
    ASSERT_EQ(NewGameDChar(*ui->game), 1);
    ASSERT_EQ(ui->game->activeChar->gameFlags->Set(1, 1), 1);
    ASSERT_EQ(ui->game->SaveGame(), 1);
  }
  plat::headless::Reset();

  ASSERT_EQ(Run("end-menu.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  const Shot& loaded = After("key 3");
  EXPECT_EQ(Tail(loaded.main, 1), Lines{"CMD:"});
  // The story's end, and the pause before the End Menu.
  EXPECT_EQ(
      Tail(After("key 5").main, 6),
      (Lines{"CMD: PASS", "You have won!", "Mara slips the ring back onto her finger.",
             "The inn is warm again, and the marsh lies quiet.",
             "Brindlemoor will tell of you for years to come.", "[Press any key to continue]"}));
  const Lines& menu = kEndMenuWithSave;
  const Shot& won = After("key SPACE");
  EXPECT_EQ(Tail(won.main, menu.size()), menu);
  // The End Menu took S: no play command ran on it.
  Lines saved = {"> Save Game", "Please enter save name: victory", "CMD: " + menu.front()};
  saved.insert(saved.end(), menu.begin() + 1, menu.end());
  EXPECT_EQ(Tail(After("key ENTER").main, saved.size()), saved);
  ASSERT_EQ(AMakeDir("victory"), 1);
  ASSERT_EQ(CFUncombineDirFiles("save\\victory.cf", "victory"), 1);
  const Lines flags = LinesOf("victory/pc.dat", "FLAGS:");
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_NE((flags[0] + ";").find("; 1 1;"), std::string::npos) << flags[0];

  // Play again, the party drawn on its cell as it was before the win.
  const Shot& restarted = After("key R");
  // The village greets a loaded game (its start script).
  EXPECT_EQ(Tail(restarted.main, 3), (Lines{"> Restart", "Welcome back to Brindlemoor.", "CMD:"}));
  EXPECT_EQ(PartyCell(restarted), PartyCell(loaded));
  EXPECT_NE(PartyCell(won), PartyCell(loaded));

  EXPECT_EQ(Tail(After("key M").main, 2), (Lines{"> Main Menu", "Are you sure you want to quit?"}));
  const Lines title = full_->Rows(After("key Y").picture);
  EXPECT_TRUE(std::any_of(title.begin(), title.end(), [](const std::string& row) {
    return row.find("Brindlemoor") != std::string::npos;
  }));
}

// A death, then the End Menu: a named save without a character is refused by its name, the dead
// party is saved under its own name while the current save stays as it was, and R plays on from
// before the death.
TEST_F(DemoOptionsEndMenuTest, ADeathSavedFromTheEndMenuLeavesTheRestartBeforeIt) {
  SaveNewGame();
  namespace fs = std::filesystem;
  fs::copy(play_.File("save/Default1"), play_.File("save/nochar"), fs::copy_options::recursive);
  testsupport::RemoveChecks(play_.File("save/nochar"));
  fs::remove(play_.File("save/nochar/pc.dat"));
  const auto current = testsupport::ReadTree(play_.File("save/Default1"));

  ASSERT_EQ(Run("end-menu-death.txt"), 1);
  const Shot& loaded = After("key 3");
  const Lines dead = After("key 5").main;
  ASSERT_GE(dead.size(), 2u);
  EXPECT_NE(dead[dead.size() - 2].find(" is dead!"), std::string::npos)
      << testing::PrintToString(dead);
  const Lines& menu = kEndMenuWithSave;
  EXPECT_EQ(Tail(After("key SPACE").main, menu.size()), menu);
  EXPECT_EQ(Tail(After("key ENTER", 1).main, 3),
            (Lines{"Please enter save name: nochar",
                   "ERROR (PromptSetupLoad): Save save\\nochar holds no pc.dat and no party.dat",
                   "[Press any key to continue]"}));
  EXPECT_EQ(Tail(After("key SPACE", 1).main, menu.size()), menu);
  Lines saved = {"> Save Game", "Please enter save name: dead", "CMD: " + menu.front()};
  saved.insert(saved.end(), menu.begin() + 1, menu.end());
  EXPECT_EQ(Tail(After("key ENTER", 2).main, saved.size()), saved);
  ASSERT_EQ(AMakeDir("dead"), 1);
  ASSERT_EQ(CFUncombineDirFiles("save\\dead.cf", "dead"), 1);
  EXPECT_EQ(LinesOf("dead/pc.dat", "HP:"), (Lines{"HP: 0 12"}));
  EXPECT_EQ(LinesOf("dead/pc.dat", "POS:"), (Lines{"POS: 1 8 7 1"}));
  EXPECT_EQ(testsupport::ReadTree(play_.File("save/Default1")), current);
  EXPECT_FALSE(fs::exists(play_.File("save/Default1.named.dead.cf")));

  // Play again from the cell and the hit points of the current save.
  const Shot& restarted = After("key R");
  EXPECT_EQ(Tail(restarted.main, 3), (Lines{"> Restart", "Welcome back to Brindlemoor.", "CMD:"}));
  EXPECT_EQ(PartyCell(restarted), PartyCell(loaded));
}

}  // namespace
