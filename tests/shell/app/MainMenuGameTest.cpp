// The main menu's entries into a game, on the demo: new games, loads, the conversion of an old
// save, their endings and the End Menu check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "SaveCheckText.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "framework/CombinedFile.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "platform/Headless.h"
#include "shell/app/Keymap.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

int g_endMenuRuns = 0;
void CountEndMenu(CGameUI&) { ++g_endMenuRuns; }

std::string Trim(const std::string& s) {
  size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? "" : s.substr(first);
}

class MainMenuGameTest : public ShellTest {
 protected:
  void SetUp() override { CopyDemo(); }
  void TearDown() override {
    if (ui) SetMessageHandler(ui.get());
  }
  // A fresh machine and application object on the demo, every key seen by snapshots.
  void Restart() {
    ui.reset();
    plat::headless::Reset();
    ASSERT_EQ(Start(nullptr), 1);
    snapshots.ui = ui.get();
    snapshots.seen.clear();
    SetMessageHandler(&snapshots);
    g_endMenuRuns = 0;
    ui->endMenu = CountEndMenu;
  }
  // The current save of a new game with the scenario's hero, no game left running.
  void MakeCurrentSave() {
    ASSERT_EQ(ui->InitGame(), 1);
    ASSERT_EQ(NewGameDChar(*ui->game), 1);
    ui->FreeGame();
    ui->ShowTitleScreen();
  }
  // Play runs on the village with the prompt waiting.
  void ExpectPlay() {
    ASSERT_NE(ui->game, nullptr);
    EXPECT_EQ(ui->game->inPlay, 1);
    EXPECT_EQ(ui->uiControl->uiMode, uimode::OVERHEAD);
    ASSERT_NE(ui->game->curMap, nullptr);
    EXPECT_EQ(GetTextDisplay(), ui->mainText.get());
    const Lines main = MainLines(*ui);
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(main.back(), "CMD:");
  }
  // A save from before the inn's trigger in the folder, with the scenario's own hero as its
  // character on the village as the scenario has it.
  void MakeOldSave(const std::string& folder) {
    fs::create_directories(dir.File(folder));
    fs::copy(std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/save-before-inn", dir.File(folder));
    fs::copy_file(dir.File("DATA1/pc.dat"), dir.File(folder + "/pc.dat"));
    fs::copy_file(dir.File("DATA1/map1.dat"), dir.File(folder + "/map1.dat"));
  }
  // Whether a display showed the line before some key.
  bool Seen(const std::string& line) const {
    for (const Lines& shown : snapshots.seen)
      for (const std::string& text : shown)
        if (Trim(text) == line) return true;
    return false;
  }
  Snapshots snapshots;
};

TEST_F(MainMenuGameTest, EachEntryStartsPlayAndOnlyTheLoadsCheckForTheEndMenu) {
  enum class Save { kNone, kCurrent, kNamed, kOld };
  struct Case {
    uintptr_t key;
    Save save;
    const char* keys;
    bool endMenu;
  } cases[] = {
      {'1', Save::kNone, "", false},
      {'2', Save::kNone,
       "key P\ntext Ayla\nkey ENTER\ntext 2\nkey ENTER\ntext 2\nkey ENTER\ntext 2\nkey ENTER\n"
       "text 6\nkey ENTER\ntext 5\nkey ENTER\ntext 4\nkey ENTER\n"
       "text 3\nkey ENTER\ntext 3\nkey ENTER\ntext 3\nkey ENTER\n",
       false},
      {'3', Save::kCurrent, "", true},
      {'4', Save::kNamed, "text Named\nkey ENTER\n", true},
      // The old form converted, its conversion agreed to, and loaded.
      {'A', Save::kOld, "key 1\ntext Old\nkey ENTER\nkey Y\nkey Y\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, char(c.key)));
    fs::remove_all(dir.File("save"));
    Restart();
    if (c.save == Save::kCurrent || c.save == Save::kNamed) MakeCurrentSave();
    if (c.save == Save::kNamed) {
      fs::copy(dir.File("save/Default1"), dir.File("save/Named"));
      fs::remove_all(dir.File("save/Default1"));
    }
    if (c.save == Save::kOld) MakeOldSave("save/Old");
    ui->uiControl->endMenuRequest = 1;
    if (*c.keys) Keys(c.keys);
    Key(c.key);
    ExpectPlay();
    EXPECT_EQ(g_endMenuRuns, c.endMenu ? 1 : 0);
    EXPECT_EQ(ui->uiControl->endMenuRequest, c.endMenu ? 0 : 1);
    // What the entry loaded or made is the current save.
    EXPECT_TRUE(fs::exists(dir.File("save/Default1/pc.dat")));
  }
  // The old save became one of the scenario's version; the named folder stays as it was.
  EXPECT_EQ(testsupport::ReadFile(dir.File("save/Default1/version.dat")),
            testsupport::Checked("QUENDALIRAFILE DATA V1\n\nMAIN: 3\n"));
  EXPECT_FALSE(fs::exists(dir.File("save/Old/version.dat")));
  EXPECT_NE(testsupport::ReadFile(dir.File("save/Default1/trigsave1.dat")).find("TRIGGERS: 14\n"),
            std::string::npos);
}

// An old save kept as one combined file is named by that file, and the folder it was unpacked
// into goes with the conversion, whether the player goes on or not.
TEST_F(MainMenuGameTest, AConvertedCombinedSaveIsShownByItsNameAndLeavesNothing) {
  const struct {
    const char* keys;
    bool plays;
  } cases[] = {
      {"key 1\ntext Old\nkey ENTER\nkey Y\nkey Y\n", true},
      {"key 1\ntext Old.cf\nkey ENTER\nkey N\nkey SPACE\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    fs::remove_all(dir.File("save"));
    fs::remove_all(dir.File("old"));
    fs::create_directories(dir.File("save"));
    MakeOldSave("old");
    ASSERT_EQ(CFCombineDirFiles("old", "save\\Old.cf"), 1);
    const std::map<std::string, std::string> named = testsupport::ReadTree(dir.File("save"));
    Restart();
    Keys(c.keys);
    Key('A');
    if (c.plays) ExpectPlay();
    EXPECT_EQ(ui->game != nullptr, c.plays);
    EXPECT_TRUE(Seen("Save: save\\Old.cf"));
    std::map<std::string, std::string> left = testsupport::ReadTree(dir.File("save"));
    if (c.plays) {
      EXPECT_NE(left.count("Default1/trigsave1.dat"), 0u);
      std::erase_if(left, [](const auto& entry) {
        return entry.first == "Default1" || entry.first.starts_with("Default1/");
      });
    }
    EXPECT_EQ(left, named);
  }
}

TEST_F(MainMenuGameTest, CreationCancelledTearsDownAndLeavesTheSave) {
  Restart();
  MakeCurrentSave();
  const std::map<std::string, std::string> before = testsupport::ReadTree(dir.File("save"));
  Keys("key ESC\nkey SPACE\n");
  Key('2');
  // The pause after the message, on the main text display.
  ASSERT_FALSE(snapshots.seen.empty());
  const Lines& paused = snapshots.seen.back();
  ASSERT_GE(paused.size(), 2u);
  EXPECT_EQ(paused[paused.size() - 2], "Canceled");
  EXPECT_EQ(paused.back(), "[Press any key to continue]");
  EXPECT_EQ(ui->game, nullptr);
  EXPECT_EQ(ui->ohDisplay, nullptr);
  EXPECT_EQ(ui->unusedKeys, nullptr);
  EXPECT_EQ(KillGameTimer(), 0);
  // The title screen again.
  EXPECT_EQ(ui->uiControl->uiMode, uimode::MAINMENU);
  EXPECT_EQ(GetTextDisplay(), ui->fullText.get());
  EXPECT_EQ(Trim(FullLines(*ui).back()), "CHOICE:");
  EXPECT_EQ(testsupport::ReadTree(dir.File("save")), before);
}

TEST_F(MainMenuGameTest, ALoadThatFailsTearsDown) {
  Restart();
  MakeCurrentSave();
  // The character stands on a map the scenario does not have.
  std::string pc = testsupport::ReadFile(dir.File("save/Default1/pc.dat"));
  const size_t pos = pc.find("POS: 1 ");
  ASSERT_NE(pos, std::string::npos);
  pc.replace(pos, 7, "POS: 9 ");
  dir.Write("save/Default1/pc.dat", pc);
  Keys("key SPACE\n");
  Key('3');
  ASSERT_FALSE(snapshots.seen.empty());
  const Lines& paused = snapshots.seen.back();
  ASSERT_GE(paused.size(), 2u);
  EXPECT_EQ(paused[paused.size() - 2], "ERROR: Failed to load current game");
  EXPECT_EQ(ui->game, nullptr);
  EXPECT_EQ(ui->uiControl->uiMode, uimode::MAINMENU);
  EXPECT_EQ(GetTextDisplay(), ui->fullText.get());
}

// Under ASan: the second game is made of new parts, and nothing of the first is freed twice.
TEST_F(MainMenuGameTest, ASecondNewGameAfterTheTeardownIsMadeAnew) {
  Restart();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Key('1');
    ExpectPlay();
    ASSERT_NE(ui->unusedKeys, nullptr);
    EXPECT_EQ(FindKeyDef(ui->unusedKeys.get(), '5', ui->input.get())->command, 24);
    EXPECT_EQ(ui->game->ohDisplay, ui->ohDisplay.get());
    EXPECT_EQ(ui->game->sideText, ui->sideText.get());
    EXPECT_EQ(ui->game->fpDisplay, ui->fpDisplay.get());
    EXPECT_EQ(ui->game->viewMapDisplay, ui->vmDisplay.get());
    EXPECT_EQ(ui->game->imageDisplay, ui->imageDisplay.get());
    // A step east and the world's turn on the new game's parts.
    EXPECT_EQ(ui->game->MovePC(1, 0), 2);  // moved
    EXPECT_EQ(ui->game->EndPlayerTurn(), 1);
    ui->FreeGame();
    ui->ShowTitleScreen();
  }
}

TEST_F(MainMenuGameTest, WithoutItsSidebarAGameStartsAndPlays) {
  std::ofstream(dir.File("DATA1/main.cfg"), std::ios::app) << "SBSIZE: 0 0\n";
  Restart();
  Key('1');
  ExpectPlay();
  EXPECT_EQ(ui->sideText, nullptr);
  EXPECT_EQ(ui->game->sideText, nullptr);
  const int x = ui->game->pcX;
  EXPECT_EQ(ui->game->MovePC(1, 0), 2);  // moved
  EXPECT_EQ(ui->game->EndPlayerTurn(), 1);
  EXPECT_EQ(ui->game->pcX, x + 1);
  // The set-up's report, then the next prompt after the first (no command echoes its word yet),
  // and no error in play.
  const Lines main = MainLines(*ui);
  ASSERT_GE(main.size(), 5u);
  EXPECT_EQ(main[1], "ERROR: Failed to create text sidebar");
  EXPECT_EQ(main[2], "The bell tower plug-in is listening.");  // the demo's plug-in
  EXPECT_EQ(main[3], "The bell of Brindlemoor rings.");
  EXPECT_EQ(main[4], "Done");
  EXPECT_EQ(main.back(), "CMD: CMD:");
  for (size_t i = 5; i < main.size(); ++i)
    EXPECT_EQ(main[i].find("ERROR"), std::string::npos) << main[i];
}

}  // namespace
