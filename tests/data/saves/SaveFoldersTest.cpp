#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/saves/SaveFolders.h"
#include "platform/Platform.h"

namespace {

namespace fs = std::filesystem;

class SaveFoldersTest : public ::testing::Test {
 protected:
  ~SaveFoldersTest() override { plat::FailRenames(0); }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_{dir_.path()};
  testsupport::PrintCapture cap;
};

TEST_F(SaveFoldersTest, TheSaveRootIsMadeOnce) {
  EXPECT_EQ(VerifyCreateBaseDirs(), 1);
  EXPECT_TRUE(fs::is_directory("save"));
  dir_.Write("save/game.dat", "kept");
  EXPECT_EQ(VerifyCreateBaseDirs(), 1);
  EXPECT_EQ(testsupport::ReadFile("save/game.dat"), "kept");
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(SaveFoldersTest, BufferFoldersAreMadeNewAndDeletedWhole) {
  ASSERT_EQ(VerifyCreateBaseDirs(), 1);
  EXPECT_EQ(MakeBufferDirPath(3), "save\\Buffer3");
  EXPECT_EQ(CreateBufferDir(3), 1);
  EXPECT_EQ(CreateBufferDir(3), 0);  // there already
  dir_.Write("save/Buffer3/map4.dat", "buffered");
  EXPECT_EQ(DeleteBufferDir(3), 1);
  EXPECT_FALSE(fs::exists("save/Buffer3"));
  EXPECT_EQ(DeleteBufferDir(3), 1);
  EXPECT_EQ(cap.Text(), "");
}

// The swap that puts a new save folder in the place of the current one.
TEST_F(SaveFoldersTest, AReplacementTakesThePlaceOfTheOldFolder) {
  dir_.Write("save/Default1/save.dat", "old");
  dir_.Write("save/Default1.tmp/stale.dat", "left by a crash");
  dir_.Write("save/new/save.dat", "new");
  EXPECT_EQ(ReplaceFolder("save\\Default1", "save\\new", "save\\Default1.tmp", "Op"), 1);
  EXPECT_EQ(
      testsupport::ReadTree("save"),
      (std::map<std::string, std::string>{{"Default1", "<folder>"}, {"Default1/save.dat", "new"}}));
  // With no folder in its place the replacement is only renamed.
  dir_.Write("save/new2/pc.dat", "pc");
  EXPECT_EQ(ReplaceFolder("save\\Default2", "save\\new2", "save\\Default2.tmp", "Op"), 1);
  EXPECT_EQ(testsupport::ReadFile("save/Default2/pc.dat"), "pc");
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(SaveFoldersTest, AFailedRenameIntoPlaceKeepsTheOldFolder) {
  dir_.Write("save/Default1/save.dat", "old");
  EXPECT_EQ(ReplaceFolder("save\\Default1", "save\\missing", "save\\Default1.tmp", "Op"), 0);
  EXPECT_EQ(
      testsupport::ReadTree("save"),
      (std::map<std::string, std::string>{{"Default1", "<folder>"}, {"Default1/save.dat", "old"}}));
  EXPECT_EQ(cap.Text(), "ERROR (Op): Could not rename save\\missing to save\\Default1");
}

// A staging folder left by an earlier attempt adds nothing to the new one; a failed fill keeps
// the old folder and leaves no staging folder behind.
TEST_F(SaveFoldersTest, AStagedReplacementStartsEmptyAndIsCleanedUpOnFailure) {
  dir_.Write("save/Default1/save.dat", "old");
  dir_.Write("save/Default1.load/stale.dat", "left by a crash");
  const auto fill = [&](const char* staging) {
    EXPECT_STREQ(staging, "save\\Default1.load");
    EXPECT_FALSE(fs::exists("save/Default1.load"));
    dir_.Write("save/Default1.load/save.dat", "new");
    return 1;
  };
  EXPECT_EQ(ReplaceFolderStaged("save\\Default1", "save\\Default1.load", "save\\Default1.tmp", "Op",
                                fill),
            1);
  EXPECT_EQ(
      testsupport::ReadTree("save"),
      (std::map<std::string, std::string>{{"Default1", "<folder>"}, {"Default1/save.dat", "new"}}));
  const auto failing = [&](const char*) {
    dir_.Write("save/Default1.load/half.dat", "half");
    return 0;
  };
  EXPECT_EQ(ReplaceFolderStaged("save\\Default1", "save\\Default1.load", "save\\Default1.tmp", "Op",
                                failing),
            0);
  EXPECT_EQ(
      testsupport::ReadTree("save"),
      (std::map<std::string, std::string>{{"Default1", "<folder>"}, {"Default1/save.dat", "new"}}));
  EXPECT_EQ(cap.Text(), "");
}

// What a kill leaves beside the current save, and the folder start-up makes of it.
TEST_F(SaveFoldersTest, AnInterruptedSwapLeavesTheOldSaveOrTheNewOneWhole) {
  const struct {
    std::vector<std::pair<const char*, const char*>> folders;  // name, its save.dat
    const char* current;
    const char* file = nullptr;  // a file under save that goes too
  } cases[] = {
      // A loaded save not yet read goes back to the old one, also between the load's renames.
      {{{"Default1", "loaded"}, {"Default1.tmp", "old"}}, "old"},
      {{{"Default1.tmp", "old"}, {"Default1.new", "loaded"}}, "old"},
      // A save between its renames: the new folder was whole before the first.
      {{{"Default1.old", "old"}, {"Default1.new", "new"}}, "new"},
      {{{"Default1.old", "old"}}, "old"},
      // An old folder being deleted, a new one being made, a combined file unpacked.
      {{{"Default1", "new"}, {"Default1.old", "half"}}, "new"},
      {{{"Default1", "old"}, {"Default1.new", "half"}}, "old"},
      {{{"Default1", "old"}, {"Default1.unpacked", "named"}}, "old"},
      // A named save's combined file written but not yet renamed into its place.
      {{{"Default1", "old"}}, "old", "Named.cf.tmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.folders.front().first) + " " + c.folders.front().second);
    fs::remove_all("save");
    for (const auto& [name, text] : c.folders) dir_.Write(std::string("save/") + name + "/save.dat", text);
    if (c.file) dir_.Write(std::string("save/") + c.file, "half");
    // Named saves, one of them a folder whose name ends as a combined file being written does.
    dir_.Write("save/Default2.tmp/save.dat", "another scenario's");
    dir_.Write("save/Named.cf", "combined");
    dir_.Write("save/Folder.cf.tmp/save.dat", "named");
    SettleInterruptedSaves(1);
    EXPECT_EQ(testsupport::ReadTree("save"),
              (std::map<std::string, std::string>{{"Default1", "<folder>"},
                                                  {"Default1/save.dat", c.current},
                                                  {"Default2.tmp", "<folder>"},
                                                  {"Default2.tmp/save.dat", "another scenario's"},
                                                  {"Folder.cf.tmp", "<folder>"},
                                                  {"Folder.cf.tmp/save.dat", "named"},
                                                  {"Named.cf", "combined"}}));
  }
  EXPECT_EQ(cap.Text(), "");
}

// A settling that cannot put a save back in its place leaves every folder it found for the next
// start-up, which settles them.
TEST_F(SaveFoldersTest, ASettlingWhoseRenameFailsKeepsWhatItCouldNotPutBack) {
  const struct {
    std::vector<std::pair<const char*, const char*>> folders;  // name, its save.dat
    const char* renamed;                                       // the folder it could not rename
    const char* settled;  // the current save's save.dat once settled
  } cases[] = {
      {{{"Default1.old", "old"}}, "Default1.old", "old"},
      {{{"Default1.old", "old"}, {"Default1.new", "new"}}, "Default1.new", "new"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.renamed);
    fs::remove_all("save");
    std::map<std::string, std::string> left;
    for (const auto& [name, text] : c.folders) {
      dir_.Write(std::string("save/") + name + "/save.dat", text);
      left.insert({{name, "<folder>"}, {std::string(name) + "/save.dat", text}});
    }
    testsupport::PrintCapture lines;
    plat::FailRenames(1);
    SettleInterruptedSaves(1);
    plat::FailRenames(0);
    EXPECT_EQ(testsupport::ReadTree("save"), left);
    EXPECT_EQ(lines.Text(), std::string("ERROR (SettleInterruptedSaves): Could not rename save\\") +
                                c.renamed + " to save\\Default1");
    SettleInterruptedSaves(1);
    EXPECT_EQ(testsupport::ReadTree("save"),
              (std::map<std::string, std::string>{{"Default1", "<folder>"},
                                                  {"Default1/save.dat", c.settled}}));
  }
}

// A load keeps the old folder until it is known whether the loaded one could be read.
TEST_F(SaveFoldersTest, ALoadedSaveIsKeptOrReplacedByTheOldOneAgain) {
  for (int loaded : {1, 0}) {
    SCOPED_TRACE(loaded);
    fs::remove_all("save");
    dir_.Write("save/Default1/save.dat", "old");
    const auto fill = [&](const char* staging) {
      EXPECT_STREQ(staging, "save\\Default1.new");
      dir_.Write("save/Default1.new/save.dat", "loaded");
      return 1;
    };
    ASSERT_EQ(SwapInCurrentSave(1, "Op", fill, true), 1);
    EXPECT_EQ(testsupport::ReadFile("save/Default1/save.dat"), "loaded");
    EXPECT_EQ(testsupport::ReadFile("save/Default1.tmp/save.dat"), "old");
    EXPECT_EQ(SettleLoadedSave(1, loaded), 1);
    EXPECT_EQ(testsupport::ReadTree("save"),
              (std::map<std::string, std::string>{{"Default1", "<folder>"},
                                                  {"Default1/save.dat", loaded ? "loaded" : "old"}}));
  }
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace

// What a kill leaves of a named folder save's swap, told by the names that carry the save's
// name, and what start-up makes of it: the name holds the old save or the new one, nothing is
// left beside it, and another scenario's names are not its business.
TEST_F(SaveFoldersTest, AnInterruptedNamedSaveLeavesTheOldSaveOrTheNewOne) {
  const struct {
    std::vector<std::pair<const char*, const char*>> folders;  // name, its save.dat
    const char* named;                                         // game1's save.dat, null: none
  } cases[] = {
      // Between the two renames: the staged copy was whole before the first.
      {{{"Default1.replaced.game1", "old"}, {"Default1.named.game1", "new"}}, "new"},
      {{{"Default1.replaced.game1", "old"}}, "old"},
      // The old save being deleted after the swap, the new one being copied before it.
      {{{"game1", "new"}, {"Default1.replaced.game1", "half"}}, "new"},
      {{{"game1", "new"}, {"Default1.named.game1", "half"}}, "new"},
      {{{"game1", "old"}, {"Default1.named.game1", "half"}}, "old"},
      // A first save under the name, stopped before its rename.
      {{{"Default1.named.game1", "half"}}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.folders.front().first) + " " + c.folders.front().second);
    fs::remove_all("save");
    dir_.Write("save/Default1/save.dat", "current");
    for (const auto& [name, text] : c.folders)
      dir_.Write(std::string("save/") + name + "/save.dat", text);
    dir_.Write("save/Default2.replaced.game1/save.dat", "another scenario's");
    SettleInterruptedSaves(1);
    std::map<std::string, std::string> settled = {
        {"Default1", "<folder>"},
        {"Default1/save.dat", "current"},
        {"Default2.replaced.game1", "<folder>"},
        {"Default2.replaced.game1/save.dat", "another scenario's"}};
    if (c.named) settled.insert({{"game1", "<folder>"}, {"game1/save.dat", c.named}});
    EXPECT_EQ(testsupport::ReadTree("save"), settled);
  }
  EXPECT_EQ(cap.Text(), "");
}
