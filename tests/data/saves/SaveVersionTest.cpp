/*
 * Checks how a save folder's version.dat is written, read back and compared with the version in
 * use, on real files. Each test works in a temporary directory made current, so the relative save
 * paths resolve there, and captured prints show what was reported. The comparison tests also
 * script key presses, because a mismatch asks the player a question.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ConsoleSupport.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/saves/SaveVersion.h"

namespace {

class SaveVersionTest : public ::testing::Test {
 protected:
  // The members are initialised before this body runs, so the folder lands in the temporary
  // directory.
  SaveVersionTest() { std::filesystem::create_directories("save/Default1"); }
  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_{dir_.path()};
  testsupport::PrintCapture cap;
};

TEST_F(SaveVersionTest, AFileWithoutVersionLeavesTheVersionRead) {
  ASSERT_EQ(SaveSaveDirVersionFile(1, nullptr), 1);
  EXPECT_EQ(testsupport::ReadFile("save/Default1/version.dat"), "QUENDALIRAFILE DATA V1\n\n");
  HeapStringPtr version(AllocString("kept"));
  EXPECT_EQ(LoadSaveVersion("save\\Default1", &version), 1);
  EXPECT_STREQ(version.get(), "kept");
  // A missing folder also returns 1, so success does not mean that a version was found; callers
  // must set the value beforehand.
  EXPECT_EQ(LoadSaveVersion("save\\Missing", &version), 1);
  EXPECT_STREQ(version.get(), "kept");
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(SaveVersionTest, TheLastMainLineGivesTheVersion) {
  ASSERT_EQ(SaveFolderVersionFile("save\\Default1", "1.2"), 1);
  EXPECT_EQ(testsupport::ReadFile("save/Default1/version.dat"),
            "QUENDALIRAFILE DATA V1\n\nMAIN: 1.2\n");
  HeapStringPtr version;
  EXPECT_EQ(LoadSaveVersion("save\\Default1", &version), 1);
  EXPECT_STREQ(version.get(), "1.2");
  // The variable still holds 1.2 here. Reading this text ends with 3: a later MAIN: line replaces
  // the 2 of the first.
  dir_.Write("save/Default1/version.dat", "MAIN: 2 extra\n# MAIN: 9\nOTHER MAIN: 8\nMAIN: 3\n");
  EXPECT_EQ(LoadSaveVersion("save\\Default1", &version), 1);
  EXPECT_STREQ(version.get(), "3");
  EXPECT_EQ(LoadSaveVersion("save\\Default1", nullptr), 1);
}

TEST_F(SaveVersionTest, AFileThatCannotBeMadeIsReported) {
  // Saving does not create the folder, and the message shows the path with its backslashes.
  EXPECT_EQ(SaveFolderVersionFile("save\\Missing", "1"), 0);
  EXPECT_EQ(cap.Text(), "ERROR (SaveVersionFile): Could not open save\\Missing\\version.dat");
}

class CheckSaveVersionTest : public consoletest::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    cap = std::make_unique<testsupport::PrintCapture>();
  }
  void TearDown() override {
    cap.reset();
    InputTest::TearDown();
  }
  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_{dir_.path()};
  // Held by pointer so that capturing starts after the base SetUp and ends before the base
  // TearDown.
  std::unique_ptr<testsupport::PrintCapture> cap;
};

TEST_F(CheckSaveVersionTest, EqualVersionsOrAMissingOneGoOnSilently) {
  dir_.Write("save/Mine/version.dat", "MAIN: 4\n");
  EXPECT_EQ(CheckSaveVersion("save\\Mine", "4"), 1);
  EXPECT_EQ(CheckSaveVersion(nullptr, "4"), 1);
  EXPECT_EQ(CheckSaveVersion("save\\Mine", nullptr), 1);
  EXPECT_EQ(cap->Text(), "");
}

TEST_F(CheckSaveVersionTest, AnotherVersionIsWarnedOf) {
  // This folder has no version.dat, so its version prints as [undefined] and still warns, unlike a
  // null argument.
  dir_.Write("save/Old/save.dat", "");
  dir_.Write("save/Mine/version.dat", "MAIN: 3\n");
  // The answers are used in call order: Y cancels the first check, giving 2, and N lets the second
  // go on, giving 1.
  Keys("key Y\nkey N");
  EXPECT_EQ(CheckSaveVersion("save\\Old", "4"), 2);
  EXPECT_EQ(CheckSaveVersion("save\\Mine", "4"), 1);
  const std::string rest =
      " but the current save version is 4.  This save may or may not function correctly in "
      "this version.  However, there is an option available to attempt to convert old saves to "
      "the current version (an advanced option in the main menu).";
  EXPECT_EQ(cap->Lines(),
            (std::vector<std::string>{
                "WARNING: This save is version [undefined]" + rest, "Do you wish to cancel? YES",
                "WARNING: This save is version 3" + rest, "Do you wish to cancel? NO"}));
}

}  // namespace
