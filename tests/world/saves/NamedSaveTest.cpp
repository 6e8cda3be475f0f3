// Saving under a name: the refusals, the combined file's name, the question before an old save
// is replaced, a copy that fails leaving the old save whole, and named saves loaded back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "KeyAnswers.h"
#include "MapChangeGame.h"
#include "StoppedRun.h"
#include "TestSupport.h"
#include "data/saves/SaveFolders.h"
#include "data/saves/SavePrompts.h"
#include "framework/CombinedFile.h"
#include "platform/Platform.h"

namespace worldtest {
namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

// Types the name over the one offered.
std::string Name(const std::string& name) { return "key ESC\ntext " + name + "\nkey ENTER\n"; }

class NamedSaveTest : public ::testing::Test, public MapChangeGame {
 protected:
  // A character on map 1, saved once.
  NamedSaveTest() {
    fs::create_directories("save/Default1");
    WriteMapData(kMapA, "SAVE: 1\n");
    game.activeChar = std::make_unique<CPCRecord>();
    EXPECT_EQ(game.activeChar->Init(), 1);
    game.activeChar->creature->hp = 5;
    Start(kMapA);
    EXPECT_EQ(game.SaveGame(), 1);
  }
  ~NamedSaveTest() override {
    plat::FailCopyAfter(-1);
    plat::FailRenames(0);
    plat::StopAtFileOperation(0);
  }

  static Tree Folder(const std::string& name) { return testsupport::ReadTree("save/" + name); }
  // Written an hour ago, long before the saves a test makes now.
  static void AgeEntry(const std::string& path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  // What save holds at its top.
  static std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("save"))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The folder save\<name> made to hold the files of the tree.
  void Put(const std::string& name, const Tree& tree) const {
    fs::remove_all("save/" + name);
    for (const auto& [file, text] : tree)
      if (text != "<folder>") dir.Write("save/" + name + "/" + file, text);
  }
  // A folder save game1 about to be saved over: the old save, and the current save as a load
  // of it saves it again, with LIGHT: 40.
  void SaveTwice(Tree* old, Tree* current) {
    game.CFSAVE = 0;
    answers.Type(Name("game1"));
    ASSERT_EQ(SaveNamedGame(game), 1);
    *old = Folder("game1");
    ASSERT_EQ(LoadCurrentGame(game), 1);
    game.lightPoints = 40;
    ASSERT_EQ(game.SaveGame(), 1);
    *current = Folder("Default1");
    ASSERT_NE(*old, *current);
    Replay(*old, *current);
    ASSERT_EQ(game.SaveGame(), 1);
    ASSERT_EQ(Folder("Default1"), *current);
  }
  // Both saves put back and the current one loaded, to be saved under the name again.
  void Replay(const Tree& old, const Tree& current) {
    Put("game1", old);
    Put("Default1", current);
    ASSERT_EQ(LoadCurrentGame(game), 1) << cap.Text();
    answers.Type(Name("game1") + "key Y\n");
  }
  // After start-up settled, game1 holds the old save or the new one and loads; nothing but the
  // two saves is left.
  void ExpectOldOrNewSave(const Tree& old, const Tree& current) {
    SettleInterruptedSaves(1);
    const Tree named = Folder("game1");
    EXPECT_TRUE(named == old || named == current);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Default1", "game1"}));
    game.lightPoints = 0;
    ASSERT_EQ(LoadNamedGame(game, "save\\game1"), 1) << cap.Text();
    EXPECT_EQ(Folder("Default1"), named);
    EXPECT_EQ(game.lightPoints == 40, named == current);
  }

