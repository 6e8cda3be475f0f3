#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "TimeLimit.h"
#include "platform/Headless.h"
#include "shell/app/GameState.h"
#include "world/GameUIControl.h"

namespace {

// A working folder with a save folder.
class GameStateTest : public ::testing::Test {
 protected:
  GameStateTest() : cd_(dir_.path()) { dir_.Write("save/keep", ""); }

  std::string Load(const std::string& text) {
    dir_.Write("save/game.dat", text);
    HeapStringPtr name;
    EXPECT_EQ(LoadGameState(&name), 1);
    return name ? name.get() : "<none>";
  }
  std::string Saved() { return testsupport::ReadFile(dir_.File("save/game.dat")); }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  testsupport::PrintCapture cap;
};

TEST_F(GameStateTest, TheFileHoldsTheMagicLineAnEmptyLineAndTheLoadName) {
  ASSERT_EQ(SaveGameState("alpha"), 1);
  EXPECT_EQ(Saved(), "QUENDALIRAFILE DATA V1\n\nLOADNAME: alpha\n");
  EXPECT_EQ(Load(Saved()), "alpha");
  ASSERT_EQ(SaveGameState(nullptr), 1);
  EXPECT_EQ(Saved(), "QUENDALIRAFILE DATA V1\n\n");
  EXPECT_EQ(Load(Saved()), "<none>");
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(GameStateTest, TheLoadNameLines) {
  struct Case {
    const char* text;
    const char* name;
  };
  for (const Case& c : {
           Case{"QUENDALIRAFILE DATA V1\n\nLOADNAME: one\nLOADNAME: two\n", "two"},
           Case{"LOADNAME:          ten\n", "  ten"},
           Case{"LOADNAME: with blanks  inside\r\n", "with blanks  inside"},
           Case{"LOADNAME:\n", ""},
           Case{"# LOADNAME: a\nOTHER LOADNAME: b\n/*\nLOADNAME: c\n*/\n  LOADNAME: d\n", "d"},
           Case{"loadname: e\nLOADNAME:f\n", "<none>"},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Load(c.text), c.name);
  }
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(GameStateTest, WithoutTheFileTheLoadNameStaysAsItWas) {
  HeapStringPtr name(AllocString("kept"));
  EXPECT_EQ(LoadGameState(&name), 1);
  EXPECT_STREQ(name.get(), "kept");
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(GameStateTest, AFileThatCannotBeMadeIsReported) {
  testsupport::TempDir empty;
  testsupport::ChangeDir here(empty.path());
  EXPECT_EQ(SaveGameState("alpha"), 0);
  EXPECT_EQ(cap.Text(), "ERROR (SaveGameState): Could not open save\\game.dat");
}

// game.dat lies outside every save folder, but is held to what their files are held to before a
// byte is read: a FIFO or a device would stop the start before the title screen, a file of
// gigabytes take the memory, a link read a file outside the play folder.
struct UnreadGameDat {
  const char* what;
  std::function<void(const std::string& path)> make;
  const char* said;
};

const std::string kOutsideText = "QUENDALIRAFILE DATA V1\n\nLOADNAME: outside\n";

std::vector<UnreadGameDat> UnreadGameDats(const std::string& outside) {
  namespace fs = std::filesystem;
  return {
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       "is not a regular file"},
      {"a link to a device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
       "is not a regular file"},
      {"a link to a file outside the play folder",
       [outside](const std::string& path) { fs::create_symlink(outside, path); },
       "leads out of the save folder"},
      {"a folder", [](const std::string& path) { fs::create_directory(path); },
       "is not a regular file"},
      // A byte past the largest text file a save may hold.
      {"too large",
       [](const std::string& path) {
         std::ofstream(path, std::ios::binary).close();
         fs::resize_file(path, (uint64_t(64) << 20) + 1);
       },
       "is too large"},
  };
}

TEST_F(GameStateTest, AGameDatThatIsNoRegularFileOrTooLargeIsReadNeitherWrittenThrough) {
  namespace fs = std::filesystem;
  testsupport::TempDir elsewhere;
  elsewhere.Write("game.dat", kOutsideText);
  const std::string path = dir_.File("save/game.dat");
  for (const UnreadGameDat& c : UnreadGameDats(elsewhere.File("game.dat"))) {
    SCOPED_TRACE(c.what);
    fs::remove_all(path);
    c.make(path);
    // A read or a write through the entry would wait for ever.
    testsupport::RunWithinSeconds(60, [&] {
      {
        testsupport::PrintCapture lines;
        HeapStringPtr name;
        EXPECT_EQ(LoadGameState(&name), 1);
        EXPECT_FALSE(name);
        EXPECT_EQ(lines.Text(),
                  std::string("ERROR (LoadGameState): Save file save\\game.dat ") + c.said);
      }
      // The next save writes a file of its own in the entry's place; a folder stays.
      const bool folder = fs::is_directory(fs::symlink_status(path));
      testsupport::PrintCapture lines;
      EXPECT_EQ(SaveGameState("mine"), folder ? 0 : 1);
      EXPECT_EQ(testsupport::ReadFile(elsewhere.File("game.dat")), kOutsideText);
      if (folder) return;
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
      EXPECT_EQ(Load(Saved()), "mine");
      EXPECT_EQ(lines.Text(), "");
    });
  }
}

// As a save's own file is: a link to a regular file of the save folder is read as that file.
TEST_F(GameStateTest, AGameDatLinkedToAFileOfTheSaveFolderIsReadAsThatFile) {
  dir_.Write("save/last.dat", "LOADNAME: linked\n");
  std::filesystem::create_symlink("last.dat", dir_.File("save/game.dat"));
  HeapStringPtr name;
  EXPECT_EQ(LoadGameState(&name), 1);
  ASSERT_TRUE(name);
  EXPECT_STREQ(name.get(), "linked");
  EXPECT_EQ(cap.Text(), "");
}

// The title screen comes, with no last save name, whatever game.dat is.
TEST_F(ShellTest, StartUpPassesOverAGameDatThatIsNoRegularFile) {
  testsupport::TempDir elsewhere;
  elsewhere.Write("game.dat", kOutsideText);
  for (const UnreadGameDat& c : UnreadGameDats(elsewhere.File("game.dat"))) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir.File("save"));
    std::filesystem::create_directory(dir.File("save"));
    c.make(dir.File("save/game.dat"));
    // Reading the entry would wait for ever.
    testsupport::RunWithinSeconds(60, [&] {
      ui.reset();
      plat::headless::Reset();
      ASSERT_EQ(Start(nullptr), 1);
      EXPECT_EQ(ui->uiControl->uiMode, uimode::MAINMENU);
      EXPECT_FALSE(ui->loadName);
      // The line on the title screen, as its display wrapped it.
      std::string shown;
      for (const std::string& line : FullLines(*ui)) shown += line + " ";
      EXPECT_NE(
          shown.find(std::string("ERROR (LoadGameState): Save file save\\game.dat ") + c.said),
          std::string::npos)
          << shown;
    });
  }
}

TEST_F(ShellTest, StartUpReadsTheLoadName) {
  dir.Write("save/game.dat", "QUENDALIRAFILE DATA V1\n\nLOADNAME: gamma\n");
  ASSERT_EQ(Start(nullptr), 1);
  ASSERT_TRUE(ui->loadName);
  EXPECT_STREQ(ui->loadName.get(), "gamma");
}

}  // namespace
