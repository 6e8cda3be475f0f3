// Named saves that cannot be loaded, chosen from the title screen on the key script
// tests/e2e/keys/failed-load.txt: the current save stays as it was, byte for byte, and "3"
// loads it afterwards. Chosen with F4 during play: one refused for a damaged file leaves the
// running game as it was (refused-load.txt), one that fails once the game was reset ends in the
// End Menu (failed-load-in-play.txt), whose debug exit does not go back into what the load left
// (failed-load-debug-exit.txt).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DemoParty.h"
#include "DemoPlayFixture.h"
#include "SaveCheckText.h"
#include "ScreenText.h"
#include "ShotRun.h"
#include "TestSupport.h"
#include "data/saves/SaveChecks.h"
#include "framework/CombinedFile.h"
#include "shell/app/GameUI.h"

namespace {

namespace fs = std::filesystem;
using e2e::Lines;
using Tree = std::map<std::string, std::string>;

bool Shows(const Lines& rows, const std::string& text) {
  for (const std::string& row : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

// The character file with its inventory line replaced.
std::string WithInventory(const std::string& pc, const std::string& line) {
  const size_t at = pc.find("INV:");
  return at == std::string::npos ? pc : pc.substr(0, at) + line + "\n";
}

// The key script without the lines that hold the text.
std::string KeysWithout(const std::string& script, const std::string& text) {
  std::string keys =
      testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/tests/e2e/keys/" + script);
  const size_t at = keys.find(text);
  EXPECT_NE(at, std::string::npos) << text;
  if (at != std::string::npos) keys.erase(at, text.size());
  return keys;
}

// The file with its first "from" replaced, its check line left as it was.
void Damage(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = testsupport::ReadFile(path);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << path << ": " << from;
  text.replace(at, from.size(), to);
  std::ofstream(path, std::ios::binary) << text;
}

// A save of a release that wrote no checks, whose character file ends before its inventory: it
// passes every check made before the running game is reset.
void CutBeforeItsInventory(const std::string& copy) {
  testsupport::RemoveChecks(copy);
  const std::string pc = testsupport::ReadFile(copy + "/pc.dat");
  std::ofstream(copy + "/pc.dat", std::ios::binary) << pc.substr(0, pc.find("INV:"));
}

class DemoFailedLoadTest : public e2e::DemoPlayFixture {
 protected:
  // The current save of a new game.
  DemoFailedLoadTest() { SaveNewGame(); }

  // save\<name>, a copy of the current save that change has altered.
  void CopyCurrentSave(const std::string& name,
                       const std::function<void(const std::string& copy)>& change) {
    const std::string copy = play_.File("save/" + name);
    fs::remove_all(copy);
    fs::copy(play_.File("save/Default1"), copy, fs::copy_options::recursive);
    change(copy);
  }

  // save\broken.cf packed from a copy of the current save that change has altered.
  void PackBroken(const std::function<void(const std::string& copy)>& change) {
    fs::remove_all(play_.File("broken"));
    fs::copy(play_.File("save/Default1"), play_.File("broken"), fs::copy_options::recursive);
    change(play_.File("broken"));
    fs::remove(play_.File("save/broken.cf"));
    ASSERT_EQ(CFCombineDirFiles("broken", "save\\broken.cf"), 1);
  }
};

TEST_F(DemoFailedLoadTest, ANamedSaveThatFailsToLoadLeavesTheCurrentSaveWhole) {
  const std::string pc = testsupport::ReadFile(Saved("pc.dat"));
  ASSERT_NE(pc.find("INV:"), std::string::npos);
  const struct {
    const char* name;
    std::function<void()> make;
    // Shown in the game's main text; a file that does not unpack is refused before the game is
    // made, on the title screen's display.
    const char* message;
  } cases[] = {
      {"no pc.dat",
       [&] { PackBroken([](const std::string& copy) { fs::remove(copy + "/pc.dat"); }); },
       nullptr},
      {"a bad pc.dat",
       [&] {
         PackBroken([&](const std::string&) {
           play_.Write("broken/pc.dat", WithInventory(pc, "INV: 2000000000;"));
         });
       },
       "ERROR: Failed to load saved game"},
      {"cut in half",
       [&] {
         PackBroken([](const std::string&) {});
         const std::string whole = testsupport::ReadFile(play_.File("save/broken.cf"));
         play_.Write("save/broken.cf", whole.substr(0, whole.size() / 2));
       },
       nullptr},
      {"cut to its header",
       [&] { play_.Write("save/broken.cf", std::string("QUENDALIRAFILE CF1") + '\0'); }, nullptr},
      {"empty", [&] { play_.Write("save/broken.cf", ""); }, nullptr},
      // Whole, but of scenario 2: refused before the game is made.
      {"another scenario's",
       [&] {
         PackBroken([](const std::string& copy) {
           Damage(copy + "/save.dat", "DATAID: 1", "DATAID: 2");
           ASSERT_EQ(StampSaveChecks("broken", true, "Test"), 1);
         });
       },
       nullptr},
      {"an entry reaching out of its folder",
       [&] {
         play_.Write("save/broken.cf", std::string("QUENDALIRAFILE CF1") + '\0' + "../pc.dat" +
                                             '\0' + std::string("\x02\x00\x00\x00", 4) + "x\n");
       },
       nullptr},
  };
  const Tree current = testsupport::ReadTree(play_.File("save/Default1"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    std::vector<e2e::Shot> shots;
    EXPECT_EQ(Run("failed-load.txt", &shots), 1);
    plat::headless::Reset();
    const Lines& failed = e2e::After(shots, "key ENTER").main;
    if (c.message) {
      EXPECT_TRUE(Shows(failed, c.message)) << testing::PrintToString(failed);
    }
    EXPECT_EQ(testsupport::ReadTree(play_.File("save/Default1")), current);
    EXPECT_EQ(e2e::Tail(e2e::After(shots, "key 3").main, 1), Lines{"CMD:"})
        << testing::PrintToString(e2e::After(shots, "key 3").main);
    for (const char* left : {"Default1.new", "Default1.tmp", "Default1.old", "Default1.unpacked"})
      EXPECT_FALSE(fs::exists(play_.File(std::string("save/") + left))) << left;
  }
}

// What the running game saves after the refused F4 is what the same play without it saves.
TEST_F(DemoFailedLoadTest, ARefusedLoadDuringPlayLeavesTheGameAsItWas) {
  const auto damage = [](const char* file, const char* from, const char* to) {
    return [=](const std::string& copy) { Damage(copy + "/" + file, from, to); };
  };
  const struct {
    const char* name;
    bool party;
    std::function<void(const std::string& copy)> change;
    const char* refused;
  } cases[] = {
      {"one character, a damaged pc.dat", false, damage("pc.dat", "HP:", "HP: 1"),
       "ERROR (LoadCurrentGame): Save file save\\broken\\pc.dat is damaged"},
      // Another version: a version.dat believed would ask whether to cancel.
      {"one character, a damaged version.dat", false, damage("version.dat", "MAIN: 3", "MAIN: 2"),
       "ERROR (LoadCurrentGame): Save file save\\broken\\version.dat is damaged"},
      {"a party, the companion's file damaged", true,
       damage("pc2.dat", "NAME: Tamsin", "NAME: Tamsim"),
       "ERROR (LoadCurrentGame): Save file save\\broken\\pc2.dat is damaged"},
      // A whole save, of scenario 2 of the same folder.
      {"another scenario's save", false,
       [](const std::string& copy) {
         Damage(copy + "/save.dat", "DATAID: 1", "DATAID: 2");
         ASSERT_EQ(StampSaveChecks("save\\broken", true, "Test"), 1);
       },
       "ERROR (LoadNamedGame): Save save\\broken belongs to scenario 2, not to scenario 1"},
      // No save at all: an old save's version would be asked about, and its NO end the game.
      {"an empty folder", false,
       [](const std::string& copy) {
         fs::remove_all(copy);
         fs::create_directory(copy);
       },
       "ERROR (PromptSetupLoad): Save save\\broken holds no save file"},
      {"a grid alone", false,
       [](const std::string& copy) {
         fs::remove_all(copy);
         fs::create_directory(copy);
         std::ofstream(copy + "/1.map") << "grid";
       },
       "ERROR (PromptSetupLoad): Save save\\broken holds no save file"},
  };
  const std::string refusedKeys = "key F4\nkey ESC\ntext broken\nkey ENTER\n";
  const Tree newGame = testsupport::ReadTree(play_.File("save/Default1"));
  const auto putBack = [&](const Tree& tree) {
    fs::remove_all(play_.File("save/Default1"));
    for (const auto& [name, text] : tree) play_.Write("save/Default1/" + name, text);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    putBack(newGame);
    if (c.party) e2e::SaveDemoPartyOfTwo();
    const Tree start = testsupport::ReadTree(play_.File("save/Default1"));
    CopyCurrentSave("broken", c.change);
    std::vector<e2e::Shot> shots;
    ASSERT_EQ(Run("refused-load.txt", &shots), 1);
    plat::headless::Reset();
    EXPECT_EQ(e2e::Tail(e2e::After(shots, "key ENTER").main, 3),
              (Lines{"Please enter save name: broken", c.refused, "CMD:"}));
    for (const e2e::Shot& shot : shots)
      for (const std::string& row : shot.main) EXPECT_NE(row.find("WARNING"), 0u) << row;
    const Tree played = testsupport::ReadTree(play_.File("save/Default1"));
    ASSERT_NE(played, start);

    putBack(start);
    // The shots of a folder of their own: the first run's would stand for the steps this one
    // does not reach.
    testsupport::TempDir plainShots;
    std::vector<e2e::Shot> plain;
    ASSERT_EQ(e2e::RunKeysWithShots(KeysWithout("refused-load.txt", refusedKeys),
                                    plainShots.path(), screen_, &plain, &start_),
              1);
    plat::headless::Reset();
    e2e::ExpectNoErrorRows(plain);
    EXPECT_EQ(testsupport::ReadTree(play_.File("save/Default1")), played);
  }
}

// A named save of a release that wrote no checks, without a character, is refused by its name on
// each way to load it, before anything is copied or the running game reset; play goes on.
TEST_F(DemoFailedLoadTest, ASaveWithoutACharacterIsRefusedOnEveryWayToLoadIt) {
  std::unique_ptr<e2e::ScreenText> full;
  const e2e::DemoScreen titles(
      [&](CGameUI& ui) { full = std::make_unique<e2e::ScreenText>(*ui.fullText, 0, 0); });
  const auto noCharacter = [](const std::string& copy) {
    testsupport::RemoveChecks(copy);
    fs::remove(copy + "/pc.dat");
  };
  CopyCurrentSave("nochar", noCharacter);
  PackBroken(noCharacter);
  const Tree current = testsupport::ReadTree(play_.File("save/Default1"));
  std::vector<e2e::Shot> shots;
  ASSERT_EQ(Run("refused-no-character.txt", &shots), 1);
  const struct {
    const char* way;
    bool onTitleScreen;
    const char* said;
  } ways[] = {
      // The title screen's display wraps the line after "and no".
      {"the title screen's load", true,
       "ERROR (PromptSetupLoad): Save save\\nochar holds no pc.dat and no"},
      {"the conversion of an old save", true,
       "ERROR (PromptSetupLoad): Save save\\broken.cf holds no pc.dat and no"},
      {"F4 during play", false,
       "ERROR (PromptSetupLoad): Save save\\nochar holds no pc.dat and no party.dat"},
  };
  for (int nth = 0; nth < 3; ++nth) {
    SCOPED_TRACE(ways[nth].way);
    const e2e::Shot& refused = e2e::After(shots, "key ENTER", nth);
    const Lines rows = ways[nth].onTitleScreen ? full->Rows(refused.picture) : refused.main;
    EXPECT_TRUE(Shows(rows, ways[nth].said)) << testing::PrintToString(rows);
  }
  EXPECT_EQ(e2e::Tail(e2e::After(shots, "key ENTER", 2).main, 3),
            (Lines{"Please enter save name: nochar", ways[2].said, "CMD:"}));
  EXPECT_EQ(e2e::Tail(e2e::After(shots, "key RIGHT").main, 2), (Lines{"CMD: EAST", "CMD:"}));
  EXPECT_EQ(testsupport::ReadTree(play_.File("save/Default1")), current);
  for (const char* left : {"Default1.new", "Default1.tmp", "Default1.old", "Default1.unpacked"})
    EXPECT_FALSE(fs::exists(play_.File(std::string("save/") + left))) << left;
}

// A save of a release that wrote no checks, with a character file that cannot be read: the load
// fails once the running game was reset, and the End Menu offers no save of what is left.
TEST_F(DemoFailedLoadTest, ALoadDuringPlayThatFailsAfterTheResetShowsTheEndMenu) {
  CopyCurrentSave("oldsave", CutBeforeItsInventory);
  const Tree current = testsupport::ReadTree(play_.File("save/Default1"));
  std::vector<e2e::Shot> shots;
  ASSERT_EQ(Run("failed-load-in-play.txt", &shots), 1);
  const Lines failed = e2e::After(shots, "key ENTER").main;
  EXPECT_TRUE(Shows(failed, "ERROR (LoadPC): save\\Default1\\pc.dat ends before its inventory"))
      << testing::PrintToString(failed);
  EXPECT_EQ(e2e::Tail(failed, 6),
            (Lines{"*** End Menu ***", "Q: Quit game", "M: Quit to main menu",
                   "R: Restart game (from current save)", "L: Load game", ">"}));
  // Restarted from the current save, the party walks on from where it was saved.
  EXPECT_EQ(e2e::Tail(e2e::After(shots, "key RIGHT").main, 2), (Lines{"CMD: EAST", "CMD:"}));
  EXPECT_EQ(testsupport::ReadTree(play_.File("save/Default1")), current);
  for (const char* left : {"Default1.new", "Default1.tmp", "Default1.old"})
    EXPECT_FALSE(fs::exists(play_.File(std::string("save/") + left))) << left;
}

// The same failed load, then F12 in the End Menu: the debug exit is refused, the keys after it
// stay in the End Menu, and what the load left is never saved over the current save.
TEST_F(DemoFailedLoadTest, TheDebugExitDoesNotGoBackIntoWhatAFailedLoadLeft) {
  CopyCurrentSave("oldsave", CutBeforeItsInventory);
  const Tree current = testsupport::ReadTree(play_.File("save/Default1"));
  std::vector<e2e::Shot> shots;
  ASSERT_EQ(Run("failed-load-debug-exit.txt", &shots), 1);
  const Lines menu = {"*** End Menu ***", "Q: Quit game", "M: Quit to main menu",
                      "R: Restart game (from current save)", "L: Load game"};
  Lines refused = menu;
  refused.push_back("> NO GAME LOADED!");
  refused.insert(refused.end(), menu.begin(), menu.end());
  refused.push_back(">");
  EXPECT_EQ(e2e::Tail(e2e::After(shots, "key F12").main, refused.size()), refused);
  // RIGHT went to the End Menu, and its Q quit at once: no window is left to show the keys
  // for the save.
  Lines again = {">"};
  again.insert(again.end(), menu.begin(), menu.end());
  again.push_back(">");
  EXPECT_EQ(e2e::Tail(e2e::After(shots, "key RIGHT").main, again.size()), again);
  EXPECT_TRUE(e2e::After(shots, "key Q").main.empty());
  EXPECT_EQ(testsupport::ReadTree(play_.File("save/Default1")), current);
}

}  // namespace
