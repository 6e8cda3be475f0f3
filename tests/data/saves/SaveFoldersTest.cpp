#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/saves/SaveFolders.h"

namespace {

namespace fs = std::filesystem;

class SaveFoldersTest : public ::testing::Test {
 protected:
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

}  // namespace
