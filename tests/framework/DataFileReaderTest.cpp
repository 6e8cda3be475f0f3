#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "framework/DataFileReader.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;
using testsupport::TempDir;

// Every token until the end, the empty one included.
std::vector<std::string> AllTokens(CDataFileReader& reader) {
  std::vector<std::string> tokens;
  for (const char* t; tokens.size() < 100 && (t = reader.NextToken());) tokens.push_back(t);
  return tokens;
}

std::vector<std::string> TokensOf(const std::string& text) {
  TempDir dir;
  dir.Write("in.dat", text);
  ChangeDir here(dir.path());
  CDataFileReader reader;
  EXPECT_EQ(reader.Open("in.dat"), 1);
  return AllTokens(reader);
}

struct TokenCase {
  const char* what;
  std::string text;
  std::vector<std::string> tokens;
};

TEST(DataFileReaderTest, TokenSyntax) {
  const std::string longToken(600, 'x');
  const TokenCase cases[] = {
      {"plain", "A: 1\nB:\ttwo  words\n", {"A:", "1", "B:", "two", "words", ""}},
      {"magic line is invisible", "QUENDALIRAFILE DATA V1\n\nA: 1\n", {"A:", "1", ""}},
      {"no whitespace at the end: no empty token", "A: 1", {"A:", "1"}},
      {"empty file", "", {""}},
      {"comments", "VALUE: 5 # five\n#VALUE: 6\nB#x\n", {"VALUE:", "5", "B#x", ""}},
      {"block closes at a first token", "A\n/* x */ y\nB */\n*/ C\nD\n", {"A", "D", ""}},
      {"block after blanks", "  \t/* x\n  */\nC\n", {"C", ""}},
      {"mid-line block", "A /* B\nC */ D\n*/\nE\n", {"A", "E", ""}},
      {"mid-line block, closed on its line", "A /* B */ C\nD\n*/\nE\n", {"A", "E", ""}},
      {"/* inside a word opens nothing", "A/* B\n", {"A/*", "B", ""}},
      {"unclosed block", "A\n/*\nB\n", {"A"}},
      {"CRLF reads as LF",
       "QUENDALIRAFILE DATA V1\r\n\r\nA: 1 # c\r\n/* x\r\n*/\r\nB\r\n",
       {"A:", "1", "B", ""}},
      {"token longer than the buffer", longToken + " Y\n", {std::string(511, 'x'), "Y", ""}},
  };
  for (const TokenCase& c : cases) EXPECT_EQ(TokensOf(c.text), c.tokens) << c.what;
}

TEST(DataFileReaderTest, LoaderReadsValuesAfterKeywords) {
  TempDir dir;
  // The block opener comes after a line the loader skipped itself, and after
  // blanks on its line: it is the line's first token all the same.
  dir.Write("in.dat", "VALUE: 5 # five\n/* c\n*/\nNAME: Bob the Great\n   /* c\n*/\nEND\n");
  ChangeDir here(dir.path());
  CDataFileReader reader;
  ASSERT_EQ(reader.Open("in.dat"), 1);
  EXPECT_STREQ(reader.NextToken(), "VALUE:");
  int value = 0;
  EXPECT_EQ(reader.ReadInt(&value), 1);
  EXPECT_EQ(value, 5);
  reader.SkipLine();
  EXPECT_STREQ(reader.NextToken(), "NAME:");
  EXPECT_STREQ(reader.ReadRestOfLine(), " Bob the Great");
  FSkipLine(reader.GetFile());
  EXPECT_STREQ(reader.NextToken(), "END");
  EXPECT_EQ(reader.IsEOF(), 0);
  EXPECT_STREQ(reader.NextToken(), "");
  EXPECT_EQ(reader.NextToken(), nullptr);
  EXPECT_EQ(reader.IsEOF(), 1);
}

TEST(DataFileReaderTest, ABlockOpensAfterTheLoadersOwnReads) {
  TempDir dir;
  dir.Write("in.dat", "A: 1\nB: /* 2\nC\n*/\nD\n");
  ChangeDir here(dir.path());
  CDataFileReader reader;
  ASSERT_EQ(reader.Open("in.dat"), 1);
  EXPECT_STREQ(reader.NextToken(), "A:");
  reader.SkipLine();
  EXPECT_STREQ(reader.NextToken(), "B:");
  EXPECT_STREQ(reader.NextToken(), "D");
}

