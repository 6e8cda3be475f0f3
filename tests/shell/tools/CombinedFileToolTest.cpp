/*
 * Drives the combined file tool through scripted keys and checks the lines it prints and the files
 * it leaves. The fixture gives each test a temporary folder with a folder work inside it, which is
 * the current folder while the tool runs. A test writes its input files there, passes the keys to
 * Run, which adds the closing Escape, and then reads the console's retained lines and the folder
 * tree. Source and destination last for one run of the tool, so the order of the keys within a
 * script matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "shell/tools/CombinedFileTool.h"

namespace {

using testsupport::RetainedLines;
using Lines = std::vector<std::string>;

bool Has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The tool in the folder work of the test's own folder, keys from a script, ended by Escape.
class CombinedFileToolTest : public consoletest::InputTest {
 protected:
  // The added Escape leaves the tool's menu, so a script must end back at the menu and not inside
  // a question.
  void Run(const std::string& keys) {
    Keys(keys + "key ESC\n");
    CombinedFileTool();
  }
  Lines Printed() const { return RetainedLines(d); }
  std::string Work(const std::string& name) const { return dir.File("work/" + name); }
  void Write(const std::string& name, const std::string& text) { dir.Write("work/" + name, text); }

  testsupport::TempDir dir;
  // Members are initialised in the order they are declared: the folder has to exist before cd
  // enters it, and cd is destroyed before the temporary folder that holds it.
  bool made = std::filesystem::create_directory(dir.File("work"));
  testsupport::ChangeDir cd{dir.File("work")};
};

TEST_F(CombinedFileToolTest, WithNoSettingsEverySaveIsCombinedAndVerified) {
  Write("save/Default1/pc.dat", "hero\n");
  Write("save/inn/pc.dat", "rested hero\n");
  // A and V each take a Y to confirm and a key to return to the menu. No source or destination is
  // set, so both fall back to Save.
  Run("key A\nkey Y\nkey SPACE\nkey V\nkey Y\nkey SPACE\n");
  const Lines printed = Printed();
  EXPECT_EQ(Lines(printed.begin(), printed.begin() + 12),
            (Lines{"*** Combined File Tool ***", "ESC: Exit", "S: Set source", "D: Set destination",
                   "C: Combine for single directory", "U: Uncombine for single directory",
                   "A: Combine for all subdirs", "V: Verify combined files for all subdirs",
                   "X: Uncombine combined files for all subdirs", "Z: Show current values",
                   "1: Compare files", "2: Compare directories"}));
  EXPECT_TRUE(Has(printed, "Create combined file for each subdirectory"));
  EXPECT_TRUE(Has(printed, "Verify combined file for each subdirectory"));
  EXPECT_TRUE(Has(printed, "Source: Save"));
  EXPECT_TRUE(Has(printed, "Destination: Save"));
  EXPECT_TRUE(Has(printed, "Done"));
  EXPECT_TRUE(Has(printed, "Files are the same"));
  EXPECT_TRUE(std::filesystem::is_regular_file(Work("save/Default1.cf")));
  EXPECT_TRUE(std::filesystem::is_regular_file(Work("save/inn.cf")));
}

TEST_F(CombinedFileToolTest, OneFolderIsCombinedUnderItsOwnNameAndBack) {
  Write("maps/1.map", "one");
  Write("maps/2.map", "two");
  // The first C has no destination and writes maps.cf, named after the source. With copy as
  // destination, U unpacks that file into a new folder. The last U has no Y, since a source that
  // already ends in .cf is refused before the confirmation.
  Run("key S\ntext maps\nkey ENTER\nkey C\nkey Y\nkey SPACE\nkey Z\nkey SPACE\n"
      "key D\ntext copy\nkey ENTER\nkey U\nkey Y\nkey SPACE\n"
      "key S\ntext maps.cf\nkey ENTER\nkey U\nkey SPACE\n");
  const Lines printed = Printed();
  EXPECT_TRUE(Has(printed, "Create combined file"));
  EXPECT_TRUE(Has(printed, "Destination: maps.cf"));
  EXPECT_TRUE(std::filesystem::is_regular_file(Work("maps.cf")));
  // The default name was for that command only.
  EXPECT_TRUE(Has(printed, "Source: maps"));
  EXPECT_TRUE(Has(printed, "Dest: [NONE]"));
  EXPECT_TRUE(Has(printed, "Uncombine file"));
  // Equal trees mean the same names and the same contents came back out of maps.cf.
  EXPECT_EQ(testsupport::ReadTree(Work("copy")), testsupport::ReadTree(Work("maps")));
  EXPECT_TRUE(Has(printed, "Please set a source without the extension"));
}

TEST_F(CombinedFileToolTest, TheSingleFolderCommandsNeedASource) {
  // None of these commands gets a Y, because the settings are checked before the confirmation is
  // asked.
  Run("key C\nkey SPACE\nkey U\nkey SPACE\n"
      "key S\ntext maps\nkey ENTER\nkey D\ntext maps\nkey ENTER\nkey C\nkey SPACE\n");
  const Lines printed = Printed();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "Please set a source"), 2);
  EXPECT_TRUE(Has(printed, "ERROR: Source and destination must differ"));
}

TEST_F(CombinedFileToolTest, FilesAndFoldersAreCompared) {
  Write("a/x.dat", "same");
  Write("b/x.dat", "same");
  // Same name and length as the other two, with one letter in another case, so only a comparison
  // of the contents can tell it apart.
  Write("c/x.dat", "samE");
  Run("key 1\ntext a\\x.dat\nkey ENTER\ntext b\\x.dat\nkey ENTER\nkey SPACE\n"
      "key 2\ntext a\nkey ENTER\ntext c\nkey ENTER\nkey SPACE\n"
      "key 2\ntext a\nkey ENTER\ntext b\nkey ENTER\nkey SPACE\n"
      "key 1\nkey ENTER\n");
  const Lines printed = Printed();
  EXPECT_TRUE(Has(printed, "Files are the same"));
  EXPECT_TRUE(Has(printed, "Dirs differ"));
  EXPECT_TRUE(Has(printed, "Dirs are the same"));
  // The empty name went back to the menu without the second question.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "File 1?"), 2);
  // The first file comparison asked both questions; the second stopped at its empty first name.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "File 2?"), 1);
}

// Names are opened as typed: one that leads out of the folder to nothing finds nothing and
// makes nothing there.
TEST_F(CombinedFileToolTest, ANameOutsideTheFolderThatLeadsNowhereMakesNothing) {
  // From work, the typed source would be a sibling folder still inside the temporary one, so
  // anything made by mistake would show in the tree read below.
  Run("key S\ntext ..\\elsewhere\nkey ENTER\nkey U\nkey Y\nkey SPACE\nkey C\nkey Y\nkey SPACE\n"
      "key X\nkey Y\nkey SPACE\n");
  EXPECT_FALSE(Has(Printed(), "Done"));
  // The folder work alone, and empty: no command left a combined file or a folder in it either.
  EXPECT_EQ(testsupport::ReadTree(dir.path()),
            (std::map<std::string, std::string>{{"work", "<folder>"}}));
}

}  // namespace
