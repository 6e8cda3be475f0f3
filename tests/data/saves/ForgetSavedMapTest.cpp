// A map forgotten by the current save: exactly its files go, what the reload writes in their
// place joins the save, what is left passes its checks, the folder is replaced whole, and a
// failure or a kill at any file operation leaves the old save or the new one.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "StoppedRun.h"
#include "TestSupport.h"
#include "data/saves/ForgetSavedMap.h"
#include "data/saves/SaveChecks.h"
#include "data/saves/SaveFolders.h"
#include "framework/FileOps.h"
#include "framework/ScenarioPaths.h"
#include "platform/Platform.h"

namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

class ForgetSavedMapTest : public ::testing::Test {
 protected:
  // Maps 1 and 12 saved with every file a map can have, and the files of the game itself.
  ForgetSavedMapTest() {
    for (const char* name : {"save.dat", "pc.dat", "version.dat", "plugin-notes.txt"})
      dir_.Write(std::string("save/Default1/") + name, name);
    for (const char* map : {"1", "12"})
      for (const std::string& name : {std::string("map") + map + ".dat",
                                      std::string("qmstack") + map + ".dat",
                                      std::string("trigsave") + map + ".dat",
                                      std::string("egsave") + map + ".dat",
                                      std::string(map) + ".map"})
        dir_.Write("save/Default1/" + name, name);
    // Each grid's check file beside it, every text file closed with its check.
    EXPECT_EQ(StampSaveChecks("save\\Default1", false, "Test"), 1);
  }
  ~ForgetSavedMapTest() override { plat::StopAtFileOperation(0); }

  static Tree Current() { return testsupport::ReadTree("save/Default1"); }
  // The tree without the files named, and without save.dat, whose checks of the others change.
  static Tree Without(Tree tree, const std::vector<std::string>& names) {
    for (const std::string& name : names) tree.erase(name);
    tree.erase("save.dat");
    return tree;
  }

  // A reload that writes the map's data file anew where the save held it, noting what it was
  // told.
  std::function<int(bool)> Fresh(uint16_t map) {
    return [this, map](bool held) {
      told_.push_back(held);
      if (!held) return 1;
      FilePtr file(AOpenFile(MakeSaveDirMapPath(1, map).c_str(), "wb"));
      return file && std::fputs("fresh\n", file.get()) >= 0 ? 1 : 0;
    };
  }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_{dir_.path()};
  testsupport::PrintCapture cap;
  std::vector<bool> told_;
};

TEST_F(ForgetSavedMapTest, OnlyTheMapsOwnFilesGo) {
  const Tree before = Current();
  const struct {
    uint16_t map, triggerList;
    std::vector<std::string> gone;
  } cases[] = {
      {12, 12, {"map12.dat", "qmstack12.dat", "trigsave12.dat", "12.map", "12.chk"}},
      // A map whose trigger list is another's number, and one without a list.
      {1, 12, {"map1.dat", "qmstack1.dat", "trigsave12.dat", "1.map", "1.chk"}},
      {1, 0, {"map1.dat", "qmstack1.dat", "1.map", "1.chk"}},
      // A map the save never held.
      {3, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    fs::remove_all("save");
    for (const auto& [name, text] : before) dir_.Write("save/Default1/" + name, text);
    told_.clear();
    EXPECT_EQ(ForgetSavedMap(1, c.map, c.triggerList, Fresh(c.map)), 1);
    const bool held = !c.gone.empty();
    EXPECT_EQ(told_, std::vector<bool>{held});
    Tree now = Current();
    if (held) {
      const std::string data = "map" + std::to_string(c.map) + ".dat";
      EXPECT_EQ(now[data].rfind("fresh\nFILECHECK: 6 ", 0), 0u) << now[data];
      now.erase(data);
    }
    EXPECT_EQ(Without(now, {}), Without(before, c.gone));
    EXPECT_TRUE(fs::exists("save/Default1/save.dat"));
    EXPECT_EQ(VerifySaveChecks("save\\Default1", "Test"), 1);
    EXPECT_EQ(testsupport::ReadTree("save").size(), Current().size() + 1);  // nothing beside it
  }
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(ForgetSavedMapTest, WithoutACurrentSaveThereIsNothingToForget) {
  fs::remove_all("save");
  EXPECT_EQ(ForgetSavedMap(1, 1, 1, Fresh(1)), 1);
  EXPECT_EQ(told_, std::vector<bool>{false});
  EXPECT_FALSE(fs::exists("save"));
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(ForgetSavedMapTest, AFailedCopyLeavesTheSaveAsItWas) {
  const Tree before = Current();
  plat::FailCopyAfter(2);
  EXPECT_EQ(ForgetSavedMap(1, 1, 1, Fresh(1)), 0);
  EXPECT_TRUE(told_.empty());
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR (ForgetSavedMap): Could not copy "
                                                  "save\\Default1 to save\\Default1.new"});
  EXPECT_EQ(Current(), before);
  EXPECT_EQ(testsupport::ReadTree("save").size(), before.size() + 1);
}

TEST_F(ForgetSavedMapTest, AReloadThatFailsLeavesTheSaveAsItWas) {
  const Tree before = Current();
  EXPECT_EQ(ForgetSavedMap(1, 1, 1, [](bool) { return 0; }), 0);
  EXPECT_EQ(Current(), before);
  EXPECT_EQ(testsupport::ReadTree("save").size(), before.size() + 1);
}

// Run in a child process stopped at each file operation in turn, as if killed there.
TEST_F(ForgetSavedMapTest, AKillAtAnyFileOperationLeavesTheOldSaveOrTheNewOne) {
  const Tree before = Current();
  const auto restore = [&] {
    fs::remove_all("save");
    for (const auto& [name, text] : before) dir_.Write("save/Default1/" + name, text);
  };
  plat::StopAtFileOperation(0);
  ASSERT_EQ(ForgetSavedMap(1, 1, 1, Fresh(1)), 1);
  const int operations = plat::FileOperationsCounted();
  const Tree after = Current();
  ASSERT_NE(after, before);
  for (int stop = 1; stop <= operations; ++stop) {
    SCOPED_TRACE(stop);
    restore();
    testsupport::RunStoppedAt(stop, [&] { ForgetSavedMap(1, 1, 1, Fresh(1)); });
    SettleInterruptedSaves(1);
    const Tree settled = Current();
    EXPECT_TRUE(settled == before || settled == after);
    EXPECT_EQ(VerifySaveChecks("save\\Default1", "Test"), 1);
    EXPECT_EQ(testsupport::ReadTree("save").size(), settled.size() + 1);
  }
}

}  // namespace
