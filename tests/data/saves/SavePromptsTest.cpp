// The save-name prompts against a save folder of a temporary working folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "TimeLimit.h"
#include "data/saves/SaveChecks.h"
#include "data/saves/SavePrompts.h"
#include "framework/CombinedFile.h"

namespace {

namespace fs = std::filesystem;

using Tree = std::map<std::string, std::string>;

class SavePromptsTest : public consoletest::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    cap = std::make_unique<testsupport::PrintCapture>();
    // The current save, and a named save that holds other files.
    dir_.Write("save/Default1/save.dat", "current");
    dir_.Write("save/Default1/map1.dat", "current map");
    dir_.Write("named/save.dat", "named");
    dir_.Write("named/pc.dat", "named pc");
  }
  void TearDown() override {
    cap.reset();
    InputTest::TearDown();
  }

  // The named save packed as save\<name>.
  void Combine(const std::string& name) {
    ASSERT_EQ(CFCombineDirFiles("named", ("save\\" + name).c_str()), 1);
  }
  // Types the name over the default offered.
  int Load(const std::string& name) {
    Keys("key ESC\ntext " + name + "\nkey ENTER");
    return PromptSetupLoad(&path, &slot, 1);
  }
  Tree Save() const { return testsupport::ReadTree(dir_.File("save")); }
  Tree Current() const { return testsupport::ReadTree(dir_.File("save/Default1")); }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_{dir_.path()};
  std::unique_ptr<testsupport::PrintCapture> cap;
  std::string path;
  HeapStringPtr slot;
};

const Tree kCurrent = {{"map1.dat", "current map"}, {"save.dat", "current"}};
const Tree kNamed = {{"pc.dat", "named pc"}, {"save.dat", "named"}};

TEST_F(SavePromptsTest, AFolderIsLoadedWhereItIs) {
  dir_.Write("save/Mine/pc.dat", "named pc");
  slot.reset(AllocString("old"));
  EXPECT_EQ(Load("Mine"), 1);
  EXPECT_EQ(path, "save\\Mine");
  EXPECT_STREQ(slot.get(), "Mine");
  EXPECT_EQ(Current(), kCurrent);
  // Only exactly "cf" names a combined file.
  dir_.Write("save/Mine.CF/pc.dat", "named pc");
  EXPECT_EQ(Load("Mine.CF"), 1);
  EXPECT_EQ(path, "save\\Mine.CF");
  EXPECT_EQ(Current(), kCurrent);
}

// The current save is replaced only once the loaded one has been read: the file is unpacked
// beside it and loaded as a folder.
TEST_F(SavePromptsTest, ACombinedFileIsUnpackedBesideTheCurrentSave) {
  Combine("Mine.cf");
  EXPECT_EQ(Load("Mine"), 1);
  EXPECT_EQ(path, "save\\Default1.unpacked");
  EXPECT_EQ(testsupport::ReadTree(dir_.File("save/Default1.unpacked")), kNamed);
  EXPECT_EQ(Current(), kCurrent);
  EXPECT_EQ(cap->Text(), "Please enter save name: Mine");

  // The name may also be typed with its extension; what an earlier load unpacked goes first.
  dir_.Write("save/Default1.unpacked/stale.dat", "of an earlier load");
  EXPECT_EQ(Load("Mine.cf"), 1);
  EXPECT_EQ(testsupport::ReadTree(dir_.File("save/Default1.unpacked")), kNamed);
  EXPECT_EQ(Current(), kCurrent);
}

