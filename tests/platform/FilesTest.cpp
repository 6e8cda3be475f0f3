#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TimeLimit.h"
#include "platform/Platform.h"

namespace {

using testsupport::ChangeDir;
using testsupport::TempDir;

TEST(NativePathTest, BackslashesAndCaseInsensitiveComponents) {
  TempDir dir;
  dir.Write("Data1/Main.CFG", "x");
  dir.Write("save/Default1/save.dat", "y");
  ChangeDir here(dir.path());
  struct Case {
    const char* engine;
    const char* native;
  } cases[] = {
      {"DATA1\\main.cfg", "Data1/Main.CFG"},
      {"data1\\MAIN.cfg", "Data1/Main.CFG"},
      {"save\\Default1\\save.dat", "save/Default1/save.dat"},
      {"SAVE\\default1\\New.dat", "save/Default1/New.dat"},  // a new file keeps its name
      {"SAVE\\Gone\\x.dat", "save/Gone/x.dat"},
      {"DATA1\\", "Data1"},
      {".\\data1\\main.cfg", "./Data1/Main.CFG"},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::NativePath(c.engine), c.native) << c.engine;
  EXPECT_EQ(plat::NativePath(dir.path() + "/DATA1/MAIN.CFG"), dir.path() + "/Data1/Main.CFG");
}

TEST(FilesTest, FolderOperations) {
  TempDir dir;
  ChangeDir here(dir.path());
  EXPECT_TRUE(plat::MakeFolder("save"));
  EXPECT_TRUE(plat::IsFolder("SAVE"));
  FILE* f = plat::OpenFile("save\\b.dat", "w");
  ASSERT_NE(f, nullptr);
  std::fputs("hello", f);
  std::fclose(f);
  EXPECT_TRUE(plat::CopyFile("save\\b.dat", "save\\A.dat"));
  EXPECT_TRUE(plat::CopyFile("save\\b.dat", "save\\A.dat"));  // replaces
  EXPECT_EQ(testsupport::ReadFile("save/A.dat"), "hello");
  EXPECT_TRUE(plat::RenameFile("save\\A.dat", "save\\c.dat"));
  std::vector<std::string> names;
  ASSERT_TRUE(plat::ListFolder("save", &names));
  EXPECT_EQ(names, (std::vector<std::string>{"b.dat", "c.dat"}));
  EXPECT_FALSE(plat::RemoveFolder("save"));  // not empty
  EXPECT_TRUE(plat::RemoveFile("save\\b.dat"));
  EXPECT_TRUE(plat::RemoveFile("save\\C.DAT"));
  EXPECT_TRUE(plat::RemoveFolder("save"));
  EXPECT_FALSE(plat::FileExists("save"));
  EXPECT_FALSE(plat::CopyFile("missing", "x"));
}

TEST(FilesTest, CopiesHoldEveryByteWhateverTheSize) {
  TempDir dir;
  ChangeDir here(dir.path());
  for (size_t size : {size_t(0), size_t(1), size_t(100000)}) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = char(i * 7 + 3);
    dir.Write("from.dat", bytes);
    dir.Write("to.dat", "old text");
    EXPECT_TRUE(plat::CopyFile("from.dat", "to.dat")) << size;
    EXPECT_EQ(testsupport::ReadFile("to.dat"), bytes) << size;
  }
}

TEST(FilesTest, AFailureMadeForATestHitsOneCopyAndLeavesTheTarget) {
  TempDir dir;
  ChangeDir here(dir.path());
  dir.Write("from.dat", "new");
  dir.Write("to.dat", "old");
  plat::FailCopyAfter(1);
  std::vector<bool> copied;
  for (int i = 0; i < 4; ++i) copied.push_back(plat::CopyFile("from.dat", i == 1 ? "to.dat" : "x"));
  EXPECT_EQ(copied, (std::vector<bool>{true, false, true, true}));
  EXPECT_EQ(testsupport::ReadFile("to.dat"), "old");
}