  KeyAnswers answers;
};

TEST_F(NamedSaveTest, RefusedOrCancelledNothingIsWritten) {
  game.CFSAVE = 0;
  const Tree before = Folder("Default1");
  const struct {
    const char* what;
    uint8_t save, split;
    std::string keys;
    std::vector<std::string> printed;
  } cases[] = {
      {"no SAVE", 0, 0, "", {"NOT HERE!", "CMD:"}},
      {"split", 1, 1, "", {"NOT WHEN PARTY SPLIT!", "CMD:"}},
      {"no name", 1, 0, "key ESC\nkey ENTER\n", {"Please enter save name:", "Cancelled", "CMD:"}},
      {"the current save's name",
       1,
       0,
       Name("Default1"),
       {"Please enter save name: Default1", "Invalid save name, cancelled", "CMD:"}},
      // A folder save's staging folders could not take a longer one.
      {"a name too long",
       1,
       0,
       Name(std::string(kMaxSaveNameLength + 1, 'n')),
       {"Please enter save name: " + std::string(kMaxSaveNameLength + 1, 'n'),
        "Save name too long (at most " + std::to_string(kMaxSaveNameLength) +
            " characters), cancelled",
        "CMD:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::PrintCapture printed;
    game.SetMapSaveAllowed(c.save);
    game.splitSlot = c.split;
    if (!c.keys.empty()) answers.Type(c.keys);
    EXPECT_EQ(SaveNamedGame(game), 2);
    EXPECT_EQ(printed.Lines(), c.printed);
    EXPECT_EQ(Folder("Default1"), before);
  }
  EXPECT_EQ(game.loadName, nullptr);
}

// A folder save's name leaves room for its staging folders' longer names; a combined file is
// written under its own name and the suffix of its unfinished copy. One character more is
// refused at the prompt, which names the bound.
TEST_F(NamedSaveTest, TheLongestNameSavesAndLoadsAndALongerOneIsRefused) {
  const struct {
    uint8_t combined;
    size_t longest;
    const char* end;  // typed at the end of the name
  } cases[] = {
      {0, kMaxSaveNameLength, ""},
      {1, 255 - std::strlen(kCombiningSuffix) - std::strlen(".cf"), ""},
      {1, 255 - std::strlen(kCombiningSuffix), ".cf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.combined) + c.end);
    game.CFSAVE = c.combined;
    const auto named = [&](size_t length) {
      return std::string(length - std::strlen(c.end), 'n') + c.end;
    };
    const std::string written = "save/" + named(c.longest) + (c.combined && !*c.end ? ".cf" : "");
    answers.Type(Name(named(c.longest)));
    ASSERT_EQ(SaveNamedGame(game), 1) << cap.Text();
    EXPECT_TRUE(fs::exists(written));
    answers.Type(Name(named(c.longest)));
    std::string path;
    ASSERT_EQ(PromptSetupLoad(&path, &game.loadName, 1), 1) << cap.Text();
    EXPECT_EQ(game.LoadGame(path.c_str()), 1) << cap.Text();
    fs::remove_all(written);

    testsupport::PrintCapture printed;
    answers.Type(Name(named(c.longest + 1)));
    EXPECT_EQ(SaveNamedGame(game), 2);
    EXPECT_EQ(printed.Lines(), (std::vector<std::string>{
                                   "Please enter save name: " + named(c.longest + 1),
                                   "Save name too long (at most " + std::to_string(c.longest) +
                                       " characters), cancelled",
                                   "CMD:"}));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Default1"}));
  }
  EXPECT_EQ(cap.Text().find("ERROR"), std::string::npos) << cap.Text();
}

// A combined file holds no count of its entries, so one cut exactly between two of them unpacks
// without a fault: the list of the save's files refuses it at the load, wherever the cut (one
// cut to its header unpacks to nothing, one cut after its grid to no file of a save but the
// grid, and one cut before pc.dat to no character, which are refused at once), and the current
// save stays as it was.
TEST_F(NamedSaveTest, ACombinedSaveCutBetweenTwoFilesIsRefused) {
  game.saveVersion.reset(AllocString("2"));
  game.saveMapGrid = 1;
  game.CFSAVE = 1;
  answers.Type(Name("trip"));
  ASSERT_EQ(SaveNamedGame(game), 1) << cap.Text();
  const std::string whole = testsupport::ReadFile("save/trip.cf");
  // The offsets where an entry ends: after the header, each name, its length and its bytes.
  std::vector<size_t> boundaries;
  std::vector<std::string> names;
  for (size_t at = whole.find('\0') + 1; at < whole.size();) {
    boundaries.push_back(at);
    names.push_back(whole.substr(at, whole.find('\0', at) - at));
    at = whole.find('\0', at) + 1;
    uint32_t length = 0;
    for (int byte = 3; byte >= 0; --byte) length = length << 8 | uint8_t(whole[at + size_t(byte)]);
    at += 4 + length;
  }
  ASSERT_EQ(names, (std::vector<std::string>{"1.chk", "1.map", "map1.dat", "pc.dat", "save.dat",
                                              "version.dat"}));
  const Tree current = Folder("Default1");
  for (size_t cut : boundaries) {
    SCOPED_TRACE(cut);
    dir.Write("save/trip.cf", whole.substr(0, cut));
    answers.Type(Name("trip"));
    std::string path;
    testsupport::PrintCapture lines;
    // Cut to its header, after its grid or before its character, it holds no save to load.
    const bool none = cut <= boundaries.at(3);
    ASSERT_EQ(PromptSetupLoad(&path, &game.loadName, 1), none ? 0 : 1) << lines.Text();
    if (!none) {
      EXPECT_EQ(game.LoadGame(path.c_str()), 0);
    }
    EXPECT_NE(lines.Text().find("ERROR"), std::string::npos) << lines.Text();
    EXPECT_EQ(Folder("Default1"), current);
  }
}

TEST_F(NamedSaveTest, ACombinedFileTakesItsExtensionOnceAsWritten) {
  const struct {
    const char* typed;
    const char* file;
  } cases[] = {{"game1", "game1.cf"}, {"game1.cf", "game1.cf"}, {"game1.CF", "game1.CF.cf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    answers.Type(Name(c.typed));
    EXPECT_EQ(SaveNamedGame(game), 1) << cap.Text();
    EXPECT_TRUE(fs::is_regular_file(std::string("save/") + c.file));
    EXPECT_EQ(cap.Lines().back(), "CMD:");
    fs::remove(std::string("save/") + c.file);
  }
  // The first name saved is the one the load prompt offers.
  EXPECT_STREQ(game.saveName.get(), "game1.CF");
  EXPECT_STREQ(game.loadName.get(), "game1");
}

TEST_F(NamedSaveTest, AnOldSaveIsReplacedOnlyWhenThePlayerSaysSo) {
  game.CFSAVE = 0;
  answers.Type(Name("game1"));
  ASSERT_EQ(SaveNamedGame(game), 1) << cap.Text();
  const Tree first = Folder("game1");
  EXPECT_EQ(first, Folder("Default1"));

  game.lightPoints = 40;
  answers.Type(Name("game1") + "key N\n");
  EXPECT_EQ(SaveNamedGame(game), 2);
  EXPECT_EQ(cap.Lines().back(), "CMD:");
  EXPECT_TRUE(cap.HasLine("Save exists, overwrite? NO"));
  EXPECT_EQ(Folder("game1"), first);
  EXPECT_EQ(Folder("Default1"), first);  // not saved either

  // Yes: the game is saved first, then copied over the old save; no copy is left beside it.
  answers.Type(Name("game1") + "key Y\n");
  ASSERT_EQ(SaveNamedGame(game), 1) << cap.Text();
  EXPECT_NE(Folder("Default1").at("save.dat").find("LIGHT: 40"), std::string::npos);
  EXPECT_EQ(Folder("game1"), Folder("Default1"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Default1", "game1"}));
}

// A name held by the other kind of save than the scenario writes (a release that saved the
// other kind, or a save copied in): the save asks before it writes over it, and that save goes
// once the new one is whole, so that the name loads the save confirmed.
TEST_F(NamedSaveTest, ANameHeldByTheOtherKindIsAskedForAndReplaced) {
  for (uint8_t combined : {0, 1}) {
    SCOPED_TRACE(combined ? "combined file over a folder" : "folder over a combined file");
    const std::string mine = combined ? "game1.cf" : "game1", theirs = combined ? "game1" : "game1.cf";
    game.CFSAVE = !combined;
    game.lightPoints = 0;
    answers.Type(Name("game1"));
    ASSERT_EQ(SaveNamedGame(game), 1) << cap.Text();
    AgeEntry("save/" + theirs);
    game.CFSAVE = combined;
    game.lightPoints = 40;
    answers.Type(Name("game1") + "key N\n");
    EXPECT_EQ(SaveNamedGame(game), 2);
    EXPECT_TRUE(cap.HasLine("Save exists, overwrite? NO"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Default1", theirs}));
    answers.Type(Name("game1") + "key Y\n");
    ASSERT_EQ(SaveNamedGame(game), 1) << cap.Text();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Default1", mine}));
    game.lightPoints = 0;
    answers.Type(Name("game1"));
    ASSERT_EQ(game.PromptLoadGame(), 1) << cap.Text();
    EXPECT_EQ(game.lightPoints, 40);
    fs::remove_all("save/" + mine);
  }
  EXPECT_EQ(cap.Text().find("ERROR"), std::string::npos) << cap.Text();
}

// The combined file saved over a folder save of the name, stopped at each file operation: once
// start-up has settled, the name loads the old save or the new one, and nothing else is left.
TEST_F(NamedSaveTest, AKillBetweenWritingOneKindAndRemovingTheOtherLeavesTheNameWhole) {
  Tree old, current;
  SaveTwice(&old, &current);
  const auto replay = [&] {
    fs::remove("save/game1.cf");
    Replay(old, current);
    AgeEntry("save/game1");
    game.CFSAVE = 1;
  };
  replay();
  plat::StopAtFileOperation(0);
  ASSERT_EQ(SaveNamedGame(game), 1);
  ASSERT_EQ(Entries(), (std::vector<std::string>{"Default1", "game1.cf"}));
  const int operations = plat::FileOperationsCounted();
  std::set<std::vector<std::string>> left;
  for (int stop = 1; stop <= operations; ++stop) {
    SCOPED_TRACE(stop);
    replay();
    testsupport::RunStoppedAt(stop, [&] { SaveNamedGame(game); });
    SettleInterruptedSaves(1);
    left.insert(Entries());
    game.lightPoints = 0;
    answers.Type(Name("game1"));
    std::string path;
    ASSERT_EQ(PromptSetupLoad(&path, &game.loadName, 1), 1) << cap.Text();
    ASSERT_EQ(game.LoadGame(path.c_str()), 1) << cap.Text();
    // The new file once it is there, whether or not the folder is gone yet.
    EXPECT_EQ(game.lightPoints == 40, fs::exists("save/game1.cf"));
  }
  plat::StopAtFileOperation(0);
  EXPECT_EQ(left, (std::set<std::vector<std::string>>{{"Default1", "game1"},
                                                      {"Default1", "game1", "game1.cf"},
                                                      {"Default1", "game1.cf"}}));
}

// A save whose files are spelled in upper case, as a save made elsewhere can be: loaded, saved
// over and loaded again, as the current save, a folder save and a combined file. Each file is
// written over in its own spelling, none made beside it.
TEST_F(NamedSaveTest, ASaveSpelledInUpperCaseIsSavedOverAndLoads) {
  game.lightPoints = 25;
  ASSERT_EQ(game.SaveGame(), 1);
  Tree upper;
  for (const auto& [file, text] : Folder("Default1")) {
    std::string name = file;
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    upper[name] = text;
  }
  const auto loaded = [&](const char* typed) {
    answers.Type(Name(typed));
    std::string path;
    return PromptSetupLoad(&path, &game.loadName, 1) == 1 && game.LoadGame(path.c_str()) == 1;
  };
  const struct {
    const char* what;
    std::function<bool()> load;
  } cases[] = {
      {"the current save", [&] { Put("Default1", upper); return LoadCurrentGame(game) == 1; }},
      {"a folder save", [&] { Put("LOUD", upper); return loaded("LOUD"); }},
      {"a combined file",
       [&] {
         Put("packed", upper);
         return CFCombineDirFiles("save\\packed", "save\\LOUD.cf") && loaded("LOUD.cf");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.lightPoints = 0;
    ASSERT_TRUE(c.load()) << cap.Text();
    EXPECT_EQ(game.lightPoints, 25);
    game.lightPoints = 40;
    ASSERT_EQ(game.SaveGame(), 1) << cap.Text();
    std::vector<std::string> names;
    for (const auto& [file, text] : Folder("Default1")) names.push_back(file);
    std::vector<std::string> spelled;
    for (const auto& [file, text] : upper) spelled.push_back(file);
    EXPECT_EQ(names, spelled);
    game.lightPoints = 0;
    ASSERT_EQ(LoadCurrentGame(game), 1) << cap.Text();
    EXPECT_EQ(game.lightPoints, 40);
  }
  EXPECT_EQ(cap.Text().find("ERROR"), std::string::npos) << cap.Text();
}

TEST_F(NamedSaveTest, ACopyThatFailsLeavesTheOldSaveWhole) {
  game.CFSAVE = 0;
  answers.Type(Name("game1"));
  ASSERT_EQ(SaveNamedGame(game), 1);
  const Tree first = Folder("game1");
  game.lightPoints = 40;
  // The save copies the current save aside first, one copy a file; then the second file of the
  // named copy fails.
  plat::FailCopyAfter(int(Folder("Default1").size()) + 1);
  answers.Type(Name("game1") + "key Y\n");
  EXPECT_EQ(SaveNamedGame(game), 0);
  EXPECT_TRUE(
      cap.HasLine("ERROR (SaveNamedGame): Could not copy directory save\\Default1 to save\\game1"));
  EXPECT_EQ(cap.Lines().back(), "CMD:");
  EXPECT_EQ(Folder("game1"), first);
  EXPECT_NE(Folder("Default1").at("save.dat").find("LIGHT: 40"), std::string::npos);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Default1", "game1"}));
}

// Every pattern of renames failing over the save's first five (the current save's two, then
// the exchange of the named folders, which falls back on two renames).
TEST_F(NamedSaveTest, FailedRenamesLeaveTheNameWithTheOldSaveOrTheNewOne) {
  Tree old, current;
  SaveTwice(&old, &current);
  for (unsigned failing = 0; failing < 32; ++failing) {
    SCOPED_TRACE(failing);
    Replay(old, current);
    plat::FailRenames(failing);
    const int saved = SaveNamedGame(game);
    plat::FailRenames(0);
    if (saved) {
      EXPECT_EQ(Folder("game1"), current);
    }
    ExpectOldOrNewSave(old, current);
  }
}

// The named save run in a child process that stops at each of its file operations in turn, as
// if killed there, with the folders exchanged and with the two renames in place of the exchange.
TEST_F(NamedSaveTest, AKillAtAnyFileOperationLeavesTheNameWithTheOldSaveOrTheNewOne) {
  Tree old, current;
  SaveTwice(&old, &current);
  for (unsigned failing : {0u, 0b100u}) {
    SCOPED_TRACE(failing ? "renamed" : "exchanged");
    Replay(old, current);
    plat::FailRenames(failing);
    plat::StopAtFileOperation(0);
    ASSERT_EQ(SaveNamedGame(game), 1);
    ASSERT_EQ(Folder("game1"), current);
    const int operations = plat::FileOperationsCounted();
    ASSERT_GT(operations, 4);
    for (int stop = 1; stop <= operations; ++stop) {
      SCOPED_TRACE(stop);
      Replay(old, current);
      testsupport::RunStoppedAt(stop, [&] {
        plat::FailRenames(failing);
        SaveNamedGame(game);
      });
      ExpectOldOrNewSave(old, current);
    }
    plat::StopAtFileOperation(0);
  }
}

TEST_F(NamedSaveTest, EachKindOfSaveLoadsBackToTheGameSaved) {
  for (uint8_t combined : {0, 1}) {
    SCOPED_TRACE(combined ? "combined file" : "folder");
    fs::remove_all("save/trip");
    game.CFSAVE = combined;
    game.saveName.reset();
    game.loadName.reset();
    game.pcX = 5;
    game.pcY = 4;
    game.lightPoints = 25;
    answers.Type(Name("trip"));
    ASSERT_EQ(SaveNamedGame(game), 1) << cap.Text();
    const Tree saved = Folder("Default1");
    // Play goes on elsewhere and is saved there.
    game.pcX = 1;
    game.lightPoints = 3;
    ASSERT_EQ(game.SaveGame(), 1);

    game.saveName.reset();
    answers.Type(Name("trip"));
    ASSERT_EQ(game.PromptLoadGame(), 1) << cap.Text();
    EXPECT_EQ(Folder("Default1"), saved);
    EXPECT_EQ(game.pcX * 10 + game.pcY, 54);
    EXPECT_EQ(game.lightPoints, 25);
    EXPECT_EQ(game.inPlay, 1);
    EXPECT_STREQ(game.saveName.get(), "trip");  // the load's name, offered by the next save
    EXPECT_EQ(cap.Lines().back(), "CMD:");
  }
  EXPECT_EQ(cap.Text().find("ERROR"), std::string::npos) << cap.Text();
}

// The save the End Menu makes after a death: the named save holds the game, and the current
// save, which R restarts from, stays as it was; nothing is left beside them.
TEST_F(NamedSaveTest, ASaveMadeBesideTheCurrentSaveLeavesItAsItWas) {
  const Tree current = Folder("Default1");
  for (uint8_t combined : {0, 1}) {
    SCOPED_TRACE(combined ? "combined file" : "folder");
    const std::string named = combined ? "trip.cf" : "trip";
    game.CFSAVE = combined;
    game.pcX = 5;
    game.pcY = 4;
    game.lightPoints = 25;
    answers.Type(Name("trip"));
    ASSERT_EQ(SaveNamedGame(game, true), 1) << cap.Text();
    EXPECT_EQ(Folder("Default1"), current);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Default1", named}));

    game.pcX = 1;
    game.lightPoints = 3;
    answers.Type(Name("trip"));
    ASSERT_EQ(game.PromptLoadGame(), 1) << cap.Text();
    EXPECT_EQ(game.pcX * 10 + game.pcY, 54);
    EXPECT_EQ(game.lightPoints, 25);
    Put("Default1", current);
    fs::remove_all("save/" + named);
  }
  EXPECT_EQ(cap.Text().find("ERROR"), std::string::npos) << cap.Text();
}

}  // namespace
}  // namespace worldtest