// A name held by a folder save and by a combined file (copied in, or left by a release that
// saved the other kind) loads the one written last, and says so; typed with ".cf", it is the
// file.
TEST_F(SavePromptsTest, ANameOfBothKindsLoadsTheOneSavedLast) {
  dir_.Write("save/Mine/pc.dat", "named pc");
  dir_.Write("save/Mine/save.dat", "named");
  Combine("Mine.cf");
  const auto now = fs::file_time_type::clock::now();
  const std::string both = "Save Mine exists as a folder and as Mine.cf: loading the one saved last, ";
  const struct {
    const char* what;
    int folderAge, fileAge;  // seconds ago
    const char* typed;
    const char* loaded;
    std::string said;  // empty: no line
  } cases[] = {
      {"the file later", 60, 0, "Mine", "save\\Default1.unpacked", both + "save\\Mine.cf"},
      {"the folder later", 0, 60, "Mine", "save\\Mine", both + "save\\Mine"},
      {"at the same time", 30, 30, "Mine", "save\\Mine", both + "save\\Mine"},
      {"the file by its name", 0, 60, "Mine.cf", "save\\Default1.unpacked", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::last_write_time("save/Mine", now - std::chrono::seconds(c.folderAge));
    fs::last_write_time("save/Mine.cf", now - std::chrono::seconds(c.fileAge));
    testsupport::PrintCapture lines;
    EXPECT_EQ(Load(c.typed), 1) << lines.Text();
    EXPECT_EQ(path, c.loaded);
    if (!c.said.empty()) {
      EXPECT_TRUE(lines.HasLine(c.said)) << lines.Text();
    }
    EXPECT_EQ(lines.Text().find("exists as a folder") != std::string::npos, !c.said.empty());
    EXPECT_EQ(Current(), kCurrent);
  }
}

TEST_F(SavePromptsTest, AFailedExtractionKeepsTheCurrentSave) {
  Combine("Mine.cf");
  fs::resize_file("save/Mine.cf", fs::file_size("save/Mine.cf") - 3);
  const Tree before = Save();
  EXPECT_EQ(Load("Mine"), 0);
  EXPECT_EQ(Save(), before);
  EXPECT_TRUE(
      cap->HasLine("ERROR (PromptSetupLoad): Failed to uncombine save\\Mine.cf to "
                   "save\\Default1.unpacked"));
}

// No save is packed without a file, nor with a file larger than a save file can be: one cut to
// its header, or one whose entry claims gigabytes, is refused before anything of it is written.
TEST_F(SavePromptsTest, ACombinedFileOfNoSaveIsRefused) {
  const std::string header = std::string("QUENDALIRAFILE CF1") + '\0';
  const auto entry = [](const char* name, uint32_t length) {
    std::string bytes = std::string(name) + '\0';
    for (int shift = 0; shift < 32; shift += 8) bytes += char((length >> shift) & 0xFF);
    return bytes;
  };
  const struct {
    const char* what;
    std::string bytes;
    std::string said;
  } cases[] = {
      {"its header alone", header,
       "ERROR (PromptSetupLoad): Combined file save\\Mine.cf ends after its header"},
      {"a character file of the largest size and a byte",
       header + entry("pc.dat", uint32_t(MaxSaveFileBytes("pc.dat") + 1)) + "QUENDALIRAFILE",
       "ERROR (CFUncombineDirFiles): File too large: save\\Default1.unpacked\\pc.dat (from "
       "save\\Mine.cf)"},
      {"a grid after a whole file",
       header + entry("save.dat", 2) + "x\n" +
           entry("1.map", uint32_t(MaxSaveFileBytes("1.map") + 1)),
       "ERROR (CFUncombineDirFiles): File too large: save\\Default1.unpacked\\1.map (from "
       "save\\Mine.cf)"},
      // No save writes it: it is held to the largest text file, not to the largest grid.
      {"a file no save has after a whole file",
       header + entry("save.dat", 2) + "x\n" +
           entry("notes.txt", uint32_t(MaxSaveFileBytes("pc.dat") + 1)),
       "ERROR (CFUncombineDirFiles): File too large: save\\Default1.unpacked\\notes.txt (from "
       "save\\Mine.cf)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.Write("save/Mine.cf", c.bytes);
    testsupport::PrintCapture lines;
    EXPECT_EQ(Load("Mine"), 0);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{
                                 "Please enter save name: Mine", c.said,
                                 "ERROR (PromptSetupLoad): Failed to uncombine save\\Mine.cf to "
                                 "save\\Default1.unpacked"}));
    EXPECT_EQ(Current(), kCurrent);
    EXPECT_FALSE(fs::exists("save/Default1.unpacked"));
  }
}