// The exchange where this file system can make it: the two names trade their folders whole.
// Renames made to fail for a test fail in the pattern given, exchanges among them, and leave
// both names as they were.
TEST(FilesTest, FoldersTradeNamesAndRenamesFailAsAskedFor) {
  TempDir dir;
  ChangeDir here(dir.path());
  dir.Write("A/a.dat", "a");
  dir.Write("B/b.dat", "b");
  if (plat::ExchangeFolders("A", "B")) {
    EXPECT_EQ(testsupport::ReadFile("A/b.dat"), "b");
    EXPECT_EQ(testsupport::ReadFile("B/a.dat"), "a");
    EXPECT_TRUE(plat::ExchangeFolders("a", "b"));  // the engine's names, matched as always
  }
  EXPECT_FALSE(plat::ExchangeFolders("A", "Missing"));
  EXPECT_EQ(testsupport::ReadFile("A/a.dat"), "a");
  plat::FailRenames(0b101);
  std::vector<bool> renamed = {plat::ExchangeFolders("A", "B"), plat::RenameFile("A", "C"),
                               plat::RenameFile("B", "D"), plat::RenameFile("C", "E")};
  EXPECT_EQ(renamed, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(testsupport::ReadFile("E/a.dat"), "a");
  EXPECT_EQ(testsupport::ReadFile("B/b.dat"), "b");
}

TEST(FilesTest, ListingIsSortedCaseInsensitively) {
  TempDir dir;
  for (const char* n : {"b", "A", "c", "B2", "a1"}) dir.Write(n, "");
  std::vector<std::string> names;
  ASSERT_TRUE(plat::ListFolder(dir.path(), &names));
  EXPECT_EQ(names, (std::vector<std::string>{"A", "a1", "b", "B2", "c"}));
}

}  // namespace

