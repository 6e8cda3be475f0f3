/*
 * Checks the two searches through an open text file. FFindKeyword moves forward and leaves the
 * file just behind the keyword, ready for a read, while FFindKeyValue copies out the rest of a
 * matching line and leaves the file at its start.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestSupport.h"
#include "framework/FileOps.h"
#include "framework/FileScan.h"
#include "framework/KeywordSearch.h"

namespace {

using testsupport::ChangeDir;
using testsupport::TempDir;

TEST(KeyFindTest, KeywordIsTheFirstTokenOutsideBlocks) {
  TempDir dir;
  // Only the last line counts: the others have the keyword as second token, inside a comment
  // block, or joined to '#'.
  dir.Write("in.dat", "A CLIST: 1\n/*\nCLIST: 2\n*/\n#CLIST: 3\n  CLIST: 4 rest\r\n");
  ChangeDir here(dir.path());
  FilePtr file(AOpenFile("in.dat", "r"));
  ASSERT_EQ(FFindKeyword(file.get(), "CLIST:"), 1);
  int count = 0;
  EXPECT_EQ(FReadInt(file.get(), &count), 1);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(FFindKeyword(file.get(), "CLIST:"), 0);
  EXPECT_EQ(FFindKeyword(nullptr, "CLIST:"), 0);
}

TEST(KeyFindTest, KeyValueNeedsTheExactLineStart) {
  TempDir dir;
  const std::string longValue(3000, 'v');
  // The first three lines fail for a leading blank, no blank after the colon, and an empty value.
  // Of the two that fit, the first wins, without its line end.
  dir.Write("in.dat", " KEY: leading blank\nKEY:x\nKEY:   \nKEY: some text\r\nKEY: later\n");
  dir.Write("long.dat", "KEY: " + longValue + "\n");
  ChangeDir here(dir.path());
  FilePtr file(AOpenFile("in.dat", "r"));
  char value[64] = "old";
  EXPECT_EQ(FFindKeyValue(file.get(), "KEY", value, sizeof value), 1);
  EXPECT_STREQ(value, "some text");
  EXPECT_EQ(std::ftell(file.get()), 0);
  std::strcpy(value, "old");
  EXPECT_EQ(FFindKeyValue(file.get(), "OTHER", value, sizeof value), 0);
  EXPECT_STREQ(value, "");
  EXPECT_EQ(std::ftell(file.get()), 0);

  FilePtr longFile(AOpenFile("long.dat", "r"));
  char big[4096];
  EXPECT_EQ(FFindKeyValue(longFile.get(), "KEY", big, sizeof big), 1);
  // A value is cut at 2047 characters even when the buffer has room for more.
  EXPECT_EQ(std::string(big), longValue.substr(0, 2047));
  char small[8];
  EXPECT_EQ(FFindKeyValue(longFile.get(), "KEY", small, sizeof small), 1);
  EXPECT_STREQ(small, "vvvvvvv");
}

}  // namespace
