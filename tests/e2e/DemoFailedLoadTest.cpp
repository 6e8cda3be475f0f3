// Named saves that cannot be loaded, chosen from the title screen on the key script
// tests/e2e/keys/failed-load.txt: the current save stays as it was, byte for byte, and "3"
// loads it afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "ScreenText.h"
#include "TestSupport.h"
#include "framework/CombinedFile.h"
#include "shell/app/GameUI.h"
#include "world/Game.h"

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

class DemoFailedLoadTest : public e2e::DemoPlayFixture {
 protected:
  // The current save of a new game.
  DemoFailedLoadTest() {
    auto ui = std::make_unique<CGameUI>();
    EXPECT_EQ(ui->Start(), 1);
    EXPECT_EQ(ui->InitGame(), 1);
    EXPECT_EQ(NewGameDChar(*ui->game), 1);
    EXPECT_EQ(ui->game->SaveGame(), 1);
    ui.reset();
    plat::headless::Reset();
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
       "ERROR: Failed to load saved game"},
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

}  // namespace