namespace {

TEST(FilesTest, EntryKindsDoNotFollowLinks) {
  TempDir dir;
  dir.Write("Sub/file.dat", "x");
  ChangeDir here(dir.path());
  ASSERT_EQ(symlink("Sub", "toSub"), 0);
  ASSERT_EQ(symlink("gone", "dangling"), 0);
  EXPECT_EQ(plat::GetEntryKind("sub\\FILE.dat"), plat::EntryKind::kFile);
  EXPECT_EQ(plat::GetEntryKind("SUB"), plat::EntryKind::kFolder);
  EXPECT_EQ(plat::GetEntryKind("toSub"), plat::EntryKind::kLink);
  EXPECT_EQ(plat::GetEntryKind("DANGLING"), plat::EntryKind::kLink);
  EXPECT_EQ(plat::GetEntryKind("missing"), plat::EntryKind::kMissing);
  EXPECT_TRUE(plat::IsFolder("toSub"));  // the other services follow links
}

// A file opened to write is found in any case, as one opened to read; one made new ("x") is
// made as written, its folder not searched, and only where its name is free.
TEST(FilesTest, FilesOpenedToWriteAreFoundInAnyCase) {
  const struct {
    const char* mode;
    const char* path;
    bool opens;
    std::vector<std::string> names;  // in save afterwards
    const char* upper;               // then in SAVE.DAT
  } cases[] = {
      {"w", "SAVE\\save.dat", true, {"SAVE.DAT"}, "new"},
      {"wb", "save\\save.dat", true, {"SAVE.DAT"}, "new"},
      {"a", "save\\Save.Dat", true, {"SAVE.DAT"}, "oldnew"},
      {"w", "save\\pc.dat", true, {"pc.dat", "SAVE.DAT"}, "old"},
      {"wbx", "save\\save.dat", true, {"SAVE.DAT", "save.dat"}, "old"},
      {"wbx", "save\\SAVE.DAT", false, {"SAVE.DAT"}, "old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.path);
    TempDir dir;
    dir.Write("save/SAVE.DAT", "old");
    ChangeDir here(dir.path());
    FILE* f = plat::OpenFile(c.path, c.mode);
    EXPECT_EQ(f != nullptr, c.opens);
    if (f) {
      std::fputs("new", f);
      std::fclose(f);
    }
    std::vector<std::string> names;
    ASSERT_TRUE(plat::ListFolder("save", &names));
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(testsupport::ReadFile("save/SAVE.DAT"), c.upper);
  }
}

TEST(FilesTest, FoldersDoNotOpenAsFiles) {
  TempDir dir;
  dir.Write("Sub/file.dat", "x");
  ChangeDir here(dir.path());
  EXPECT_EQ(plat::OpenFile("Sub", "rb"), nullptr);
  FILE* f = plat::OpenFile("sub\\file.dat", "rb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
}

// A file opened for reading that never ends, never starts or is far too large is refused at
// once; a link to a regular file is read as that file.
TEST(FilesTest, OnlyRegularFilesOfBoundedSizeOpenForReading) {
  TempDir dir;
  dir.Write("file.dat", "x");
  ChangeDir here(dir.path());
  const auto sized = [](const char* name, uint64_t size) {
    FILE* f = std::fopen(name, "w");
    return f && ftruncate(fileno(f), off_t(size)) == 0 && std::fclose(f) == 0;
  };
  ASSERT_EQ(mkfifo("fifo.dat", 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", "zero.dat"), 0);
  ASSERT_EQ(symlink("file.dat", "link.dat"), 0);
  // Regular and empty by what the system says of them; the first reads on without end.
  ASSERT_EQ(symlink("/proc/self/pagemap", "endless.dat"), 0);
  ASSERT_EQ(symlink("/proc/self/status", "status.dat"), 0);
  ASSERT_TRUE(sized("empty.dat", 0));
  ASSERT_TRUE(sized("text.dat", plat::kMaxTextFileBytes));
  ASSERT_TRUE(sized("long.dat", plat::kMaxTextFileBytes + 1));
  ASSERT_TRUE(sized("huge.dat", plat::kMaxBinaryFileBytes + 1));
  const struct {
    const char* path;
    const char* mode;
    bool opens;
    const char* begins;  // what it reads first
  } cases[] = {
      {"FIFO.dat", "r", false, ""},     {"fifo.dat", "rb", false, ""},
      {"zero.dat", "rb", false, ""},    {"link.dat", "r", true, "x"},
      {"text.dat", "r", true, ""},      {"long.dat", "r", false, ""},
      {"long.dat", "rb", true, ""},     {"huge.dat", "rb", false, ""},
      {"endless.dat", "r", false, ""},  {"endless.dat", "rb", false, ""},
      {"status.dat", "r", true, "Name:"}, {"empty.dat", "r", true, ""},
  };
  testsupport::RunWithinSeconds(60, [&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.path) + " " + c.mode);
      FILE* f = plat::OpenFile(c.path, c.mode);
      EXPECT_EQ(f != nullptr, c.opens);
      if (!f) continue;
      char begin[8] = {};
      EXPECT_EQ(std::string(begin, std::fread(begin, 1, std::strlen(c.begins), f)), c.begins);
      std::fclose(f);
    }
  });
}

// What the names are spelled like does not matter, only where they lead.
TEST(FilesTest, SameFileByIdentity) {
  TempDir dir;
  dir.Write("DATA1/a.dat", "x");
  dir.Write("other/a.dat", "x");
  ChangeDir here(dir.path());
  struct Case {
    const char* first;
    const char* second;
    bool same;
  } cases[] = {
      {"DATA1", "data1\\", true},
      {"DATA1", ".\\DATA1\\.", true},
      {"DATA1\\a.dat", "data1\\A.DAT", true},
      {"DATA1\\a.dat", "other\\a.dat", false},  // equal bytes, another file
      {"DATA1", "other", false},
      {"DATA1", "missing", false},
      {"missing", "missing", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::IsSameFile(c.first, c.second), c.same) << c.first << " " << c.second;
}

}  // namespace
