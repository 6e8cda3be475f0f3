// Loading before play: the current save's character on its map and cell, a named save copied
// into the place of the current one, and the warning for a save of another version.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "KeyAnswers.h"
#include "PrintCapture.h"
#include "MapChangeGame.h"
#include "TestSupport.h"
#include "data/characters/PCRecord.h"
#include "data/saves/SaveChecks.h"
#include "framework/TypedArrays.h"
#include "platform/Platform.h"
#include "world/party/Party.h"

namespace worldtest {
namespace {

using Tree = std::map<std::string, std::string>;

class LoadGameTest : public ::testing::Test, public MapChangeGame {
 protected:
  // The current save of a character on map 1 and a named save of one on map 2.
  LoadGameTest() {
    WriteSave("Default1", "POS: 1 5 4 2\n", "LIGHT: 30 2\n");
    WriteSave("game1", "POS: 2 6 1 3\n", "LIGHT: 12 1\n");
  }
  ~LoadGameTest() override { plat::FailCopyAfter(-1); }

  // pc: the character's POS: line. A save holds the file of the map its character stands on,
  // and a save.dat that always has its BORDERDIR: line.
  void WriteSave(const std::string& folder, const std::string& pc, const std::string& save) {
    dir.Write("save/" + folder + "/pc.dat",
              "!GENERAL\n" + pc + "!CHARACTER\nHP: 5 5\n!INVENTORY\nINV: 4; 2 2 1\n");
    dir.Write("save/" + folder + "/save.dat", save + "BORDERDIR: 0\n");
    const std::string map = std::to_string(std::stoi(pc.substr(std::strlen("POS: "))));
    dir.Write("save/" + folder + "/map" + map + ".dat",
              "CLIST: 4\nEND\nVLIST: 4\nEND\nILIST: 4\nEND\n");
  }
  Tree Folder(const std::string& name) const { return testsupport::ReadTree("save/" + name); }

