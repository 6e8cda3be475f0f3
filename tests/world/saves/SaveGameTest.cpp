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
#include "data/saves/SaveChecks.h"
#include "data/saves/SaveFolders.h"
#include "framework/FileCompare.h"
#include "framework/FolderTree.h"
#include "framework/VPList.h"
#include "platform/Platform.h"
#include "world/party/Party.h"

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

  using Tree = std::map<std::string, std::string>;
  // The save of a party of two back on map 1 after a visit to map 2, which kept no stacks or
  // grid there; map 1's grid is kept.
  Tree SavePartyAfterAVisit() {
    WriteMapData(kMapB, "SAVE: 1\nTRIGGERLIST: 2\n");
    Write("triglist2.dat", "LIST: 5\nT: 6\nP: 1 1\nEND\n");
    EXPECT_EQ(game.ChangeMap(kMapB, -1, -1, 1), 1);
    EXPECT_EQ(game.ChangeMap(kMapA, -1, -1, 1), 1);  // map 2 saved on leaving it
    game.saveMapGrid = 1;
    game.PARTY = 2;
    auto companion = std::make_unique<CPCRecord>();
    EXPECT_EQ(companion->Init(), 1);
    companion->creature->hp = 5;
    companion->mapID = kMapA;
    game.party = new CVPList;
    EXPECT_EQ(game.party->Init(2), 1);
    game.party->Set(1, game.activeChar.get());
    game.party->Set(2, companion.release());
    EXPECT_EQ(game.SaveGame(), 1) << cap.Text();
    return testsupport::ReadTree("save/Default1");
  }
  // The folder made to hold exactly the files of the tree.
  void PutSave(const std::string& folder, const Tree& tree) const {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& [file, text] : tree) dir.Write(folder + "/" + file, text);
  }
  // The damaged save refused as the current save, and as a named one loaded over the whole one,
  // by the line "Save file <the folder chosen>\<file> <said>"; the current save stays byte for
  // byte as it was.
  void ExpectRefused(const Tree& whole, const Tree& damaged, const std::string& file,
                     const std::string& said) {
    const auto refusal = [&](const char* folder) {
      return std::string("ERROR (LoadCurrentGame): Save file save\\") + folder + "\\" + file +
             " " + said;
    };
    PutSave("save/Default1", damaged);
    testsupport::PrintCapture current;
    EXPECT_EQ(LoadCurrentGame(game), 0);
    EXPECT_TRUE(current.HasLine(refusal("Default1"))) << current.Text();
    EXPECT_EQ(testsupport::ReadTree("save/Default1"), damaged);
    PutSave("save/Default1", whole);
    PutSave("save/named", damaged);
    testsupport::PrintCapture named;
    EXPECT_EQ(game.LoadGame("save\\named"), 0);
    EXPECT_TRUE(named.HasLine(refusal("named"))) << named.Text();
    EXPECT_EQ(testsupport::ReadTree("save/Default1"), whole);
    EXPECT_EQ(testsupport::ReadTree("save/named"), damaged);
    std::filesystem::remove_all("save/named");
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
// changed digit, a file's check line removed, and the map's saved grid cut or deleted: the load
// is refused naming the file, loaded as a named save too (named by the save chosen), and the
// current save stays byte for byte as it was. The same save without its checks, as one made
// before they were written, loads as the checked one.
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
  enum Change { kWord, kDigit, kCut, kEmptied, kDeleted, kCheckLineRemoved };
  const char* const kChanges[] = {"a word",  "a digit", "cut",
                                  "emptied", "deleted", "check line removed"};
  const struct {
    const char* file;
    const char* line;  // the start of the line changed
    Change change;
    const char* said;  // what the refusal says of the file
  } damages[] = {
      {"map1.dat", "C: ", kWord, "is damaged"},
      {"map1.dat", "I: ", kDigit, "is damaged"},
      {"pc.dat", "LVLXP: ", kWord, "is damaged"},
      {"pc.dat", "LVLXP: ", kDigit, "is damaged"},
      {"pc.dat", "FLAGS: ", kWord, "is damaged"},
      {"pc.dat", "FLAGS: ", kDigit, "is damaged"},
      {"pc.dat", nullptr, kCheckLineRemoved, "has no check line"},
      {"trigsave1.dat", "T: ", kWord, "is damaged"},
      {"trigsave1.dat", "T: ", kDigit, "is damaged"},
      {"qmstack1.dat", "", kWord, "is damaged"},
      {"qmstack1.dat", "", kDigit, "is damaged"},
      {"qmstack1.dat", nullptr, kCut, "is cut short"},
      {"qmstack1.dat", nullptr, kEmptied, "is cut short"},
      {"save.dat", "LIGHT: ", kDigit, "is damaged"},
      {"save.dat", "SAVEFILE: pc.dat ", kDigit, "is damaged"},
      {"save.dat", nullptr, kCheckLineRemoved, "has no check line"},
      {"version.dat", "MAIN: ", kDigit, "is damaged"},
      {"version.dat", nullptr, kCheckLineRemoved, "has no check line"},
      {"1.map", nullptr, kCut, "is damaged"},
      {"1.map", nullptr, kDeleted, "is missing"},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(std::string(damage.file) + " " + (damage.line ? damage.line : "") + " " +
                 kChanges[damage.change]);
    Tree damaged = saved;
    std::string& text = damaged.at(damage.file);
    if (damage.change == kCut || damage.change == kEmptied) {
      text.resize(damage.change == kCut ? text.size() / 2 : 0);
    } else if (damage.change == kCheckLineRemoved) {
      text = testsupport::Unchecked(text);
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
    ExpectRefused(saved, damaged, damage.file, damage.said);
  }
  // What a load made of the game, told by what it saves again.
  const auto resaved = [&](const Tree& tree) {
    PutSave("save/Default1", tree);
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

// A save of a party of two back on map 1 after a visit to map 2, which kept no stacks or grid
// there: a file it lost whole, which carries nothing to miss, is refused by the save's list of
// its files under its name, as the current save and as a named one, with the current save kept
// byte for byte. The same save without its list, or without its checks, loads.
TEST_F(SaveGameTest, AFileLostWholeIsRefusedWithItsName) {
  ASSERT_EQ(game.SaveGame(), 1);
  const Tree saved = SavePartyAfterAVisit();
  std::vector<std::string> names;
  for (const auto& [name, text] : saved) names.push_back(name);
  ASSERT_EQ(names, (std::vector<std::string>{"1.chk", "1.map", "map1.dat", "map2.dat", "party.dat",
                                             "pc.dat", "pc2.dat", "qmstack1.dat", "save.dat",
                                             "trigsave1.dat", "trigsave2.dat", "version.dat"}));
  PutSave("save/Default1", saved);
  ASSERT_EQ(LoadCurrentGame(game), 1) << cap.Text();
  const struct {
    std::vector<std::string> deleted;
    const char* named;  // the file the refusal names
  } losses[] = {
      {{"pc2.dat"}, "pc2.dat"},
      {{"party.dat"}, "party.dat"},
      {{"pc.dat"}, "pc.dat"},
      {{"map2.dat"}, "map2.dat"},
      {{"trigsave1.dat"}, "trigsave1.dat"},
      {{"trigsave2.dat"}, "trigsave2.dat"},
      {{"save.dat", "map1.dat"}, "save.dat"},
      {{"1.map", "1.chk"}, "1.map"},
  };
  for (const auto& loss : losses) {
    SCOPED_TRACE(testing::PrintToString(loss.deleted));
    Tree lost = saved;
    for (const std::string& file : loss.deleted) lost.erase(file);
    ExpectRefused(saved, lost, loss.named, "is missing");
  }
  // As the release before the list wrote it: every file checked, save.dat without the list.
  Tree unlisted = saved;
  unlisted["save.dat"] = testsupport::Checked(testsupport::Unchecked(saved.at("save.dat")));
  PutSave("save/Default1", unlisted);
  EXPECT_EQ(LoadCurrentGame(game), 1) << cap.Text();
  PutSave("save/Default1", saved);
  testsupport::RemoveChecks("save/Default1");
  EXPECT_EQ(LoadCurrentGame(game), 1) << cap.Text();
  ASSERT_NE(game.party, nullptr);
  EXPECT_NE(GetPartyMember(game.party, 2), nullptr);
}

// Files copied in from another save, each with a check that holds: the data and trigger state
// of a map this save never visited, the party's files in a save of one character, a grid it
// never kept. Only the list knows them for no part of the save: they are refused by name, as
// the current save and as a named one, with the current save kept byte for byte. Without the
// list the save loads as it did.
TEST_F(SaveGameTest, AFileAddedFromAnotherSaveIsRefusedWithItsName) {
  ASSERT_EQ(game.SaveGame(), 1);
  const Tree alone = testsupport::ReadTree("save/Default1");
  const Tree other = SavePartyAfterAVisit();
  PutSave("save/Default1", alone);
  const struct {
    std::vector<std::string> added;
    const char* named;  // the file the refusal names
  } additions[] = {
      {{"map2.dat", "trigsave2.dat"}, "map2.dat"},
      {{"trigsave2.dat"}, "trigsave2.dat"},
      {{"party.dat", "pc2.dat"}, "party.dat"},
      {{"pc2.dat"}, "pc2.dat"},
      {{"1.map", "1.chk"}, "1.map"},
  };
  for (const auto& addition : additions) {
    SCOPED_TRACE(testing::PrintToString(addition.added));
    Tree added = alone;
    for (const std::string& file : addition.added) added[file] = other.at(file);
    ExpectRefused(alone, added, addition.named, "is not part of the save");
  }
  // A case twin of a listed file, which a reader matching names either way could take for it:
  // a copy of the save's own, or the file of the other save; in a save without checks, where
  // the engine's own lower case is the save's.
  Tree bare;
  for (const auto& [file, text] : alone)
    if (!file.ends_with(".chk")) bare[file] = testsupport::Unchecked(text);
  const struct {
    const char* twin;
    const char* listed;
    const Tree& from;
    const Tree& save;
  } twins[] = {{"PC.DAT", "pc.dat", alone, alone},
               {"Map1.dat", "map1.dat", other, alone},
               {"PC.DAT", "pc.dat", alone, bare},
               {"SAVE.DAT", "save.dat", bare, bare},
               {"Map1.dat", "map1.dat", other, bare}};
  for (const auto& [twin, listed, from, save] : twins) {
    SCOPED_TRACE(std::string(twin) + (&save == &bare ? " without checks" : ""));
    Tree added = save;
    added[twin] = from.at(listed);
    ExpectRefused(save, added, twin, "is not part of the save");
  }
  Tree unlisted = alone;
  unlisted["save.dat"] = testsupport::Checked(testsupport::Unchecked(alone.at("save.dat")));
  unlisted["map2.dat"] = other.at("map2.dat");
  PutSave("save/Default1", unlisted);
  EXPECT_EQ(LoadCurrentGame(game), 1) << cap.Text();
}

// The trigger save of the map the save stands on: one the map's list no longer takes (the
// scenario changed it since) leaves the scenario's trigger state and plays on, which the next
// save writes whole; one cut short or deleted refuses the load.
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
      {"an older list size",
       testsupport::Checked("TRIGGERS: 4\nT: 0 5 1\n\nPOSITIONS: 8 6\nP: 0 0 5\n"),
       "ERROR (LoadSavedTriggerList): Size 4 of saved list mismatch, 5 expected", true},
      {"a T: line with another id",
       testsupport::Checked("TRIGGERS: 5\nT: 0 6 1\n\nPOSITIONS: 8 6\nP: 0 0 6\n"),
       "WARNING: Could not apply trigger save save\\Default1\\trigsave1.dat", true},
      {"deleted", std::nullopt,
       "ERROR (LoadCurrentGame): Save file save\\Default1\\trigsave1.dat is missing", false},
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
    // A trigger save the save itself wrote: listed with its check.
    if (c.played) {
      ASSERT_EQ(StampSaveChecks("save\\Default1", false, "test"), 1);
    }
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
}

// A map whose save fails as the party leaves it is not left: a map left unsaved would be missing
// from every later save. Once its save goes through, a save on the next map and its load bring
// it back as the party left it.
TEST_F(SaveGameTest, AMapWhoseSaveFailsAsThePartyLeavesIsNotLeft) {
  WriteMapData(kMapA, "SAVE: 1\nTRIGGERLIST: 1\nCLIST: 4\nC: 1 1 3 3\nEND\n");
  Start(kMapA);
  game.pcX = 4;
  game.pcY = 2;
  ASSERT_EQ(game.SaveGame(), 1) << cap.Text();
  MoveCreature(1, 6, 2);
  game.triggers->GetByID(5)->flags |= kTriggerDone;
  const Tree before = testsupport::ReadTree("save/Default1");
  const size_t printed = cap.Lines().size();
  plat::FailRenames(1);
  EXPECT_EQ(game.ChangeMap(kMapB, -1, -1, 1), 0);
  plat::FailRenames(0);
  const std::vector<std::string> lines = cap.Lines();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + long(printed), lines.end()),
            (std::vector<std::string>{
                "ERROR (SaveGame): Could not rename save\\Default1 to save\\Default1.old",
                "ERROR (SaveGame): Save failed; save\\Default1 is as it was",
                "ERROR: Failed to save game",
                "ERROR (LeaveMap): Map 1 could not be saved; the party stays on it"}));
  ASSERT_TRUE(game.curMap);
  EXPECT_EQ(game.curMap->mapID, kMapA);
  EXPECT_EQ(game.pcX * 10 + game.pcY, 42);
  EXPECT_EQ(Creature(1)->x * 10 + Creature(1)->y, 62);
  EXPECT_EQ(game.securityCheckPending, 0);
  EXPECT_EQ(testsupport::ReadTree("save/Default1"), before);

  ASSERT_EQ(game.ChangeMap(kMapB, -1, -1, 1), 1) << cap.Text();
  ASSERT_EQ(game.SaveGame(), 1) << cap.Text();
  ASSERT_EQ(LoadCurrentGame(game), 1) << cap.Text();
  EXPECT_EQ(game.curMap->mapID, kMapB);
  ASSERT_EQ(game.ChangeMap(kMapA, -1, -1, 1), 1) << cap.Text();
  ASSERT_NE(Creature(1), nullptr);
  EXPECT_EQ(Creature(1)->x * 10 + Creature(1)->y, 62);
  EXPECT_NE(game.triggers->GetByID(5)->flags & kTriggerDone, 0);
}

}  // namespace
}  // namespace worldtest
