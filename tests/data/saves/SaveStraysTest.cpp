// What stands at a name a save works under (a file, a FIFO, a folder of no save, a link) holds
// nothing of the save: the operation that needs the name removes it and goes through, and
// start-up removes it from the names it settles. What a link leads to stays as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ConsoleSupport.h"
#include "PrintCapture.h"
#include "SaveCheckText.h"
#include "TestSupport.h"
#include "TimeLimit.h"
#include "data/saves/SaveConv.h"
#include "data/saves/SaveFolders.h"
#include "data/saves/SavePrompts.h"
#include "framework/CombinedFile.h"

namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

const Tree kCurrent = {{"pc.dat", "current pc"}, {"save.dat", "current"}};
const Tree kOutside = {{"file.txt", "outside"}, {"folder", "<folder>"}, {"folder/file.txt", "x"}};

std::string Native(const char* path) {
  std::string native = path;
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

// A staging folder filled with a save.dat of that text.
std::function<int(const char*)> Fill(const std::string& text) {
  return [text](const char* staging) {
    fs::create_directory(Native(staging));
    std::ofstream(Native(staging) + "/save.dat") << text;
    return 1;
  };
}

class SaveStraysTest : public consoletest::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    cap = std::make_unique<testsupport::PrintCapture>();
    // The demo's conversion of a save of its first release.
    fs::create_directories("DATA1");
    for (const char* name : {"saveconv.dat", "triglist1.dat", "triglist2.dat"})
      fs::copy_file(std::string(ORVEL_SCENARIO_DIR) + "/DATA1/" + name,
                    std::string("DATA1/") + name);
    dir_.Write("outside/file.txt", "outside");
    dir_.Write("outside/folder/file.txt", "x");
  }
  void TearDown() override {
    cap.reset();
    InputTest::TearDown();
  }

  // The current save, a named folder save game1 and a combined one game2.
  void FreshSaves() {
    fs::remove_all("save");
    for (const auto& [name, text] : kCurrent) dir_.Write("save/Default1/" + name, text);
    dir_.Write("save/game1/save.dat", "game1");
    ASSERT_EQ(CFCombineDirFiles("save\\Default1", "save\\game2.cf"), 1);
  }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_{dir_.path()};
  std::unique_ptr<testsupport::PrintCapture> cap;
  std::string path;
  HeapStringPtr slot;
};