  KeyAnswers answers;
};

TEST_F(LoadGameTest, TheCharacterStandsWhereItsFigureStandsUnlessOffTheMap) {
  const struct {
    const char* pos;
    int x, y;
    uint8_t facing;
  } cases[] = {
      {"POS: 1 5 4 2\n", 5, 4, 2},
      // Map 1's start is (2, 3) facing east.
      {"POS: 1 -1 4 255\n", 2, 4, 1},
      {"POS: 1 5 -1 0\n", 5, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pos);
    WriteSave("Default1", c.pos, "LIGHT: 30 2\n");
    ASSERT_EQ(LoadCurrentGame(game), 1) << cap.Text();
    EXPECT_EQ(game.curMap->mapID, kMapA);
    EXPECT_EQ(game.pcX * 10 + game.pcY, c.x * 10 + c.y);
    EXPECT_EQ(game.facing, c.facing);
    EXPECT_EQ(game.arrivalKind, 1);
    EXPECT_EQ(game.lightPoints, 30);
  }
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(LoadGameTest, AScenarioWithAPartyButNoPartyFileLoadsTheSingleCharacter) {
  game.PARTY = 4;
  ASSERT_EQ(LoadCurrentGame(game), 1);
  EXPECT_EQ(cap.Text(), "");
  EXPECT_EQ(game.party, nullptr);
  ASSERT_NE(game.activeChar, nullptr);
  EXPECT_EQ(game.pcX * 10 + game.pcY, 54);
}

TEST_F(LoadGameTest, ANamedSaveTakesThePlaceOfTheCurrentOneWhole) {
  // A map file of the current save, and a copy left aside by a load that failed before.
  dir.Write("save/Default1/map3.dat", "SAVE: 1\n");
  dir.Write("save/Default1.tmp/map4.dat", "SAVE: 1\n");
  ASSERT_EQ(game.LoadGame("save\\game1"), 1) << cap.Text();
  EXPECT_EQ(Folder("Default1"), Folder("game1"));
  EXPECT_FALSE(std::filesystem::exists("save/Default1.tmp"));
  EXPECT_FALSE(std::filesystem::exists("save/Default1.load"));
  EXPECT_EQ(game.curMap->mapID, kMapB);
  EXPECT_EQ(game.lightPoints, 12);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(LoadGameTest, ACopyThatFailsLeavesTheCurrentSave) {
  const Tree current = Folder("Default1"), named = Folder("game1");
  plat::FailCopyAfter(1);  // the second file
  EXPECT_EQ(game.LoadGame("save\\game1"), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{
                             "ERROR (LoadNamedGame): Could not copy directory save\\game1 to "
                             "save\\Default1"});
  EXPECT_EQ(LoadNamedGame(game, "save\\game2"), 0);
  for (const char* left : {"Default1.tmp", "Default1.load"})
    EXPECT_FALSE(std::filesystem::exists(std::string("save/") + left)) << left;
  EXPECT_EQ(Folder("Default1"), current);
  EXPECT_EQ(Folder("game1"), named);
  EXPECT_EQ(game.activeChar, nullptr);
}

TEST_F(LoadGameTest, ASaveOfAnotherVersionIsWarnedOf) {
  game.saveVersion.reset(AllocString("2"));
  dir.Write("save/Default1/version.dat", "MAIN: 1\n");
  dir.Write("save/game1/version.dat", "MAIN: 2\n");
  answers.Type("key Y\nkey N\n");
  EXPECT_EQ(game.CheckSaveVersion(nullptr), 2);
  EXPECT_EQ(cap.Lines().back(), "Do you wish to cancel? YES");
  EXPECT_NE(cap.Text().find("WARNING: This save is version 1 but the current save version is 2."),
            std::string::npos);
  EXPECT_EQ(game.CheckSaveVersion(nullptr), 1);
  EXPECT_EQ(cap.Lines().back(), "Do you wish to cancel? NO");
  const size_t printed = cap.Lines().size();
  EXPECT_EQ(game.CheckSaveVersion("save\\game1"), 1);
  EXPECT_EQ(cap.Lines().size(), printed);
}

// Checked before the warning, a damaged save is never offered for conversion.
TEST_F(LoadGameTest, ADamagedSaveIsRefusedBeforeItsVersionIsAskedAbout) {
  game.saveVersion.reset(AllocString("2"));
  for (const char* folder : {"Default1", "game1"}) {
    SCOPED_TRACE(folder);
    const std::string path = std::string("save/") + folder;
    dir.Write(path + "/version.dat", "MAIN: 1\n");
    ASSERT_EQ(StampSaveChecks(path.c_str(), false, "Test"), 1);
    std::string version = testsupport::ReadFile(path + "/version.dat");
    version.replace(version.find("MAIN: 1"), 7, "MAIN: 3");
    dir.Write(path + "/version.dat", version);
    const Tree saved = Folder(folder);
    testsupport::PrintCapture printed;
    answers.Type("key N\n");
    EXPECT_EQ(game.CheckSaveVersion(folder == std::string("game1") ? "save\\game1" : nullptr), 0);
    EXPECT_EQ(printed.Lines(), std::vector<std::string>{"ERROR (LoadCurrentGame): Save file save\\" +
                                                        std::string(folder) +
                                                        "\\version.dat is damaged"});
    EXPECT_EQ(Folder(folder), saved);
  }
}

// Every scenario of the folder shares the named saves: a save that save.dat tells is another
// scenario's is refused before its version is asked about, the current one as a named one, and
// nothing is copied; one without DATAID: loads as before.
TEST_F(LoadGameTest, ASaveOfAnotherScenarioIsRefusedBeforeItsVersionIsAskedAbout) {
  game.saveVersion.reset(AllocString("2"));
  for (const char* folder : {"Default1", "game1"}) {
    SCOPED_TRACE(folder);
    const bool named = folder == std::string("game1");
    const std::string path = std::string("save/") + folder;
    dir.Write(path + "/save.dat", "DATAID: 2\nBORDERDIR: 0\n");
    ASSERT_EQ(StampSaveChecks(path.c_str(), false, "Test"), 1);
    const Tree saved = Folder(folder), current = Folder("Default1");
    testsupport::PrintCapture printed;
    EXPECT_EQ(game.CheckSaveVersion(named ? "save\\game1" : nullptr), 0);
    EXPECT_EQ(game.LoadGame(named ? "save\\game1" : nullptr), 0);
    const std::string said = named ? "ERROR (LoadNamedGame): Save save\\game1 belongs to scenario "
                                     "2, not to scenario 1"
                                   : "ERROR (LoadCurrentGame): Save save\\Default1 belongs to "
                                     "scenario 2, not to scenario 1";
    EXPECT_EQ(printed.Lines(), (std::vector<std::string>{said, said}));
    EXPECT_EQ(Folder(folder), saved);
    EXPECT_EQ(Folder("Default1"), current);
    dir.Write(path + "/save.dat", "BORDERDIR: 0\n");
    ASSERT_EQ(StampSaveChecks(path.c_str(), false, "Test"), 1);
  }
  answers.Type("key N\n");
  EXPECT_EQ(game.CheckSaveVersion("save\\game1"), 1);
  EXPECT_EQ(game.LoadGame("save\\game1"), 1) << cap.Text();
}

// A save without checks whose character file is a link to another file of its folder: the
// check reads the file it leads to, and so does the copy the load makes.
TEST_F(LoadGameTest, ANamedSaveIsCopiedThroughALinkToAFileOfItsOwn) {
  std::filesystem::rename("save/game1/pc.dat", "save/game1/hero.dat");
  std::filesystem::create_symlink("hero.dat", "save/game1/pc.dat");
  ASSERT_EQ(game.LoadGame("save\\game1"), 1) << cap.Text();
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("save/Default1/pc.dat")));
  EXPECT_EQ(testsupport::ReadFile("save/Default1/pc.dat"), testsupport::ReadFile("save/game1/hero.dat"));
  EXPECT_EQ(game.curMap->mapID, kMapB);
}

// A refused load says what is wrong and nothing else, and leaves the save as it was.
TEST_F(LoadGameTest, ARefusedLoadNamesOnlyItsCause) {
  // The blank character that takes the place of one not read has no pack to bind.
  const char* kBlank = "WARNING (Create PC): Failed to initialize inventory";
  const std::string pcOnMap1 = "!GENERAL\nPOS: 1 5 4 2\n!CHARACTER\nHP: 5 5\n";
  const struct {
    const char* what;
    std::string file, text;  // a file of the current save written so; empty text: deleted
    std::vector<std::string> printed;
  } cases[] = {
      {"a flag list that does not read",
       "pc.dat",
       pcOnMap1 + "FLAGS: -1\n!INVENTORY\nINV: 4; 2 2 1\n",
       {"ERROR (LoadCreateBListOpenFile): Invalid list size -1",
        "WARNING (Create PC): Could not load PC", kBlank}},
      {"a character file cut short",
       "pc.dat",
       pcOnMap1,
       {"ERROR (LoadPC): save\\Default1\\pc.dat ends before its inventory",
        "WARNING (Create PC): Could not load PC", kBlank}},
      {"no character file",
       "pc.dat",
       "",
       {"ERROR (LoadPC): Could not open file: save\\Default1\\pc.dat",
        "WARNING (Create PC): Could not load PC", kBlank}},
      // Map 1 is 8 x 6.
      {"a cell off the map",
       "pc.dat",
       "!GENERAL\nPOS: 1 8 2 2\n!CHARACTER\nHP: 5 5\n!INVENTORY\nINV: 4; 2 2 1\n",
       {"ERROR (LoadCurrentGame): The party's cell 8 2 lies off map 1 (8 x 6)"}},
      // The map the party left keeps its stack order or its grid, but its data file is gone.
      {"a visited map's stack order without its file",
       "qmstack3.dat",
       "C 1 1: 1\n",
       {"ERROR (LoadCurrentGame): Save file save\\Default1\\map3.dat is missing"}},
      {"a visited map's grid without its file",
       "12.map",
       "grid",
       {"ERROR (LoadCurrentGame): Save file save\\Default1\\map12.dat is missing"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all("save/Default1");
    WriteSave("Default1", "POS: 1 5 4 2\n", "LIGHT: 30 2\n");
    if (c.text.empty())
      std::filesystem::remove("save/Default1/" + c.file);
    else
      dir.Write("save/Default1/" + c.file, c.text);
    const Tree saved = Folder("Default1");
    testsupport::PrintCapture printed;
    EXPECT_EQ(LoadCurrentGame(game), 0);
    EXPECT_EQ(printed.Lines(), c.printed);
    EXPECT_EQ(Folder("Default1"), saved);
  }
  // A visited map whose file is there loads.
  std::filesystem::remove_all("save/Default1");
  WriteSave("Default1", "POS: 1 5 4 2\n", "LIGHT: 30 2\n");
  dir.Write("save/Default1/qmstack2.dat", "");
  dir.Write("save/Default1/map2.dat", "CLIST: 4\nEND\n");
  EXPECT_EQ(LoadCurrentGame(game), 1) << cap.Text();
}

// The scenario's character template counts the flags the scenario uses now.
TEST_F(LoadGameTest, ASaveWithFewerFlagsThanTheScenarioGetsTheNewOnesCleared) {
  const struct {
    const char* saved;     // the save's FLAGS: line
    const char* scenario;  // the template's, null: no template
    int size;
  } cases[] = {
      {"FLAGS: 16; 3 1; 16 2", "FLAGS: 32; 20 9", 32},
      {"FLAGS: 40; 3 1; 16 2", "FLAGS: 32", 40},
      {"FLAGS: 16; 3 1; 16 2", nullptr, 16},
      {"FLAGS: 16; 3 1; 16 2", "HP: 5 5", 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved + std::string(" ") + (c.scenario ? c.scenario : "no template"));
    dir.Write("save/Default1/pc.dat", std::string("!GENERAL\nPOS: 1 5 4 2\n!CHARACTER\nHP: 5 5\n") +
                                          c.saved + "\n!INVENTORY\nINV: 4; 2 2 1\n");
    if (c.scenario)
      Write("pc.dat", std::string("!CHARACTER\n") + c.scenario + "\n");
    else
      std::filesystem::remove(dir.File("DATA1/pc.dat"));
    ASSERT_EQ(LoadCurrentGame(game), 1) << cap.Text();
    const CBList* flags = game.activeChar->gameFlags.get();
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->GetSize(), c.size);
    std::string set;
    for (int flag = 1; flag <= flags->GetSize(); ++flag) {
      uint8_t value = 0;
      EXPECT_EQ(flags->Get(flag, &value), 1);
      if (value) set += std::to_string(flag) + "=" + std::to_string(value) + " ";
    }
    EXPECT_EQ(set, "3=1 16=2 ");
  }
  EXPECT_EQ(cap.Text(), "");
}

// Every member of a party, not only the active one, gets the flags the scenario added.
TEST_F(LoadGameTest, EveryMemberOfAPartyGetsTheNewFlags) {
  game.PARTY = 4;
  Write("pc.dat", "!CHARACTER\nFLAGS: 32\n");
  const std::string member =
      "!GENERAL\nPOS: 1 5 4 2\n!CHARACTER\nHP: 5 5\nFLAGS: 16; 3 1\n!INVENTORY\nINV: 4; 2 2 1\n";
  dir.Write("save/Default1/pc.dat", member);
  dir.Write("save/Default1/pc2.dat", member);
  for (const char* party : {"LIST: 2\nPC: 1\nACTIVE\nPC: 2\n", "LIST: 2\nPC: 1\nPC: 2\nACTIVE\n"}) {
    SCOPED_TRACE(party);
    dir.Write("save/Default1/party.dat", party);
    ASSERT_EQ(LoadCurrentGame(game), 1) << cap.Text();
    ASSERT_NE(game.party, nullptr);
    for (int slot = 1; slot <= 2; ++slot) {
      SCOPED_TRACE(slot);
      const CPCRecord* loaded = GetPartyMember(game.party, slot);
      ASSERT_NE(loaded, nullptr);
      ASSERT_NE(loaded->gameFlags, nullptr);
      EXPECT_EQ(loaded->gameFlags->GetSize(), 32);
      uint8_t value = 0;
      EXPECT_EQ(loaded->gameFlags->Get(3, &value), 1);
      EXPECT_EQ(value, 1);
    }
  }
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace
}  // namespace worldtest
