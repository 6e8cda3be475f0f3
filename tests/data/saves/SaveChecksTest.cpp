// The check line closing a save file: the CRC-32 it carries, and which damage it tells; the list
// of a save's files in its save.dat; and entries that are no regular file refused unread.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/saves/Crc32.h"
#include "data/saves/SaveChecks.h"
#include "framework/BArray.h"

namespace {

TEST(SaveChecksTest, TheChecksumIsTheStandardCrc32) {
  EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(Crc32("", 0), 0u);
  // Continued over two pieces as over the whole.
  EXPECT_EQ(Crc32("6789", 4, Crc32("12345", 5)), 0xCBF43926u);
  EXPECT_EQ(MakeCheckLine("123456789"), "FILECHECK: 9 cbf43926\n");
}

TEST(SaveChecksTest, TheLastLineTellsWhetherTheFileIsAsWritten) {
  const std::string body = "QUENDALIRAFILE DATA V1\n\nLVLXP: 2 150\n";
  const std::string whole = body + MakeCheckLine(body);
  const auto changed = [&](const std::string& from, const std::string& to) {
    std::string text = whole;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    const char* what;
    std::string text;
    FileCheck check;
    size_t body;
  } cases[] = {
      {"as written", whole, FileCheck::kHolds, body.size()},
      {"no check line", body, FileCheck::kNone, body.size()},
      {"a changed digit", changed("150", "151"), FileCheck::kBroken, body.size()},
      {"a line replaced", changed("LVLXP: 2 150", "x#@!garbled"), FileCheck::kBroken,
       body.size() - 1},
      {"the line break before it", changed("150\n", "150 "), FileCheck::kBroken, body.size()},
      {"its own length", changed("FILECHECK: 37", "FILECHECK: 38"), FileCheck::kBroken,
       body.size()},
      {"its last line break", whole.substr(0, whole.size() - 1), FileCheck::kBroken, body.size()},
      {"its keyword", changed("FILECHECK:", "FILECHECX:"), FileCheck::kNone, whole.size()},
      {"the keyword on an earlier line", whole + "NAME: x\n", FileCheck::kNone, whole.size() + 8},
      {"an empty file", "", FileCheck::kNone, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    size_t at = 0;
    EXPECT_EQ(ExamineFileCheck(c.text, &at), c.check);
    EXPECT_EQ(at, c.body);
  }
}

class SaveFolderChecksTest : public ::testing::Test {
 protected:
  // A save of a character, a grid and save.dat, not yet stamped.
  SaveFolderChecksTest() {
    dir.Write("save/Default1/save.dat", kGame);
    dir.Write("save/Default1/pc.dat", kCharacter);
    dir.Write("save/Default1/3.map", "grid");
  }
  static constexpr const char* kGame = "QUENDALIRAFILE DATA V1\n\nBORDERDIR: 0\n";
  static constexpr const char* kCharacter = "QUENDALIRAFILE DATA V1\n\nLVLXP: 2 150\n";

  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
  testsupport::PrintCapture cap;
};

TEST_F(SaveFolderChecksTest, SaveDatListsEveryOtherFileWithItsCheck) {
  ASSERT_EQ(StampSaveChecks("save\\Default1", false, "SaveGame"), 1) << cap.Text();
  const std::string character = std::string(kCharacter) + MakeCheckLine(kCharacter);
  EXPECT_EQ(testsupport::ReadFile("save/Default1/pc.dat"), character);
  EXPECT_EQ(testsupport::ReadFile("save/Default1/3.chk"), MakeCheckLine("grid"));
  const std::string listed = std::string(kGame) + "SAVEFILE: 3.map 4 " +
                             MakeCheckLine("grid").substr(13, 8) + "\nSAVEFILE: pc.dat " +
                             MakeCheckLine(kCharacter).substr(11);
  EXPECT_EQ(testsupport::ReadFile("save/Default1/save.dat"), listed + MakeCheckLine(listed));
  EXPECT_EQ(VerifySaveChecks("save\\Default1", "LoadCurrentGame"), 1) << cap.Text();
  // Stamped again, the list is written anew, not added to.
  ASSERT_EQ(StampSaveChecks("save\\Default1", true, "ConvertSave"), 1);
  EXPECT_EQ(testsupport::ReadFile("save/Default1/save.dat"), listed + MakeCheckLine(listed));
  // A pc.dat whose own check holds, but not the one the save wrote: from another save.
  const std::string other = std::string(kCharacter) + "HP: 5 5\n";
  dir.Write("save/Default1/pc.dat", other + MakeCheckLine(other));
  EXPECT_EQ(VerifySaveChecks("save\\Default1", "LoadCurrentGame"), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (LoadCurrentGame): Save file save\\Default1\\pc.dat is damaged"));
  // The list's line tells what to stamp again after an edit by hand.
  EXPECT_TRUE(
      cap.HasLine("ERROR (LoadCurrentGame): Save file save\\Default1\\pc.dat carries the "
                  "check " +
                  MakeCheckLine(other).substr(11, 11) + "; save.dat's list names " +
                  MakeCheckLine(kCharacter).substr(11, 11)))
      << cap.Text();
}

TEST_F(SaveFolderChecksTest, AFolderWithoutSaveDatGetsNoChecks) {
  std::filesystem::remove("save/Default1/save.dat");
  ASSERT_EQ(StampSaveChecks("save\\Default1", false, "SaveGame"), 1);
  EXPECT_EQ(testsupport::ReadFile("save/Default1/pc.dat"), kCharacter);
  EXPECT_FALSE(std::filesystem::exists("save/Default1/3.chk"));
  EXPECT_EQ(VerifySaveChecks("save\\Default1", "LoadCurrentGame"), 1);
}

// Whether the save carries checks or not, a file that would hold the reader for ever, or fill
// the memory, is refused by its name before anything of the save is read.
TEST_F(SaveFolderChecksTest, AnEntryThatIsNoRegularFileIsRefusedUnread) {
  namespace fs = std::filesystem;
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto tooLarge = [&](const std::string& name) {
    fs::resize_file(dir.File("save/Default1/" + name), MaxSaveFileBytes(name) + 1);
  };
  const struct {
    const char* what;
    const char* file;
    std::function<void(const std::string& path)> make;
    const char* said;
  } cases[] = {
      {"a FIFO", "pc.dat",
       [&](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       "is not a regular file"},
      {"a link to a device", "pc.dat",
       [&](const std::string& path) { fs::create_symlink("/dev/zero", path); },
       "is not a regular file"},
      {"a link to a FIFO", "pc.dat",
       [&](const std::string& path) { fs::create_symlink(fifo, path); }, "is not a regular file"},
      {"a folder", "pc.dat", [&](const std::string& path) { fs::create_directory(path); },
       "is not a regular file"},
      {"a link to a folder", "pc.dat",
       [&](const std::string& path) { fs::create_directory_symlink(dir.File("save"), path); },
       "is not a regular file"},
      {"a text file one byte too large", "pc.dat", [&](const std::string&) { tooLarge("pc.dat"); },
       "is too large"},
      {"a grid one byte too large", "3.map", [&](const std::string&) { tooLarge("3.map"); },
       "is too large"},
  };
  for (bool checked : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (checked ? " checked" : ""));
      dir.Write("save/Default1/pc.dat", kCharacter);
      dir.Write("save/Default1/3.map", "grid");
      if (checked) {
        ASSERT_EQ(StampSaveChecks("save\\Default1", true, "SaveGame"), 1);
      }
      const std::string path = dir.File(std::string("save/Default1/") + c.file);
      if (std::string(c.said) != "is too large") fs::remove(path);
      c.make(path);
      testsupport::PrintCapture lines;
      EXPECT_EQ(VerifySaveChecks("save\\Default1", "LoadCurrentGame"), 0);
      EXPECT_EQ(lines.Text(), std::string("ERROR (LoadCurrentGame): Save file save\\Default1\\") +
                                  c.file + " " + c.said);
      fs::remove(path);
    }
  }
}

// The largest grid a map can have, two-byte cells filling the largest grid buffer in one column
// of rows under the longest size line, as the grid file holds it: it passes unread, and one
// byte more is refused.
TEST_F(SaveFolderChecksTest, TheLargestGridTheEngineWritesPassesAndAByteMoreIsRefused) {
  const uint64_t rows = kMaxGridBytes / 2;
  ASSERT_NE(GridByteSize(1, int64_t(rows), 2), 0u);
  const std::string header = "QUENDALIRAFILE B1 V1\n" + std::to_string(rows) + " 1 2\n<Data>\n";
  const std::string grid = dir.File("save/Default1/3.map");
  dir.Write("save/Default1/3.map", header);
  std::filesystem::resize_file(grid, header.size() + rows * 2);  // sparse
  EXPECT_EQ(VerifySaveChecks("save\\Default1", "LoadCurrentGame"), 1);
  std::filesystem::resize_file(grid, header.size() + rows * 2 + 1);
  EXPECT_EQ(VerifySaveChecks("save\\Default1", "LoadCurrentGame"), 0);
  EXPECT_EQ(cap.Text(), "ERROR (LoadCurrentGame): Save file save\\Default1\\3.map is too large");
  EXPECT_EQ(MaxSaveFileBytes("pc.dat"), uint64_t(64) << 20);
  // A name that is none of a save's files, as a combined file may hold: no grid.
  EXPECT_EQ(MaxSaveFileBytes("notes.txt"), MaxSaveFileBytes("pc.dat"));
}

// A grid is read for its check only once it is as long as the check says: one of 2 GiB that is
// not the grid saved is refused without being opened.
TEST_F(SaveFolderChecksTest, AGridOfAnotherLengthIsRefusedUnread) {
  ASSERT_EQ(StampSaveChecks("save\\Default1", false, "SaveGame"), 1);
  const std::string grid = dir.File("save/Default1/3.map");
  std::filesystem::resize_file(grid, uint64_t(2) << 30);  // sparse
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, grid.c_str(), IN_OPEN | IN_ACCESS), 0);
  EXPECT_EQ(VerifySaveChecks("save\\Default1", "LoadCurrentGame"), 0);
  EXPECT_EQ(cap.Text(), "ERROR (LoadCurrentGame): Save file save\\Default1\\3.map is damaged");
  char events[4096];
  EXPECT_EQ(read(watch, events, sizeof events), -1) << "the grid was opened";
  close(watch);
}

