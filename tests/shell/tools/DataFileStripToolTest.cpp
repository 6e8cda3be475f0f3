/*
 * Runs the strip tool on real files: StripTextFile on one file, StripTextFileDir on a folder, and
 * UIDataFileStripTool through its menu. The fixture's temporary folder is also the current
 * directory, so the relative names handed to the tool resolve inside it. Results are read in two
 * places, the files written and the lines printed on the console. For the menu the key script has
 * to be set before the call, and it ends in ESC so that the menu returns to the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "shell/tools/DataFileStripTool.h"

namespace {

using testsupport::ReadFile;
using testsupport::RetainedLines;
using Lines = std::vector<std::string>;

// Matches the whole line exactly. The menu tests use it where other output, such as a menu printed
// again, may stand between the lines they look for.
bool Has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Keys from a script, printing into the console, in a folder of the test's own.
class StripToolTest : public consoletest::InputTest {
 protected:
  Lines Printed() const { return RetainedLines(d); }
  // Declared before cd, which is built from its path. Members are destroyed in reverse order, so
  // cd goes before the folder does.
  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
};

TEST_F(StripToolTest, CommentsAndEmptyLinesGoAndLineEndsBecomeLineFeeds) {
  // One case holds this line twice, first with a CRLF and then without an end. Both must come out
  // whole, neither cut nor split.
  const std::string longLine(10000, 'x');
  struct Case {
    const char* name;
    std::string source, stripped;
  } cases[] = {
      {"CRLF lines", "a 1\r\nb 2\r\n", "a 1\nb 2\n"},
      {"empty lines of both kinds", "a\n\n\nb\r\n\r\n\r\nc\n", "a\nb\nc\n"},
      {"# lines", "# note\nkey 1\n#\n", "key 1\n"},
      {"a # later in the line", "  # x\nkey # not a comment\n", "  # x\nkey # not a comment\n"},
      {"a block", "a\n/* one\ntwo # three\n*/ closing words\nb\n", "a\nb\n"},
      {"*/ outside a block", "*/\na\n", "a\n"},
      {"a last line without its end", "a\nlast", "a\nlast"},
      {"a last empty line with a carriage return", "a\n\r", "a\n"},
      {"a long line", longLine + "\r\n" + longLine, longLine + "\n" + longLine},
      {"nothing", "", ""},
  };
  // The cases share in.dat and out.dat, so each run must replace what the one before it wrote. The
  // last case shows it: after the long lines, an empty source has to leave out.dat empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("in.dat", c.source);
    EXPECT_EQ(StripTextFile("in.dat", "out.dat"), 1);
    EXPECT_EQ(ReadFile(dir.File("out.dat")), c.stripped);
  }
  // Looked at once after the loop: a message from whichever case would still be in the ring.
  EXPECT_TRUE(Printed().empty());
}

TEST_F(StripToolTest, WhatCannotBeStrippedIsReported) {
  // An empty line is dropped further down in a file, but as the first line it gives 0 and the "No
  // data read" message. A source of no bytes at all, in the table above, gives 1.
  dir.Write("empty-first.dat", "\nkey 1\n");
  EXPECT_EQ(StripTextFile("empty-first.dat", "out.dat"), 0);
  EXPECT_EQ(StripTextFile("missing.dat", "out.dat"), 0);
  // This source would fail too, with the message of the first call. That the destination is named
  // instead shows that it is opened before a line is read.
  EXPECT_EQ(StripTextFile("empty-first.dat", "no\\such\\folder.dat"), 0);
  EXPECT_EQ(Printed(), (Lines{"ERROR (StripTextFile): No data read from line",
                              "ERROR (StripTextFile): Could not open file: missing.dat",
                              "ERROR (StripTextFile): Could not open file: no\\such\\folder.dat"}));
}

// Opening the destination would empty the source before a byte of it was read.
TEST_F(StripToolTest, AFileIsNeverStrippedOntoItself) {
  dir.Write("DATA1/a.dat", "# note\nkey 1\n");
  // The same path as the source, then one in other case, then one with "." components. A plain
  // comparison of the strings would catch the first and miss the other two.
  for (const char* destination : {"DATA1\\a.dat", "data1\\A.DAT", ".\\DATA1\\.\\a.dat"}) {
    SCOPED_TRACE(destination);
    EXPECT_EQ(StripTextFile("DATA1\\a.dat", destination), 0);
    EXPECT_EQ(ReadFile(dir.File("DATA1/a.dat")), "# note\nkey 1\n");
    // The message names the source as it was passed, so it is the same for all three destinations.
    EXPECT_EQ(Printed().back(),
              "ERROR (StripTextFile): Source and destination are the same file: DATA1\\a.dat");
  }
}

TEST_F(StripToolTest, AFolderHasOnlyItsDatFilesStripped) {
  dir.Write("src/a.dat", "# a\nkey a\n");
  dir.Write("src/b.txt", "# b\n");
  dir.Write("src/c", "# c\n");
  // The ending is compared with its case: this file is listed but not stripped, although the file
  // names in the test above match in any case.
  dir.Write("src/d.DAT", "# d\n");
  std::filesystem::create_directory(dir.File("dst"));
  // A start value no count can have, so the 1 below must have been set by the call.
  int count = -1;
  EXPECT_EQ(StripTextFileDir("src", "dst", &count), 1);
  EXPECT_EQ(count, 1);
  // Names are printed for all four files, while the count of 1 covers just the one that was
  // stripped.
  EXPECT_EQ(Printed(), (Lines{"a.dat", "b.txt", "c", "d.DAT"}));
  // The whole tree is compared, so a file too many in dst fails the test as well as a wrong text.
  EXPECT_EQ(testsupport::ReadTree(dir.File("dst")),
            (std::map<std::string, std::string>{{"a.dat", "key a\n"}}));

  EXPECT_EQ(StripTextFileDir("gone", "dst", &count), 0);
  EXPECT_EQ(Printed().back(), "ERROR (StripTextFileDir): Directory does not exist: gone");
}