TEST_F(SaveStraysTest, WhatStandsAtAWorkingNameGoesAndTheSaveGoesThrough) {
  const std::string fixture = std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/save-before-inn";
  const struct {
    const char* name;                 // under save
    std::function<int()> operation;   // the one that works through the name
    std::function<Tree()> result;     // what it made, read back
    Tree made;                        // ... as it should be
    bool takesName = false;           // the name holds what the operation made
    bool settled = true;              // start-up removes what stands there
  } rows[] = {
      // Q and the save as the party leaves a map: the new folder made, the old one aside.
      {"Default1.new", [] { return SwapInCurrentSave(1, "SaveGame", Fill("new"), false); },
       [] { return testsupport::ReadTree("save/Default1"); }, {{"save.dat", "new"}}},
      {"Default1.old", [] { return SwapInCurrentSave(1, "SaveGame", Fill("new"), false); },
       [] { return testsupport::ReadTree("save/Default1"); }, {{"save.dat", "new"}}},
      // A load keeps the old folder aside until the loaded one has been read.
      {"Default1.tmp",
       [] {
         return SwapInCurrentSave(1, "LoadNamedGame", Fill("loaded"), true) &&
                SettleLoadedSave(1, 1);
       },
       [] { return testsupport::ReadTree("save/Default1"); }, {{"save.dat", "loaded"}}},
      // F3 of a folder save: its copy staged, the old one aside; and F3 again over what stood
      // at the name itself.
      {"Default1.named.game1",
       [] { return ReplaceNamedSaveFolder(1, "game1", "SaveNamedGame", Fill("new")); },
       [] { return testsupport::ReadTree("save/game1"); }, {{"save.dat", "new"}}},
      {"Default1.replaced.game1",
       [] { return ReplaceNamedSaveFolder(1, "game1", "SaveNamedGame", Fill("new")); },
       [] { return testsupport::ReadTree("save/game1"); }, {{"save.dat", "new"}}},
      {"game1",
       [] {
         return ReplaceNamedSaveFolder(1, "game1", "SaveNamedGame", Fill("first")) &&
                ReplaceNamedSaveFolder(1, "game1", "SaveNamedGame", Fill("new"));
       },
       [] { return testsupport::ReadTree("save/game1"); }, {{"save.dat", "new"}}, true, false},
      // F3 of a combined save, written beside its name first.
      {"game3.cf.tmp", [] { return CFCombineDirFiles("save\\Default1", "save\\game3.cf"); },
       [] {
         const bool same =
             testsupport::ReadFile("save/game3.cf") == testsupport::ReadFile("save/game2.cf");
         return Tree{{"game3.cf", same ? "as game2.cf" : "another"}};
       },
       {{"game3.cf", "as game2.cf"}}},
      // A combined save unpacked for its load.
      {"Default1.unpacked",
       [this] {
         Keys("key ESC\ntext game2\nkey ENTER");
         return PromptSetupLoad(&path, &slot, 1);
       },
       [] { return testsupport::ReadTree("save/Default1.unpacked"); }, kCurrent, true},
      // A save of the demo's first release converted.
      {"Default1-conv",
       [&] {
         fs::remove_all("save/Default1");
         fs::copy(fixture, "save/Default1");
         Keys("key Y");
         return CheckConvertSave("save\\Default1", "3", 1);
       },
       [] {
         return Tree{
             {"version", testsupport::Unchecked(testsupport::ReadFile("save/Default1/version.dat"))}};
       },
       {{"version", "QUENDALIRAFILE DATA V1\n\nMAIN: 3\n"}}},
      // A map buffered to disk.
      {"Buffer1", [] { return DeleteBufferDir(1) && CreateBufferDir(1); },
       [] { return testsupport::ReadTree("save/Buffer1"); }, {}, true, false},
  };
  const struct {
    const char* what;
    std::function<void(const std::string& path)> make;
  } kinds[] = {
      {"a file", [](const std::string& p) { std::ofstream(p) << "stray"; }},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a folder of no save",
       [](const std::string& p) {
         fs::create_directory(p);
         std::ofstream(p + "/notes.txt") << "stray";
       }},
      {"a link to a file outside",
       [&](const std::string& p) { fs::create_symlink(dir_.File("outside/file.txt"), p); }},
      {"a link to a folder outside",
       [&](const std::string& p) {
         fs::create_directory_symlink(dir_.File("outside/folder"), p);
       }},
      {"a link that leads nowhere",
       [&](const std::string& p) { fs::create_symlink(dir_.File("gone"), p); }},
  };
  for (const auto& row : rows) {
    for (const auto& kind : kinds) {
      SCOPED_TRACE(std::string(row.name) + ": " + kind.what);
      const std::string stray = std::string("save/") + row.name;
      // A folder of that name is a named save of its own, which no other save may delete.
      const bool aSave = std::string(row.name) == "game3.cf.tmp" &&
                         std::string(kind.what) == "a folder of no save";
      // A FIFO that was opened would hold the operation for ever.
      testsupport::RunWithinSeconds(60, [&] {
        FreshSaves();
        fs::remove_all(stray);
        kind.make(stray);
        testsupport::PrintCapture lines;
        EXPECT_EQ(row.operation(), aSave ? 0 : 1) << lines.Text();
        if (!aSave) {
          EXPECT_EQ(row.result(), row.made);
        }
        // What the operation made stands at the name, or nothing does.
        EXPECT_EQ(fs::is_directory(fs::symlink_status(stray)), aSave || row.takesName);
        EXPECT_EQ(fs::exists(fs::symlink_status(stray)), aSave || row.takesName);
        EXPECT_EQ(testsupport::ReadTree("outside"), kOutside);
      });
      if (!row.settled) continue;
      testsupport::RunWithinSeconds(60, [&] {
        FreshSaves();
        kind.make(stray);
        testsupport::PrintCapture lines;
        SettleInterruptedSaves(1);
        EXPECT_EQ(lines.Text(), "");
        EXPECT_EQ(fs::exists(fs::symlink_status(stray)), aSave);
        EXPECT_EQ(testsupport::ReadTree("save/Default1"), kCurrent);
        EXPECT_EQ(testsupport::ReadTree("save/game1"), (Tree{{"save.dat", "game1"}}));
        EXPECT_EQ(testsupport::ReadTree("outside"), kOutside);
      });
    }
  }
}

}  // namespace
