/*
 * Compares files and folders made afresh for each case. Both functions answer 1 for equal, 2 for
 * different and 0 for an error, and the error also prints a line that PrintCapture looks for.
 */
#include <gtest/gtest.h>

#include <string>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "framework/FileCompare.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;
using testsupport::TempDir;

TEST(FileCompareTest, Files) {
  std::string big(5000, 'x');
  std::string bigOther = big;
  bigOther[4500] = 'y';  // in the third block
  struct Case {
    std::string one, two;
    int result;
  } cases[] = {
      {"", "", 1},        {"abc", "abc", 1}, {"abc", "abd", 2},
      {"abc", "abcd", 2}, {big, big, 1},     {big, bigOther, 2},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("one", c.one);
    dir.Write("two", c.two);
    ChangeDir here(dir.path());
    // The file on disk is "two": the name is matched without regard to case.
    EXPECT_EQ(CcmpareFiles("one", "TWO"), c.result) << c.one.size() << " " << c.two.size();
  }
}

TEST(FileCompareTest, MissingFileIsAnError) {
  TempDir dir;
  dir.Write("one", "");
  ChangeDir here(dir.path());
  PrintCapture cap;
  EXPECT_EQ(CcmpareFiles("one", "gone"), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (CcmpareFiles): Could not get size of file: gone"));
}

TEST(FileCompareTest, Folders) {
  struct Case {
    const char* extra;  // a file added to a folder
    int result;
  } cases[] = {
      {nullptr, 1},
      {"b/extra.dat", 2},
      {"a/extra.dat", 2},
      {"a/sub/ignored.dat", 1},  // subfolders are not compared
  };
  // Two.dat and two.DAT count as the same file, so the row without an extra file is equal. A file
  // found in just one folder makes a difference, whichever side it is on.
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("a/one.dat", "1");
    dir.Write("a/Two.dat", "2");
    dir.Write("b/one.dat", "1");
    dir.Write("b/two.DAT", "2");
    if (c.extra) dir.Write(c.extra, "x");
    ChangeDir here(dir.path());
    EXPECT_EQ(CompareDirs("a", "b"), c.result) << (c.extra ? c.extra : "");
  }
}

TEST(FileCompareTest, FoldersWithAChangedOrMissingPart) {
  TempDir dir;
  dir.Write("a/one.dat", "1");
  dir.Write("b/one.dat", "2");
  dir.Write("empty/sub/x", "");
  ChangeDir here(dir.path());
  EXPECT_EQ(CompareDirs("a", "b"), 2);
  // The result is 2 and not the error 0, because the unmatched file of A already settles it.
  EXPECT_EQ(CompareDirs("a", "missing"), 2);  // a file of A is not in B
  PrintCapture cap;
  EXPECT_EQ(CompareDirs("missing", "a"), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (CompareDirs): Directory does not exist: missing"));
  // The folder "empty" holds a subfolder but no file, so nothing can differ, and the missing
  // second folder is reported as an error.
  EXPECT_EQ(CompareDirs("empty", "gone"), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (CompareDirs): Directory does not exist: gone"));
}

}  // namespace
