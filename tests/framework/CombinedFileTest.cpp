#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "framework/CombinedFile.h"
#include "framework/FileCompare.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChangeDir;
using testsupport::PrintCapture;
using testsupport::ReadFile;
using testsupport::TempDir;

// One entry as the format lays it out: name, zero byte, 32-bit little-endian length, bytes.
std::string Entry(const std::string& name, const std::string& data) {
  std::string e = name + '\0';
  for (int shift = 0; shift < 32; shift += 8) e.push_back(char((data.size() >> shift) & 0xFF));
  return e + data;
}

const std::string kHeader("QUENDALIRAFILE CF1\0", 19);

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(CombinedFileTest, BytesAreExactlyTheFormat) {
  TempDir dir;
  dir.Write("save/b.dat", "");
  dir.Write("save/a.dat", "abc");
  dir.Write("save/sub/ignored.dat", "x");
  ChangeDir here(dir.path());
  ASSERT_EQ(CFCombineDirFiles("SAVE", "game.cf"), 1);
  std::string bytes = ReadFile("game.cf");
  EXPECT_EQ(bytes.size(), 42u);
  EXPECT_EQ(bytes, kHeader + Entry("a.dat", "abc") + Entry("b.dat", ""));
  EXPECT_FALSE(fs::exists("game.cf.tmp"));
}

TEST(CombinedFileTest, RoundTripReproducesTheFolder) {
  TempDir dir;
  std::string binary;
  for (int i = 0; i < 10000; ++i) binary.push_back(char(i * 7 % 256));  // zeros and > one block
  dir.Write("src/Big.bin", binary);
  dir.Write("src/a.dat", "abc");
  dir.Write("src/.hidden", "h");
  dir.Write("src/empty.dat", "");
  dir.Write("src/sub/x.dat", "not stored");
  ChangeDir here(dir.path());
  fs::create_directory("archives");
  ASSERT_EQ(CFCombineDirFiles("src", "archives\\src.cf"), 1);
  ASSERT_EQ(CFUncombineDirFiles("ARCHIVES\\SRC.CF", "restored"), 1);
  EXPECT_EQ(CompareDirs("src", "restored"), 1);
  EXPECT_EQ(Names("restored"),
            (std::vector<std::string>{".hidden", "Big.bin", "a.dat", "empty.dat"}));
  // Into an existing folder, replacing what is there, also a file spelled in another case; an
  // entry given twice is written once.
  dir.Write("restored/a.dat", "changed");
  fs::rename("restored/Big.bin", "restored/BIG.BIN");
  ASSERT_EQ(CFUncombineDirFiles("archives\\src.cf", "restored"), 1);
  EXPECT_EQ(ReadFile("restored/a.dat"), "abc");
  EXPECT_EQ(ReadFile("restored/BIG.BIN"), binary);
  EXPECT_EQ(Names("restored"),
            (std::vector<std::string>{".hidden", "BIG.BIN", "a.dat", "empty.dat"}));
  dir.Write("twice.cf", kHeader + Entry("a.dat", "one") + Entry("a.dat", "two"));
  ASSERT_EQ(CFUncombineDirFiles("twice.cf", "restored"), 1);
  EXPECT_EQ(ReadFile("restored/a.dat"), "two");
}