TEST_F(StripToolTest, TheMenuStripsTheFoldersOfDFStripCfg) {
  // Blanks or a tab may stand between a key and its value and are not part of it, as the "SDir:
  // DATA1" line below shows. The # line and the unknown key OTHER do no harm.
  dir.Write("DFStrip.cfg", "# the folders\nSDIR:  DATA1\nDDIR:\tstripped\nOTHER: x\n");
  dir.Write("DATA1/scenario1.dat", "# rules\nVERBOSITY: 2\n");
  dir.Write("DATA1/map1.dat", "/*\n*/\nMAP: 1\n");
  // This also makes the destination folder. The file has to survive, as a run adds to the folder
  // and does not clear it.
  dir.Write("stripped/README.txt", "kept\n");
  // V prints the values, ENTER starts the strip, Y answers "Proceed?", SPACE goes on after the
  // result and ESC leaves the menu.
  Keys("key V\nkey ENTER\nkey Y\nkey SPACE\nkey ESC\n");
  UIDataFileStripTool();
  const Lines printed = Printed();
  EXPECT_EQ(Lines(printed.begin(), printed.begin() + 8),
            (Lines{"*** Data File Strip Tool ***", "ESCAPE: Exit", "RETURN: Strip",
                   "P: Set path prefix (optional)", "D: Set destination dir", "S: Set source dir",
                   "F: Set file (optional)", "V: Display current values"}));
  EXPECT_TRUE(Has(printed, "SDir: DATA1"));
  EXPECT_TRUE(Has(printed, "DDir: stripped"));
  EXPECT_TRUE(Has(printed, "(Press command, 'M' for menu, or ESCAPE to exit)"));
  EXPECT_TRUE(Has(printed, "Source: DATA1"));
  EXPECT_TRUE(Has(printed, "Destination: stripped"));
  EXPECT_TRUE(Has(printed, "Proceed? YES"));
  // Two, for scenario1.dat and map1.dat.
  EXPECT_TRUE(Has(printed, "Done (2 processed)"));
  EXPECT_EQ(testsupport::ReadTree(dir.File("stripped")),
            (std::map<std::string, std::string>{{"README.txt", "kept\n"},
                                                {"map1.dat", "MAP: 1\n"},
                                                {"scenario1.dat", "VERBOSITY: 2\n"}}));
}

// Names that differ in case, in a trailing separator or in a "." reach one folder; with a
// file set the source names the file and the destination the folder.
TEST_F(StripToolTest, TheMenuRefusesOneFolderForBoth) {
  dir.Write("DATA1/a.dat", "# a\nkey a\n");
  dir.Write("DATA1/b.dat", "# b\n");
  // Taken once: all the cases must leave the folder as it was before the first of them.
  const auto before = testsupport::ReadTree(dir.File("DATA1"));
  struct Case {
    const char* name;
    const char* keys;
  } cases[] = {
      {"case and separator", "key S\ntext data1\nkey ENTER\nkey D\ntext DATA1\\\nkey ENTER\n"},
      {"a . component", "key S\ntext DATA1\nkey ENTER\nkey D\ntext .\\DATA1\\.\nkey ENTER\n"},
      {"a file set",
       "key S\ntext DATA1\nkey ENTER\nkey D\ntext DATA1\nkey ENTER\nkey F\ntext a.dat\n"
       "key ENTER\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ENTER asks for the strip and SPACE goes on after the error. The Y would agree to a
    // "Proceed?" that must not come up, which the check for "Proceed? YES" relies on.
    Keys(std::string(c.keys) + "key ENTER\nkey SPACE\nkey Y\nkey ESC\n");
    UIDataFileStripTool();
    EXPECT_TRUE(
        Has(Printed(), "ERROR (UIDataFileStripTool): Source and destination may not be the same"));
    EXPECT_FALSE(Has(Printed(), "Proceed? YES"));
    EXPECT_EQ(testsupport::ReadTree(dir.File("DATA1")), before);
  }
}

TEST_F(StripToolTest, TheMenuNeedsBothFolders) {
  dir.Write("DATA1/a.dat", "key a\n");
  // The first strip gets past the source, which exists, and stops at the destination. The second
  // one is asked for after a prefix was set.
  Keys(
      "key S\ntext DATA1\nkey ENTER\nkey D\ntext gone\nkey ENTER\nkey ENTER\nkey SPACE\n"
      "key P\ntext x\\\nkey ENTER\nkey ENTER\nkey SPACE\nkey ESC\n");
  UIDataFileStripTool();
  EXPECT_TRUE(Has(Printed(), "ERROR (UIDataFileStripTool): Destination does not exist: gone"));
  EXPECT_TRUE(Has(Printed(), "Pref: x\\"));
  // The prefix is put in front as typed: "x\" and "DATA1" give "x\DATA1", with the separator
  // coming from the prefix itself.
  EXPECT_TRUE(Has(Printed(), "ERROR (UIDataFileStripTool): Source does not exist: x\\DATA1"));
}

}  // namespace
