// The quick help in its two forms: the file compared byte for byte with a golden file, the
// display form with the empty lines that it leaves out, and the file command's questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "PrintCapture.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "shell/app/Help.h"
#include "world/Game.h"

namespace {

using Lines = std::vector<std::string>;

// Reads the expected text from the source tree, not the working folder, because the tests here run
// inside a temporary one.
std::string Golden() {
  return testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) +
                               "/tests/fixtures/help/quickhelp.txt");
}

// Each line feed ends one line, so "a\n\nb" gives "a" and "" and drops the unended "b"; an empty
// text gives no lines.
Lines SplitLines(const std::string& text) {
  Lines lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

class HelpFileTest : public ::testing::Test {
 protected:
  // Declared before cd, whose initializer needs its path; members are destroyed in reverse, so the
  // folder outlives the change into it.
  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
};

TEST_F(HelpFileTest, TheFileHoldsTheTextWithSingleLineFeedsAndAnEmptyLineBetweenTheGroups) {
  testsupport::PrintCapture cap;
  ASSERT_EQ(Help("help.txt"), 1);
  const std::string written = testsupport::ReadFile(dir.File("help.txt"));
  EXPECT_EQ(written, Golden());
  // Checked separately, since a carriage return in the golden file itself would pass the
  // comparison above.
  EXPECT_EQ(written.find('\r'), std::string::npos);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(HelpFileTest, AFileThatCannotBeCreatedOrWrittenIsReported) {
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"missing\\help.txt", "ERROR (Help): Could not open missing\\help.txt"},
      // Opens, but takes no byte: the help would be cut short.
      {"/dev/full", "ERROR (Help): Could not write /dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::PrintCapture cap;
    EXPECT_EQ(Help(c.name), 0);
    EXPECT_EQ(cap.Lines(), Lines{c.message});
  }
  // The failed open must not have made the folder as a side effect.
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

TEST(HelpDisplayTest, TheDisplayShowsHelpAndTheTextWithEmptyLinesOnlyBetweenTheTitleLines) {
  testsupport::PrintCapture cap;  // a window to draw in
  TextDisplay wide;
  consoletest::OpenConsole(wide, 120, 10, 200);
  SetTextDisplay(&wide);
  ASSERT_EQ(Help(nullptr), 1);
  // The file's lines, but for the empty lines that only the file has: those after the arrow
  // keys, the letters, Space, the Control keys, Enter and the function keys.
  const Lines file = SplitLines(Golden());
  Lines expected = {"HELP", ""};
  for (size_t i = 0; i < file.size(); ++i) {
    // Indexes count from 0: the empty second, fourth and sixth lines stay, and so does the one
    // just before the last line. Every other empty line is dropped, while lines with text are
    // always kept.
    const bool kept = !file[i].empty() || i == 1 || i == 3 || i == 5 || i + 2 == file.size();
    if (kept) expected.push_back(file[i]);
  }
  expected.push_back("");
  EXPECT_EQ(testsupport::RetainedLines(wide), expected);
  // One after the heading, four kept from the file and one at the end; a golden file with text at
  // one of those four places would give fewer.
  EXPECT_EQ(std::count(expected.begin(), expected.end(), ""), 6);
  // The display is a local of this test, so the global pointer to it must not outlast it.
  SetTextDisplay(nullptr);
}

class OutputHelpTest : public ShellTest {
 protected:
  // Clearing the main text display after start-up leaves only the command's own output for the
  // tests to compare.
  void SetUp() override {
    ASSERT_EQ(Start(nullptr), 1);
    SwitchTextDisplay(ui->mainText.get());
    ui->mainText->Clear();
  }
  CGame game;
};

TEST_F(OutputHelpTest, TheNamedFileIsWrittenAfterTheQuestions) {
  // The answers are queued first, because the command asks its questions before it returns.
  Keys("text help.txt\nkey ENTER\n");
  OutputHelpToFile(game);
  EXPECT_EQ(MainLines(*ui),
            (Lines{"- Empty to exit", "- File without path means root game directory",
                   "Please enter the filename:", "? help.txt", "Done", "CMD:"}));
  EXPECT_EQ(testsupport::ReadFile(dir.File("help.txt")), Golden());
}

TEST_F(OutputHelpTest, AnEmptyNameCancels) {
  Keys("key ENTER\n");
  OutputHelpToFile(game);
  const Lines shown = MainLines(*ui);
  EXPECT_EQ(Lines(shown.end() - 3, shown.end()), (Lines{"?", "Cancelled", "CMD:"}));
}

TEST_F(OutputHelpTest, AnExistingFileIsReplacedOnlyOnYes) {
  struct Case {
    const char* answer;
    const char* shown;
    bool replaced;
  };
  for (Case c : {Case{"N", "NO", false}, Case{"Y", "YES", true}}) {
    SCOPED_TRACE(c.answer);
    // Written anew for each answer, so the question comes up both times and the old text is known.
    dir.Write("help.txt", "mine\n");
    ui->mainText->Clear();
    Keys(std::string("text help.txt\nkey ENTER\nkey ") + c.answer + "\n");
    OutputHelpToFile(game);
    Lines tail = {"? help.txt", std::string("File exists, overwrite? ") + c.shown};
    // A refusal goes straight back to the command prompt, with no closing word in between.
    if (c.replaced) tail.push_back("Done");
    tail.push_back("CMD:");
    const Lines shown = MainLines(*ui);
    ASSERT_GE(shown.size(), tail.size());
    EXPECT_EQ(Lines(shown.end() - long(tail.size()), shown.end()), tail);
    EXPECT_EQ(testsupport::ReadFile(dir.File("help.txt")), c.replaced ? Golden() : "mine\n");
  }
}

}  // namespace