// A grid is held to the one its map has in the scenario, as a save writes it: one that claims
// more is refused before anything is written, also when its bytes are gigabytes of a sparse
// file; one of the map's own size loads.
TEST_F(SavePromptsTest, ACombinedGridIsHeldToItsMapsGrid) {
  const std::string header = std::string("QUENDALIRAFILE CF1") + '\0';
  const auto entry = [](const char* name, uint32_t length) {
    std::string bytes = std::string(name) + '\0';
    for (int shift = 0; shift < 32; shift += 8) bytes += char((length >> shift) & 0xFF);
    return bytes;
  };
  // Map 1 of three by two cells, in the grid its MAPSET.dat section names.
  const std::string grid = "QUENDALIRAFILE B1 V1\n2 3 2\n<Data>\n" + std::string(12, '\1');
  dir_.Write("DATA1/MAPSET.dat", "M: 1 village\n");
  dir_.Write("DATA1/village.map", grid);
  const std::string save = header + entry("save.dat", 2) + "x\n" + entry("pc.dat", 2) + "p\n";
  const uint32_t claims[] = {uint32_t(grid.size() + 1), 0x7FFFFFF0u};
  for (const uint32_t claim : claims) {
    SCOPED_TRACE(claim);
    dir_.Write("save/Mine.cf", save + entry("1.map", claim));
    fs::resize_file("save/Mine.cf", save.size() + 10 + claim);
    testsupport::PrintCapture lines;
    EXPECT_EQ(Load("Mine"), 0);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{
                                 "Please enter save name: Mine",
                                 "ERROR (CFUncombineDirFiles): File too large: "
                                 "save\\Default1.unpacked\\1.map (from save\\Mine.cf)",
                                 "ERROR (PromptSetupLoad): Failed to uncombine save\\Mine.cf to "
                                 "save\\Default1.unpacked"}));
    // Read as the save folder stands, not through the gigabytes of the combined file.
    EXPECT_EQ(Current(), kCurrent);
    EXPECT_FALSE(fs::exists("save/Default1.unpacked"));
  }
  dir_.Write("save/Mine.cf", save + entry("1.map", uint32_t(grid.size())) + grid);
  EXPECT_EQ(Load("Mine"), 1);
  EXPECT_EQ(testsupport::ReadFile("save/Default1.unpacked/1.map"), grid);
}

// Names are held to what a save holds before any file is written: a combined file of none of a
// save's files is refused at once, not once its files are out (this one's could not be).
TEST_F(SavePromptsTest, ACombinedFileOfNoSaveFileIsRefusedBeforeItsFilesAreWritten) {
  const std::string name(300, 'n');
  dir_.Write("save/Mine.cf", std::string("QUENDALIRAFILE CF1") + '\0' + name + '\0' +
                                 std::string("\1\0\0\0", 4) + "x");
  testsupport::PrintCapture lines;
  EXPECT_EQ(Load("Mine"), 0);
  EXPECT_EQ(lines.Lines(),
            (std::vector<std::string>{"Please enter save name: Mine",
                                      "ERROR (PromptSetupLoad): Save save\\Mine.cf holds no save file"}));
  EXPECT_EQ(Current(), kCurrent);
  EXPECT_FALSE(fs::exists("save/Default1.unpacked"));
}

// A save's pc.dat, then files of names no save has, all empty.
std::string CombinedOfEmptyFiles(size_t count) {
  std::string bytes = std::string("QUENDALIRAFILE CF1") + '\0';
  for (size_t i = 0; i < count; ++i)
    bytes += (i ? "f" + std::to_string(i) : std::string("pc.dat")) + std::string(5, '\0');
  return bytes;
}