TEST(CombinedFileTest, NothingToCombineOrExtract) {
  TempDir dir;
  dir.Write("onlysub/sub/x.dat", "x");
  dir.Write("header.cf", kHeader);
  ChangeDir here(dir.path());
  PrintCapture cap;
  EXPECT_EQ(CFCombineDirFiles("onlysub", "none.cf"), 1);
  EXPECT_FALSE(fs::exists("none.cf"));
  EXPECT_EQ(CFUncombineDirFiles("header.cf", "out"), 1);
  EXPECT_FALSE(fs::exists("out"));
  EXPECT_EQ(CFCombineDirFiles("missing", "m.cf"), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (CFCombineDirFiles): Directory does not exist: missing"));
  EXPECT_EQ(CFUncombineDirFiles("missing.cf", "out"), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (CFUncombineDirFiles): Could not open file: missing.cf"));
}

TEST(CombinedFileTest, AFailedCombineKeepsTheOldFile) {
  TempDir dir;
  dir.Write("src/a.dat", "abc");
  dir.Write("src/b.big", "");
  dir.Write("game.cf", "old");
  fs::resize_file(dir.File("src/b.big"), 5'000'000'000);  // sparse; too long for an entry
  ChangeDir here(dir.path());
  PrintCapture cap;
  EXPECT_EQ(CFCombineDirFiles("src", "game.cf"), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (CFCombineDirFiles): Could not get size of file: src\\b.big"));
  EXPECT_EQ(ReadFile("game.cf"), "old");
  EXPECT_FALSE(fs::exists("game.cf.tmp"));
}

TEST(CombinedFileTest, ACutArchiveFails) {
  const std::string whole = kHeader + Entry("a.dat", "abc") + Entry("b.dat", "defgh");
  const size_t second = kHeader.size() + 6 + 4 + 3;
  struct Case {
    size_t length;
    int result;
    const char* message;  // null: none
    std::vector<std::string> files;
  } cases[] = {
      {10, 0, "ERROR (CFUncombineDirFiles): Missing header in x.cf", {}},
      {kHeader.size() + 3,
       0,
       "ERROR (CFUncombineDirFiles): Missing internal file name in x.cf",
       {}},
      {kHeader.size() + 8,
       0,
       "ERROR (CFUncombineDirFiles): Could not read size of file: out\\a.dat (from x.cf)",
       {}},
      {kHeader.size() + 11,
       0,
       "ERROR (CFUncombineDirFiles): Combined file x.cf ends inside file out\\a.dat",
       {}},
      {second, 1, nullptr, {"a.dat"}},
      // Told before the whole file before it is written.
      {whole.size() - 1,
       0,
       "ERROR (CFUncombineDirFiles): Combined file x.cf ends inside file out\\b.dat",
       {}},
      {whole.size(), 1, nullptr, {"a.dat", "b.dat"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("x.cf", whole.substr(0, c.length));
    fs::create_directory(dir.File("out"));
    ChangeDir here(dir.path());
    PrintCapture cap;
    EXPECT_EQ(CFUncombineDirFiles("x.cf", "out"), c.result) << c.length;
    if (c.message) {
      EXPECT_TRUE(cap.HasLine(c.message)) << cap.Text();
    }
    EXPECT_EQ(Names("out"), c.files) << c.length;
  }
}

TEST(CombinedFileTest, HostileNamesAreRefused) {
  TempDir dir;
  const std::string absolute = dir.File("abs.dat");
  const std::string names[] = {"..\\x.dat", "../x.dat", absolute,     "a\\..\\..\\x.dat",    "..",
                               ".",         "C:x.dat",  "sub\\x.dat", std::string(2048, 'n')};
  for (const std::string& name : names) {
    TempDir work;
    work.Write("evil.cf", kHeader + Entry("good.dat", "g") + Entry(name, "evil"));
    ChangeDir here(work.path());
    PrintCapture cap;
    EXPECT_EQ(CFUncombineDirFiles("evil.cf", "out"), 0) << name;
    EXPECT_TRUE(cap.HasLine("ERROR (CFUncombineDirFiles): Invalid internal file name in evil.cf"))
        << cap.Text();
    // Nothing is written, not even the whole file before it.
    EXPECT_EQ(Names("."), (std::vector<std::string>{"evil.cf"})) << name;
    EXPECT_FALSE(fs::exists(absolute));
  }
}

// Every entry's header is read before anything is written: a combined file refused for any of
// its entries leaves no file of the others, and no folder.
TEST(CombinedFileTest, ARefusalComesBeforeAnyFileIsWritten) {
  const auto bound = [](std::string_view name) { return name == "big.dat" ? 2u : 100u; };
  const struct {
    const char* what;
    std::string entries;
    uint64_t maxEntries;
    const char* said;
  } cases[] = {
      {"an entry longer than its bound", Entry("good.dat", "g") + Entry("big.dat", "abc"), 10,
       "ERROR (CFUncombineDirFiles): File too large: out\\big.dat (from x.cf)"},
      {"one entry too many", Entry("good.dat", "g") + Entry("more.dat", "m"), 1,
       "ERROR (CFUncombineDirFiles): Combined file x.cf holds more than 1 files"},
      {"an entry whose bytes pass the end", Entry("good.dat", "g") + Entry("b.dat", "bb").substr(0, 11),
       10, "ERROR (CFUncombineDirFiles): Combined file x.cf ends inside file out\\b.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("x.cf", kHeader + c.entries);
    ChangeDir here(dir.path());
    PrintCapture cap;
    EXPECT_EQ(CFUncombineDirFiles("x.cf", "out", bound, c.maxEntries), 0);
    EXPECT_EQ(cap.Text(), c.said);
    EXPECT_FALSE(fs::exists("out"));
  }
}

TEST(CombinedFileTest, LongestNameIsAccepted) {
  TempDir dir;
  dir.Write("long.cf", kHeader + Entry(std::string(2047, 'n'), "x"));
  ChangeDir here(dir.path());
  PrintCapture cap;
  EXPECT_EQ(CFUncombineDirFiles("long.cf", "out"), 0);  // longer than the system allows
  EXPECT_EQ(cap.Text().rfind("ERROR (CFUncombineDirFiles): Could not open file: out\\nnn", 0), 0u);
}

TEST(CombinedFileTest, AllSubfolders) {
  TempDir dir;
  dir.Write("A/one/a.dat", "1");
  dir.Write("A/one/b.dat", "2");
  dir.Write("A/two/c.dat", "3");
  dir.Write("A/empty/sub/x.dat", "");
  dir.Write("A/file.dat", "");
  fs::create_directory(dir.File("B"));
  fs::create_directory(dir.File("C"));
  ChangeDir here(dir.path());
  ASSERT_EQ(CFCombineAllSubDirs("A", "B"), 1);
  EXPECT_EQ(Names("B"), (std::vector<std::string>{"one.cf", "two.cf"}));
  EXPECT_EQ(CFVerifyAllSubDirs("A", "B"), 1);
  EXPECT_EQ(Names("B"), (std::vector<std::string>{"one.cf", "two.cf"}));

  dir.Write("A/two/c.dat", "changed");
  EXPECT_EQ(CFVerifyAllSubDirs("A", "B"), 2);
  EXPECT_EQ(ReadFile("B/_TMP_two/c.dat"), "3");  // left for inspection
  dir.Write("A/two/c.dat", "3");
  dir.Write("B/_TMP_two/stale.dat", "");
  EXPECT_EQ(CFVerifyAllSubDirs("A", "B"), 1);
  EXPECT_FALSE(fs::exists("B/_TMP_two"));

  dir.Write("B/notes.txt", "");
  dir.Write("B/upper.CF", "");  // the extension is matched exactly
  ASSERT_EQ(CFUncombineAllSubDirs("B", "C"), 1);
  EXPECT_EQ(Names("C"), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(CompareDirs("A\\one", "C\\one"), 1);
  EXPECT_EQ(CompareDirs("A\\two", "C\\two"), 1);

  PrintCapture cap;
  dir.Write("B/.cf", kHeader);
  EXPECT_EQ(CFUncombineAllSubDirs("B", "C"), 0);
  EXPECT_TRUE(
      cap.HasLine("ERROR (CFUncombineAllSubDirs): Failed to get uncombine dir name from .cf"));
  EXPECT_EQ(CFCombineAllSubDirs("A", "missing"), 0);
  EXPECT_TRUE(
      cap.HasLine("ERROR (CFCombineAllSubDirs): Failed to combine A\\one to missing\\one.cf"));
  EXPECT_EQ(CFVerifyAllSubDirs("gone", "B"), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (CFVerifyAllSubDirs): Directory does not exist: gone"));
}

}  // namespace
