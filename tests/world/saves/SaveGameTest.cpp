// Saving the game: the files of the current save folder, and a save that fails half-way
// leaving the folder as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MapChangeGame.h"
#include "PrintCapture.h"
#include "SaveCheckText.h"
#include "StoppedRun.h"
#include "TestSupport.h"
#include "data/maps/TriggerList.h"
#include "data/saves/SaveFolders.h"
#include "framework/FileCompare.h"
#include "framework/FolderTree.h"
#include "platform/Platform.h"

namespace worldtest {
namespace {

class SaveGameTest : public ::testing::Test, public MapChangeGame {
 protected:
  // Map 1 with its trigger list and an item lying over a rat, a hand-made character on it.
  SaveGameTest() {
    std::filesystem::create_directories("save/Default1");
    WriteMapData(kMapA,
                 "TRIGGERLIST: 1\nCLIST: 4\nC: 1 1 3 3\nEND\nILIST: 4\nI: 1 2 3 3; 5 0\nEND\n");
    Write("triglist1.dat", "LIST: 5\nT: 5\nP: 0 0\nEND\n");
    game.saveVersion.reset(AllocString("2"));
    game.activeChar = std::make_unique<CPCRecord>();
    EXPECT_EQ(game.activeChar->Init(), 1);
    Start(kMapA);
    game.pcX = 4;
    game.pcY = 2;
  }
};

TEST_F(SaveGameTest, TheSaveFolderHoldsTheWholeGame) {
  ASSERT_EQ(game.SaveGame(), 1) << cap.Text();
  for (const char* name :
       {"version.dat", "save.dat", "pc.dat", "map1.dat", "trigsave1.dat", "qmstack1.dat"}) {
    SCOPED_TRACE(name);
    const std::string text = testsupport::ReadFile(std::string("save/Default1/") + name);
    ASSERT_FALSE(text.empty());
    const bool headed = text.rfind("QUENDALIRAFILE DATA V1\n\n", 0) == 0;
    EXPECT_EQ(headed, std::string(name) != "qmstack1.dat");
  }
  EXPECT_NE(testsupport::ReadFile("save/Default1/version.dat").find("MAIN: 2"), std::string::npos);
  EXPECT_EQ(game.activeChar->mapID, kMapA);
  EXPECT_EQ(game.activeChar->creature->x * 10 + game.activeChar->creature->y, 42);
  EXPECT_EQ(testsupport::ReadTree("save").count("Default1.new"), 0u);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(SaveGameTest, AFailingStepPutsTheFolderBack) {
  ASSERT_EQ(game.SaveGame(), 1);
  // Play goes on; then a folder stands where the map's data file must be written.
  game.lightPoints = 40;
  game.pcX = 1;
  std::filesystem::remove("save/Default1/map1.dat");
  std::filesystem::create_directory("save/Default1/map1.dat");
  ASSERT_EQ(ACopyDir("save\\Default1", "before"), 1);
  EXPECT_EQ(game.SaveGame(), 0);
  EXPECT_EQ(CompareDirs("save\\Default1", "before"), 1);
  EXPECT_TRUE(std::filesystem::is_directory("save/Default1/map1.dat"));
  EXPECT_EQ(testsupport::ReadTree("save").size(), testsupport::ReadTree("save/Default1").size() + 1);
  EXPECT_TRUE(cap.HasLine("ERROR (SaveGame): Save failed; save\\Default1 is as it was"));
}

// The save run in a child process that stops at each of the save's file operations in turn,
// as if killed there; what start-up then settles is the old save or the new one, file for file.
TEST_F(SaveGameTest, AKillAtAnyFileOperationLeavesTheOldSaveOrTheNewOne) {
  using Tree = std::map<std::string, std::string>;
  ASSERT_EQ(game.SaveGame(), 1);
  const Tree before = testsupport::ReadTree("save/Default1");
  const auto restore = [&] {
    std::filesystem::remove_all("save");
    for (const auto& [name, text] : before)
      if (text != "<folder>") dir.Write("save/Default1/" + name, text);
  };
  game.lightPoints = 40;
  game.pcX = 1;
  plat::StopAtFileOperation(0);
  ASSERT_EQ(game.SaveGame(), 1);
  const int operations = plat::FileOperationsCounted();
  const Tree after = testsupport::ReadTree("save/Default1");
  ASSERT_NE(after, before);
  ASSERT_GT(operations, 10);
  for (int stop = 1; stop <= operations; ++stop) {
    SCOPED_TRACE(stop);
    restore();
    testsupport::RunStoppedAt(stop, [&] { game.SaveGame(); });
    SettleInterruptedSaves(1);
    const Tree settled = testsupport::ReadTree("save/Default1");
    EXPECT_TRUE(settled == before || settled == after);
    EXPECT_EQ(testsupport::ReadTree("save").size(), settled.size() + 1);  // nothing else left
  }
  plat::StopAtFileOperation(0);
}

// A save file cut short, emptied or deleted: the load is refused with an error line, the damaged
// save left on the disk as it is, or the game loads as the whole save does (told by what the
// loaded game saves again, and its trigger cells). The saved lists and inventory are not the
// scenario's, so that a file read from the scenario in place of the save's shows.
TEST_F(SaveGameTest, ADamagedSaveFileIsRefusedOrLoadsWhole) {
  using Tree = std::map<std::string, std::string>;
  game.lightPoints = 40;
  game.exitMap = kMapB;
  game.items->Get(1)->count = 3;  // two of the coins taken
  auto& carried = game.activeChar->inventory->entries;
  carried = std::make_unique<CItemObjList>();
  ASSERT_EQ(carried->Init(4), 1);
  Put(carried, 1, kTorch, 0, 0)->count = 1;
  Put(carried, 2, kCoins, 0, 0)->count = 12;
  ASSERT_EQ(game.SaveGame(), 1);
  const Tree saved = testsupport::ReadTree("save/Default1");
  struct Damage {
    std::string name;
    int kept;           // percent, -1 deleted
    const char* after;  // or: cut right after this text
  };
  std::vector<Damage> damages = {
      {"map1.dat", 0, "\nI: 1"},       // right after an entry's id
      {"pc.dat", 0, "INV: 4; 1 1 1"},  // inside the inventory's line: an item lost
      {"pc.dat", 0, "; 2 2 1"},        // and a count changed
  };
  for (const char* name : {"pc.dat", "map1.dat", "trigsave1.dat", "save.dat"})
    for (int kept : {10, 50, 90, 0, -1}) damages.push_back({name, kept, nullptr});
  const auto put = [&](const Damage& damage) {
    std::filesystem::remove_all("save");
    for (const auto& [file, text] : saved)
      if (text != "<folder>") dir.Write("save/Default1/" + file, text);
    const std::string path = "save/Default1/" + damage.name;
    const std::string& text = saved.at(damage.name);
    if (damage.after) {
      const size_t at = text.find(damage.after);
      ASSERT_NE(at, std::string::npos) << text;
      dir.Write(path, text.substr(0, at + std::strlen(damage.after)));
    } else if (damage.kept < 0) {
      std::filesystem::remove(path);
    } else {
      dir.Write(path, text.substr(0, text.size() * size_t(damage.kept) / 100));
    }
  };
  // What a load made of the game: the fields it had before are set apart first.
  const auto loaded = [&](std::string* made) {
    game.lightPoints = 0;
    game.exitMap = 0;
    if (!LoadCurrentGame(game)) return false;
    const int cell = game.qmap ? game.qmap->GetTriggerIDUnchecked(0, 0) : -1;
    EXPECT_EQ(game.SaveGame(), 1);
    *made = testing::PrintToString(testsupport::ReadTree("save/Default1")) + " cell " +
            std::to_string(cell);
    return true;
  };
  std::string reference;
  put({"pc.dat", 100, nullptr});
  ASSERT_TRUE(loaded(&reference)) << cap.Text();
  ASSERT_NE(reference.find("cell 5"), std::string::npos);
  ASSERT_NE(reference.find("I: 1 2 3 3; 3 0"), std::string::npos);
  ASSERT_NE(reference.find("INV: 4; 1 1 1; 2 2 12"), std::string::npos);
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name + " " + (damage.after ? damage.after : std::to_string(damage.kept)));
    put(damage);
    const Tree damaged = testsupport::ReadTree("save/Default1");
    const size_t printed = cap.Lines().size();
    std::string made;
    if (loaded(&made)) {
      EXPECT_EQ(made, reference);
      continue;
    }
    const std::vector<std::string> lines = cap.Lines();
    EXPECT_TRUE(std::any_of(lines.begin() + long(printed), lines.end(),
                            [](const std::string& line) { return line.rfind("ERROR", 0) == 0; }))
        << cap.Text();
    EXPECT_EQ(testsupport::ReadTree("save/Default1"), damaged);
  }
}

// One line of a saved file damaged, by a word the reader does not know in its place or by one
// changed digit, and the map's saved grid cut or deleted: the load is refused naming the file,
// loaded as a named save too, and the current save stays byte for byte as it was. The same
// save without its checks, as one made before they were written, loads as the checked one.
TEST_F(SaveGameTest, ADamagedLineOfAnySaveFileIsRefusedWithTheFilesName) {
  using Tree = std::map<std::string, std::string>;
  game.saveMapGrid = 1;
  game.lightPoints = 40;
  game.activeChar->level = 2;
  game.activeChar->xp = 150;
  game.activeChar->gameFlags = std::make_unique<CBList>();
  ASSERT_EQ(game.activeChar->gameFlags->Init(16), 1);
  game.activeChar->gameFlags->Set(3, 1);
  game.triggers->GetByID(5)->flags |= kTriggerDone;
  ASSERT_EQ(game.SaveGame(), 1) << cap.Text();
  const Tree saved = testsupport::ReadTree("save/Default1");
  const auto put = [&](const std::string& folder, const Tree& tree) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& [file, text] : tree) dir.Write(folder + "/" + file, text);
  };
  enum Change { kWord, kDigit, kCut, kEmptied, kDeleted };
  const char* const kChanges[] = {"a word", "a digit", "cut", "emptied", "deleted"};
  const struct {
    const char* file;
    const char* line;  // the start of the line changed
    Change change;
    const char* said;  // what the refusal says of the file
  } damages[] = {
      {"map1.dat", "C: ", kWord, "damaged"},
      {"map1.dat", "I: ", kDigit, "damaged"},
      {"pc.dat", "LVLXP: ", kWord, "damaged"},
      {"pc.dat", "LVLXP: ", kDigit, "damaged"},
      {"pc.dat", "FLAGS: ", kWord, "damaged"},
      {"pc.dat", "FLAGS: ", kDigit, "damaged"},
      {"trigsave1.dat", "T: ", kWord, "damaged"},
      {"trigsave1.dat", "T: ", kDigit, "damaged"},
      {"qmstack1.dat", "", kWord, "damaged"},
      {"qmstack1.dat", "", kDigit, "damaged"},
      {"qmstack1.dat", nullptr, kCut, "cut short"},
      {"qmstack1.dat", nullptr, kEmptied, "cut short"},
      {"save.dat", "LIGHT: ", kDigit, "damaged"},
      {"version.dat", "MAIN: ", kDigit, "damaged"},
      {"1.map", nullptr, kCut, "damaged"},
      {"1.map", nullptr, kDeleted, "missing"},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(std::string(damage.file) + " " + (damage.line ? damage.line : "") + " " +
                 kChanges[damage.change]);
    Tree damaged = saved;
    std::string& text = damaged.at(damage.file);
    if (damage.change == kCut || damage.change == kEmptied) {
      text.resize(damage.change == kCut ? text.size() / 2 : 0);
    } else if (damage.change == kDeleted) {
      damaged.erase(damage.file);
    } else {
      size_t at = 0;
      if (damage.line[0]) {
        at = text.find(std::string("\n") + damage.line);
        ASSERT_NE(at, std::string::npos) << text;
        ++at;
      }
      const size_t end = text.find('\n', at);
      if (damage.change == kWord) {
        text.replace(at, end - at, "x#@!garbled");
      } else {
        const size_t digit = text.find_first_of("0123456789", at + std::strlen(damage.line));
        ASSERT_LT(digit, end) << text;
        text[digit] = text[digit] == '9' ? '0' : char(text[digit] + 1);
      }
    }
    const std::string refusal = std::string("ERROR (LoadCurrentGame): Save file save\\Default1\\") +
                                damage.file + " is " + damage.said;
    // As the current save.
    put("save/Default1", damaged);
    testsupport::PrintCapture current;
    EXPECT_EQ(LoadCurrentGame(game), 0);
    EXPECT_TRUE(current.HasLine(refusal)) << current.Text();
    EXPECT_EQ(testsupport::ReadTree("save/Default1"), damaged);
    // As a named save, loaded over the whole one.
    put("save/Default1", saved);
    put("save/named", damaged);
    testsupport::PrintCapture named;
    EXPECT_EQ(game.LoadGame("save\\named"), 0);
    EXPECT_TRUE(named.HasLine(refusal)) << named.Text();
    EXPECT_EQ(testsupport::ReadTree("save/Default1"), saved);
    EXPECT_EQ(testsupport::ReadTree("save/named"), damaged);
    std::filesystem::remove_all("save/named");
  }
  // What a load made of the game, told by what it saves again.
  const auto resaved = [&](const Tree& tree) {
    put("save/Default1", tree);
    EXPECT_EQ(LoadCurrentGame(game), 1) << cap.Text();
    EXPECT_EQ(game.SaveGame(), 1);
    return testsupport::ReadTree("save/Default1");
  };
  Tree unchecked;
  for (const auto& [file, text] : saved)
    if (!file.ends_with(".chk")) unchecked[file] = testsupport::Unchecked(text);
  ASSERT_NE(unchecked, saved);
  EXPECT_EQ(resaved(unchecked), resaved(saved));
}