// A save holds a few files for each map of its scenario and each member of a party: a combined
// file of more is refused by its name before they are all written out, however many it holds.
TEST_F(SavePromptsTest, ACombinedFileOfMoreFilesThanASaveHoldsIsRefused) {
  // Three maps: two sections (one given twice) and a bare grid of a third.
  dir_.Write("DATA1/MAPSET.dat", "M: 1\nM: 2\nB: N ; FILL 1 ; BLOCKED\nM: 1\n");
  dir_.Write("DATA1/1.map", "");
  dir_.Write("DATA1/7.map", "");
  dir_.Write("DATA3/MAPSET.dat", "M: 5\n");
  const uint64_t most = MaxSaveEntries(1), none = MaxSaveEntries(2);
  EXPECT_EQ(most - none, 3 * (MaxSaveEntries(3) - none));
  dir_.Write("save/Mine.cf", CombinedOfEmptyFiles(most));
  EXPECT_EQ(Load("Mine"), 1);
  EXPECT_EQ(testsupport::ReadTree(dir_.File("save/Default1.unpacked")).size(), most);
  for (const size_t count : {size_t(most) + 1, size_t(20000)}) {
    SCOPED_TRACE(count);
    dir_.Write("save/Mine.cf", CombinedOfEmptyFiles(count));
    testsupport::RunWithinSeconds(60, [&] {
      testsupport::PrintCapture lines;
      EXPECT_EQ(Load("Mine"), 0);
      EXPECT_EQ(lines.Lines(),
                (std::vector<std::string>{
                    "Please enter save name: Mine",
                    "ERROR (CFUncombineDirFiles): Combined file save\\Mine.cf holds more than " +
                        std::to_string(most) + " files",
                    "ERROR (PromptSetupLoad): Failed to uncombine save\\Mine.cf to "
                    "save\\Default1.unpacked"}));
      EXPECT_EQ(Current(), kCurrent);
      EXPECT_FALSE(fs::exists("save/Default1.unpacked"));
    });
  }
}