TEST(DataFileReaderTest, OpenNeedsAFile) {
  TempDir dir;
  ChangeDir here(dir.path());
  CDataFileReader reader;
  EXPECT_EQ(reader.Open(""), 0);
  EXPECT_EQ(reader.Open("missing.dat"), 0);
  EXPECT_EQ(reader.NextToken(), nullptr);
  EXPECT_EQ(reader.IsEOF(), 1);
  EXPECT_EQ(reader.ReadWord(), nullptr);
  EXPECT_EQ(reader.FindLIST(), 0);
}

// A loader of the "INCLUDE: name" lines of its format.
std::vector<std::string> TokensWithIncludes(CDataFileReader& reader) {
  std::vector<std::string> tokens;
  for (const char* t; tokens.size() < 100 && (t = reader.NextToken());) {
    if (std::string(t) == "INCLUDE:")
      reader.IncludeInFolder("DATA1", reader.ReadWord());
    else
      tokens.push_back(t);
  }
  return tokens;
}

// A block comment the included file leaves open ends with it.
TEST(DataFileReaderTest, IncludeIsOneLevelDeepAndEndsItsComments) {
  TempDir dir;
  dir.Write("DATA1/main.dat", "A\nINCLUDE: inc.dat\nB\n");
  dir.Write("DATA1/inc.dat", "X\nINCLUDE: deeper.dat\nY\n/*\nZ\n");
  dir.Write("DATA1/deeper.dat", "NEVER\n");
  ChangeDir here(dir.path());
  PrintCapture cap;
  CDataFileReader reader;
  ASSERT_EQ(reader.Open("DATA1\\main.dat"), 1);
  EXPECT_EQ(TokensWithIncludes(reader), (std::vector<std::string>{"A", "X", "Y", "B", ""}));
  EXPECT_TRUE(cap.HasLine("ERROR (Include): Cannot include from an include"));
}

TEST(DataFileReaderTest, IncludeThatDoesNotOpenReadsOn) {
  TempDir dir;
  dir.Write("DATA1/main.dat", "A\nINCLUDE: missing.dat\nB\nINCLUDE: Sub\\INC.dat\nC\n");
  dir.Write("DATA1/sub/inc.dat", "S\n");
  ChangeDir here(dir.path());
  PrintCapture cap;
  CDataFileReader reader;
  ASSERT_EQ(reader.Open("DATA1\\main.dat"), 1);
  EXPECT_EQ(TokensWithIncludes(reader), (std::vector<std::string>{"A", "B", "S", "", "C", ""}));
  EXPECT_TRUE(cap.HasLine("ERROR (Include): Could not open file DATA1\\missing.dat"));
}

TEST(DataFileReaderTest, IncludeNamesStayInsideTheFolder) {
  TempDir dir;
  dir.Write("secret.dat", "SECRET\n");
  dir.Write("DATA1/main.dat", "A\n");
  const std::string absolute = dir.File("secret.dat");
  const char* names[] = {"..\\secret.dat",
                         "sub\\..\\..\\secret.dat",
                         "../secret.dat",
                         absolute.c_str(),
                         "\\secret.dat",
                         "C:\\secret.dat",
                         "",
                         nullptr};
  ChangeDir here(dir.path());
  for (const char* name : names) {
    CDataFileReader reader;
    ASSERT_EQ(reader.Open("DATA1\\main.dat"), 1);
    PrintCapture cap;
    EXPECT_EQ(reader.IncludeInFolder("DATA1", name), 0) << (name ? name : "null");
    EXPECT_TRUE(cap.HasLine(std::string("ERROR (Include): Could not open file DATA1\\") +
                            (name ? name : "")));
    EXPECT_EQ(AllTokens(reader), (std::vector<std::string>{"A", ""}));
  }
}