// A save without checks made by hand may hold a link to a file of its own folder in place of a
// save file: it is read as that file. One that leads out of the folder is not followed, and a
// checked save, which the engine wrote without links, holds none.
TEST_F(SaveFolderChecksTest, ALinkIsTakenForItsFileInAnUncheckedSaveOnly) {
  namespace fs = std::filesystem;
  dir.Write("save/Default1/pc.bak", kCharacter);
  dir.Write("outside.dat", kCharacter);
  const struct {
    const char* what;
    const char* target;
    bool checked;
    const char* said;  // null: accepted
  } cases[] = {
      {"a file of the folder", "pc.bak", false, nullptr},
      {"a file of the folder, checked", "pc.bak", true, "is not a regular file"},
      {"a file outside", "../../outside.dat", false, "leads out of the save folder"},
      {"nothing", "gone.dat", false, "is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("save/Default1/pc.dat", kCharacter);
    if (c.checked) {
      ASSERT_EQ(StampSaveChecks("save\\Default1", true, "SaveGame"), 1);
    }
    fs::remove("save/Default1/pc.dat");
    fs::create_symlink(c.target, "save/Default1/pc.dat");
    testsupport::PrintCapture lines;
    EXPECT_EQ(VerifySaveChecks("save\\Default1", "LoadCurrentGame"), c.said ? 0 : 1);
    EXPECT_EQ(lines.Text(), c.said ? std::string("ERROR (LoadCurrentGame): Save file "
                                                 "save\\Default1\\pc.dat ") +
                                         c.said
                                   : "");
    fs::remove("save/Default1/pc.dat");
    fs::remove("save/Default1/3.chk");
    dir.Write("save/Default1/save.dat", kGame);
  }
}

// A save folder is read only where it stands: a link to one elsewhere, or anything else of its
// name, is refused, checked or not; a name with nothing at all holds no save to refuse.
TEST_F(SaveFolderChecksTest, ASaveFolderThatIsNoRealFolderIsRefused) {
  namespace fs = std::filesystem;
  ASSERT_EQ(StampSaveChecks("save\\Default1", false, "SaveGame"), 1);
  fs::rename("save/Default1", "elsewhere");
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a link to a save",
       [&] { fs::create_directory_symlink(dir.File("elsewhere"), "save/Default1"); }},
      {"a link to nothing",
       [&] { fs::create_directory_symlink(dir.File("gone"), "save/Default1"); }},
      {"a file", [&] { dir.Write("save/Default1", kGame); }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo("save/Default1", 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    testsupport::PrintCapture lines;
    EXPECT_EQ(VerifySaveChecks("save\\Default1", "LoadCurrentGame"), 0);
    EXPECT_EQ(lines.Text(),
              "ERROR (LoadCurrentGame): Save folder save\\Default1 is not a real folder");
    fs::remove("save/Default1");
  }
  EXPECT_EQ(VerifySaveChecks("save\\Default1", "LoadCurrentGame"), 1);
}

}  // namespace