// A save that holds no file of a save, no character, or one of another scenario of the folder,
// is refused by its name before the version is asked about or anything is copied; a save
// without DATAID:, or with this scenario's, is chosen.
TEST_F(SavePromptsTest, NoSaveAndAnotherScenariosSaveAreRefused) {
  const struct {
    const char* what;
    Tree folder;  // save\Mine, or the entries of save\Mine.cf
    bool combined;
    std::string said;  // empty: chosen
  } cases[] = {
      {"an empty folder", {}, false, "ERROR (PromptSetupLoad): Save save\\Mine holds no save file"},
      {"a grid alone", {{"1.map", "grid"}}, false,
       "ERROR (PromptSetupLoad): Save save\\Mine holds no save file"},
      {"a file no save has alone", {{"notes.txt", "x"}}, true,
       "ERROR (PromptSetupLoad): Save save\\Mine.cf holds no save file"},
      {"scenario 2's folder", {{"save.dat", "DATAID: 2\nBORDERDIR: 0\n"}}, false,
       "ERROR (LoadNamedGame): Save save\\Mine belongs to scenario 2, not to scenario 1"},
      {"scenario 2's combined file", {{"save.dat", "DATAID: 2\n"}, {"pc.dat", "pc"}}, true,
       "ERROR (LoadNamedGame): Save save\\Mine.cf belongs to scenario 2, not to scenario 1"},
      // Without checks, the files a save holds beside its character.
      {"no character in a folder",
       {{"version.dat", "MAIN: 3\n"}, {"save.dat", "DATAID: 1\n"}, {"qmstack1.dat", "x"}}, false,
       "ERROR (PromptSetupLoad): Save save\\Mine holds no pc.dat and no party.dat"},
      {"no character in a combined file",
       {{"version.dat", "MAIN: 3\n"}, {"save.dat", "DATAID: 1\n"}, {"1.map", "grid"}}, true,
       "ERROR (PromptSetupLoad): Save save\\Mine.cf holds no pc.dat and no party.dat"},
      {"a former member's and a member's file alone", {{"pcid7.dat", "pc"}, {"pc2.dat", "pc"}},
       false, "ERROR (PromptSetupLoad): Save save\\Mine holds no pc.dat and no party.dat"},
      {"a party", {{"save.dat", "DATAID: 1\n"}, {"party.dat", "party"}}, true, ""},
      {"a character in another case", {{"PC.DAT", "pc"}}, false, ""},
      {"this scenario's", {{"save.dat", "DATAID: 1\n"}, {"pc.dat", "pc"}}, false, ""},
      {"no DATAID:", {{"save.dat", "BORDERDIR: 0\n"}, {"pc.dat", "pc"}}, true, ""},
      {"a DATAID: without its number", {{"save.dat", "DATAID:\nDATAID: x\n"}, {"pc.dat", "pc"}},
       false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("named");
    fs::create_directories(c.combined ? "named" : "save/Mine");
    for (const auto& [name, text] : c.folder)
      dir_.Write((c.combined ? "named/" : "save/Mine/") + name, text);
    if (c.combined) Combine("Mine.cf");
    const Tree before = Save();
    testsupport::PrintCapture lines;
    EXPECT_EQ(Load("Mine"), c.said.empty() ? 1 : 0);
    std::vector<std::string> said = {"Please enter save name: Mine"};
    if (!c.said.empty()) said.push_back(c.said);
    EXPECT_EQ(lines.Lines(), said);
    if (!c.said.empty()) {
      EXPECT_EQ(Save(), before);
    }
    fs::remove_all("save/Mine");
    fs::remove_all("save/Mine.cf");
    fs::remove_all("save/Default1.unpacked");
  }
}

// A FIFO would hold the extraction for ever: it is refused by its name before it is opened.
TEST_F(SavePromptsTest, ACombinedFileThatIsNoRegularFileIsRefused) {
  ASSERT_EQ(::mkfifo("save/Mine.cf", 0600), 0);
  EXPECT_EQ(Load("Mine"), 0);
  EXPECT_TRUE(cap->HasLine("ERROR (CFUncombineDirFiles): save\\Mine.cf is not a regular file"))
      << cap->Text();
  EXPECT_EQ(Current(), kCurrent);
  EXPECT_FALSE(fs::exists("save/Default1.unpacked"));
}

TEST_F(SavePromptsTest, AMissingSaveOrNoNameCancels) {
  EXPECT_EQ(Load("Gone"), 0);
  EXPECT_TRUE(cap->HasLine("Invalid save, cancelled"));
  Keys("key ESC\nkey ENTER");
  EXPECT_EQ(PromptSetupLoad(&path, &slot, 1), 0);
  EXPECT_EQ(cap->Lines().back(), "Cancelled");
  EXPECT_EQ(Current(), kCurrent);

  fs::create_directories("save/There");
  Keys("text There\nkey ENTER\ntext Gone\nkey ENTER");
  EXPECT_EQ(PromptSaveName(&path, true, nullptr), 1);
  EXPECT_EQ(path, "save\\There");
  EXPECT_EQ(PromptSaveName(&path, true, nullptr), 0);
  EXPECT_EQ(cap->Lines().back(), "Invalid save, cancelled");
}

// Names that reach outside save, name save itself, or name the engine's own entries in it; each
// of them exists, so that only the check stands between the name and the folder.
TEST_F(SavePromptsTest, NamesOutsideTheNamedSavesAreRefused) {
  dir_.Write("x/save.dat", "outside");
  dir_.Write("save/game.dat", "LOADNAME: x");
  fs::create_directories("save/Buffer2");
  const Tree before = testsupport::ReadTree(dir_.path());
  for (const char* name :
       {"..\\x", "a/b", "/tmp/x", "C:x", ".", " ", ". .", "Default1", "buffer2", "GAME.DAT"}) {
    SCOPED_TRACE(name);
    slot.reset(AllocString("kept"));
    EXPECT_EQ(Load(name), 0);
    EXPECT_EQ(cap->Lines().back(), "Invalid save name, cancelled");
    EXPECT_STREQ(slot.get(), "kept");
    Keys(std::string("key ESC\ntext ") + name + "\nkey ENTER");
    EXPECT_EQ(PromptSaveName(&path, false, nullptr), 0);
  }
  EXPECT_EQ(testsupport::ReadTree(dir_.path()), before);
  // Names that only look like them are names of saves.
  for (const char* name : {"Defaults", "Buffer", "game.dat.cf", "a.b"}) {
    SCOPED_TRACE(name);
    Keys(std::string("text ") + name + "\nkey ENTER");
    EXPECT_EQ(PromptSaveName(&path, false, nullptr), 1);
  }
}

}  // namespace