// The trigger save of the map the save stands on: one the map's list no longer takes (the
// scenario changed it since) or one deleted leaves the scenario's trigger state and plays on,
// which the next save writes whole; one cut short refuses the load.
TEST_F(SaveGameTest, ATriggerSaveThatDoesNotFitPlaysOnAndOneCutShortIsRefused) {
  game.triggers->GetByID(5)->flags |= kTriggerDone;
  ASSERT_EQ(game.SaveGame(), 1);
  const std::string path = "save/Default1/trigsave1.dat";
  const std::string whole = testsupport::ReadFile(path);
  const size_t positions = whole.find("POSITIONS:");
  ASSERT_NE(positions, std::string::npos) << whole;
  const char* cut = "ERROR (LoadCurrentGame): Save file save\\Default1\\trigsave1.dat is cut short";
  const struct {
    const char* what;
    std::optional<std::string> save;  // none: deleted
    const char* line;
    bool played;
  } cases[] = {
      {"an older list size", testsupport::Checked("TRIGGERS: 4\nT: 0 5 1\n\nPOSITIONS: 8 6\nP: 0 0 5\n"),
       "ERROR (LoadSavedTriggerList): Size 4 of saved list mismatch, 5 expected", true},
      {"a T: line with another id",
       testsupport::Checked("TRIGGERS: 5\nT: 0 6 1\n\nPOSITIONS: 8 6\nP: 0 0 6\n"),
       "WARNING: Could not create trigger list", true},
      {"deleted", std::nullopt,
       "WARNING (LoadMapTriggers): Save file save\\Default1\\trigsave1.dat is missing; the "
       "map's triggers start anew",
       true},
      {"cut before its P: lines", whole.substr(0, positions), cut, false},
      {"an empty file", "", cut, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::PrintCapture lines;
    if (c.save)
      dir.Write(path, *c.save);
    else
      std::filesystem::remove(path);
    const std::map<std::string, std::string> damaged = testsupport::ReadTree("save/Default1");
    ASSERT_EQ(LoadCurrentGame(game), c.played ? 1 : 0);
    EXPECT_TRUE(lines.HasLine(c.line)) << lines.Text();
    if (!c.played) {
      EXPECT_EQ(testsupport::ReadTree("save/Default1"), damaged);
      continue;
    }
    ASSERT_NE(game.triggers, nullptr);
    EXPECT_EQ(game.triggers->GetByID(5)->flags, 0);
    EXPECT_EQ(game.qmap->GetTriggerIDUnchecked(0, 0), 5);
    EXPECT_EQ(game.SaveGame(), 1);
    const std::string saved = testsupport::ReadFile(path);
    EXPECT_NE(saved.find("TRIGGERS: 5\nT: 0 5 0\n"), std::string::npos) << saved;
  }
}

// The save keeps map 1's file but lost its trigger save: coming back to the map says so, and
// its triggers start anew as the scenario sets them.
TEST_F(SaveGameTest, ATriggerSaveDeletedIsWarnedOfAtTheMapChange) {
  game.triggers->GetByID(5)->flags |= kTriggerDone;
  ASSERT_EQ(game.SaveGame(), 1);
  ASSERT_EQ(game.ChangeMap(kMapB, -1, -1, 1), 1);
  std::filesystem::remove("save/Default1/trigsave1.dat");
  ASSERT_EQ(game.ChangeMap(kMapA, -1, -1, 1), 1);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{
                             "WARNING (LoadMapTriggers): Save file save\\Default1\\trigsave1.dat "
                             "is missing; the map's triggers start anew"});
  ASSERT_NE(game.triggers, nullptr);
  EXPECT_EQ(game.triggers->GetByID(5)->flags, 0);
  // With the trigger save in place again, nothing is said.
  ASSERT_EQ(game.SaveGame(), 1);
  ASSERT_EQ(game.ChangeMap(kMapB, -1, -1, 1), 1);
  ASSERT_EQ(game.ChangeMap(kMapA, -1, -1, 1), 1);
  EXPECT_EQ(cap.Lines().size(), 1u) << cap.Text();
}

TEST_F(SaveGameTest, LeavingAMapWithSAVESavesTheGame) {
  WriteMapData(kMapA, "SAVE: 1\n");
  Start(kMapA);
  ASSERT_EQ(game.ChangeMap(kMapB, -1, -1, 1), 1);
  for (const char* name : {"version.dat", "save.dat", "pc.dat", "map1.dat"})
    EXPECT_TRUE(std::filesystem::exists(std::string("save/Default1/") + name)) << name;
  // A save that fails is reported, and the map is left all the same.
  std::filesystem::remove_all("save/Default1");
  WriteMapData(kMapB, "SAVE: 1\n");
  Start(kMapB);
  ASSERT_EQ(game.ChangeMap(kMapA, -1, -1, 1), 1);
  EXPECT_TRUE(cap.HasLine("ERROR: Failed to save game"));
  EXPECT_EQ(game.curMap->mapID, kMapA);
}

}  // namespace
}  // namespace worldtest