TEST(DataFileReaderTest, ListSizes) {
  TempDir dir;
  dir.Write("list.dat", "# LIST: 9\n/* c\nLIST: 8\n*/\n#LIST: 7\nLIST: 4\n");
  dir.Write("none.dat", "ENTRIES: 4\n");
  dir.Write("nocount.dat", "LIST: many\n");
  dir.Write("huge.dat", "LIST: 2000000000\n");
  dir.Write("negative.dat", "LIST: -1\n");
  ChangeDir here(dir.path());
  {
    CDataFileReader reader;
    ASSERT_EQ(reader.Open("list.dat"), 1);
    std::unique_ptr<CVPIList> list = reader.CreateVPIListFromLIST();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCapacity(), 4);
  }
  {
    CDataFileReader reader;
    ASSERT_EQ(reader.Open("list.dat"), 1);
    std::unique_ptr<CVPListOf<int>> list = reader.CreateVPListFromLIST<CVPListOf<int>>(false);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSize(), 4);
  }
  {
    CDataFileReader reader;
    ASSERT_EQ(reader.Open("list.dat"), 1);
    EXPECT_EQ(reader.FindLIST(), 1);
    std::unique_ptr<CVPList> list = reader.CreateVPListFromLIST(true);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSize(), 4);
  }
  for (const char* bad : {"none.dat", "nocount.dat", "huge.dat", "negative.dat"}) {
    CDataFileReader reader;
    ASSERT_EQ(reader.Open(bad), 1);
    EXPECT_EQ(reader.CreateVPIListFromLIST(), nullptr) << bad;
    CVPList list;
    reader.Open(bad);
    EXPECT_EQ(reader.InitVPListFromLIST(&list), 0) << bad;
    reader.Open(bad);
    EXPECT_EQ(reader.TryInitVPListFromLIST(&list), 1) << bad;
    EXPECT_EQ(list.GetSize(), 0);
    reader.Open(bad);
    EXPECT_EQ(reader.CreateVPListFromLIST(false), nullptr);
  }
  // The loaders' reading of the same counts: a large one is cut, a negative one kept.
  struct SizeCase {
    const char* file;
    int read, size;
  };
  for (const SizeCase& c :
       {SizeCase{"list.dat", 1, 4}, SizeCase{"none.dat", 0, 0}, SizeCase{"nocount.dat", 0, 0},
        SizeCase{"huge.dat", 1, 65535}, SizeCase{"negative.dat", 1, -1}}) {
    CDataFileReader reader;
    ASSERT_EQ(reader.Open(c.file), 1);
    int size = 0;
    EXPECT_EQ(reader.ReadLISTSize(&size), c.read) << c.file;
    EXPECT_EQ(size, c.size) << c.file;
  }
  // Another header, and the count on the line of a header the loader has read itself.
  dir.Write("kinds.dat", "LIST: 3\nCLIST: 70000 5\nILIST:\n 6\nVLIST: -2\n");
  struct HeaderCase {
    const char* header;
    int found, size;       // the header searched for
    int onLine, lineSize;  // the count after the header's token
  };
  for (const HeaderCase& c :
       {HeaderCase{"CLIST:", 1, 65535, 1, 65535}, HeaderCase{"ILIST:", 1, 6, 0, 0},
        HeaderCase{"VLIST:", 1, -2, 1, -2}}) {
    CDataFileReader reader;
    ASSERT_EQ(reader.Open("kinds.dat"), 1);
    int size = 0;
    EXPECT_EQ(FReadLISTSize(reader.GetFile(), c.header, &size), c.found) << c.header;
    EXPECT_EQ(size, c.size) << c.header;
    reader.Open("kinds.dat");
    ASSERT_EQ(reader.FindKeyword(c.header), 1);
    size = 0;
    EXPECT_EQ(FReadLISTSize(reader.GetFile(), &size), c.onLine) << c.header;
    EXPECT_EQ(size, c.lineSize) << c.header;
  }
  CDataFileReader reader;
  ASSERT_EQ(reader.Open("list.dat"), 1);
  EXPECT_EQ(reader.InitVPListFromLIST(nullptr), 1);
  CVPList list;
  EXPECT_EQ(reader.TryInitVPListFromLIST(&list), 1);
  EXPECT_EQ(list.GetSize(), 4);
}

}  // namespace
