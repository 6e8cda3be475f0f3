// save.dat, the current save folder of a new game, and DefaultsLast.dat.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "world/Game.h"
#include "world/saves/GameDat.h"

namespace {

namespace fs = std::filesystem;

using Fields = std::map<std::string, int>;

// Every field that save.dat carries.
Fields Read(const CGame& g) {
  // Keyed by name and widened to int, so that one comparison covers all fields and a failure shows
  // which one differs. A field newly saved has to be added here and in Fill(), or the tests below
  // will not notice when it is lost.
  return {{"exitMap", g.exitMap},
          {"exitX", g.exitX},
          {"exitY", g.exitY},
          {"exitMap2", g.exitMap2},
          {"exitX2", g.exitX2},
          {"exitY2", g.exitY2},
          {"exitMap3", g.exitMap3},
          {"exitX3", g.exitX3},
          {"exitY3", g.exitY3},
          {"lightPoints", g.lightPoints},
          {"lightPower", g.lightPower},
          {"lightTimer", g.lightTimer},
          {"foodRate", g.foodRate},
          {"foodTimer", g.foodTimer},
          {"extraTurns", g.extraTurns},
          {"won", g.won},
          {"borderDir", g.borderDir},
          {"terrainDelay", g.terrainDelay},
          {"terrainEffect", g.terrainEffect},
          {"terrainPoints", g.terrainPoints},
          {"terrainRatePoints", g.terrainRatePoints},
          {"terrainTurnRate", g.terrainTurnRate}};
}

// Each field a value of its own that no file line below gives.
void Fill(CGame& g) {
  // Some values probe the width and sign of what is stored: 65000 and 40000 do not fit a signed
  // 16-bit number, 300 does not fit a byte, and the negative coordinates must keep their sign.
  g.exitMap = 65000;
  g.exitX = -3;
  g.exitY = 40;
  g.exitMap2 = 2;
  g.exitX2 = 5;
  g.exitY2 = -6;
  g.exitMap3 = 3;
  g.exitX3 = 7;
  g.exitY3 = 8;
  g.lightPoints = 300;
  g.lightPower = -2;
  g.lightTimer = 11;
  g.foodRate = 12;
  g.foodTimer = 13;
  g.extraTurns = 14;
  g.won = 1;
  g.borderDir = 3;
  g.terrainDelay = 15;
  g.terrainEffect = 40000;
  g.terrainPoints = 16;
  g.terrainRatePoints = 17;
  g.terrainTurnRate = 18;
}

// The number of definitions also fixes the length of a loaded inventory order: with 4 of them, an
// order of two numbers is filled up with zeros to four.
std::unique_ptr<CItemDefList> ItemDefs(int size) {
  auto defs = std::make_unique<CItemDefList>();
  EXPECT_EQ(defs->Init(size), 1);
  return defs;
}

// No list and a list without entries both give an empty vector, so a test that cares about the
// difference checks the pointer itself.
std::vector<int> Order(const CInvOrderList* list) {
  return list ? std::vector<int>(list->GetData(), list->GetData() + list->GetCount())
              : std::vector<int>{};
}

class GameDatTest : public ::testing::Test {
 protected:
  GameDatTest() {
    fs::create_directories("save/Default1");
    game.itemDefs = ItemDefs(4);
  }
  void WriteDat(const std::string& text) { dir_.Write("save/Default1/save.dat", text); }
  std::string Dat() const { return testsupport::ReadFile(dir_.File("save/Default1/save.dat")); }

  // The order of these members matters. cd_ needs the path of dir_, and since members are
  // destroyed in reverse, it goes before the folder does. The constructor's body runs after all of
  // them, so its relative paths already lie in the temporary folder.
  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_{dir_.path()};
  testsupport::PrintCapture cap;
  CGame game;
};

TEST_F(GameDatTest, EveryFieldComesBack) {
  Fill(game);
  game.loadFlags = kLoadFlagInvOrder;
  game.userInvOrder = std::make_unique<CInvOrderList>();
  // The list takes over the array, so nothing is freed here. Its flag is set above, just as
  // loading an order sets it.
  game.userInvOrder->Attach(std::unique_ptr<uint16_t[]>(new uint16_t[4]{3, 0, 1, 2}), 4);
  ASSERT_EQ(SaveGameDat(game), 1);
  EXPECT_EQ(Dat(),
            "QUENDALIRAFILE DATA V1\n\n"
            "DATAID: 1\n"
            "EXITMAP: 65000 -3 40\n"
            "EXITMAP2: 2 5 -6\n"
            "EXITMAP3: 3 7 8\n"
            "LIGHT: 300 -2\n"
            "LIGHTTIMER: 11\n"
            "FOOD: 12 13\n"
            "XTURNS: 14\n"
            "WON: 1\n"
            "BORDERDIR: 3\n"
            "TES: 15\n"
            "TESPOINTS: 40000 16 17 18\n"
            "INVORDER: 3 0 1 2 \n");

  // A fresh game, so that whatever equals the saved one must have come from the file. It needs
  // item definitions of its own before an order can be loaded.
  CGame loaded;
  loaded.itemDefs = ItemDefs(4);
  ASSERT_EQ(LoadGameDat(loaded), 1);
  EXPECT_EQ(Read(loaded), Read(game));
  EXPECT_EQ(Order(loaded.userInvOrder.get()), (std::vector<int>{3, 0, 1, 2}));
  EXPECT_EQ(loaded.loadFlags, kLoadFlagInvOrder);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(GameDatTest, OnlyWhatIsSetIsWritten) {
  // Each of these is the lesser half of a pair: a food rate with no timer, a light power with no
  // points, terrain points with no effect. Alone they bring out no line, while BORDERDIR is
  // written even at 0.
  game.foodRate = 5;  // without a timer running
  game.lightPower = 4;
  game.terrainPoints = 2;
  game.userInvOrder = std::make_unique<CInvOrderList>();  // not read from a save
  ASSERT_EQ(SaveGameDat(game), 1);
  EXPECT_EQ(Dat(), "QUENDALIRAFILE DATA V1\n\nDATAID: 1\nBORDERDIR: 0\n");
}

TEST_F(GameDatTest, TheKeywordsPresentSetTheirFields) {
  Fill(game);
  const Fields filled = Read(game);
  WriteDat("BORDERDIR: 2\n");
  ASSERT_EQ(LoadGameDat(game), 1);
  // Loading resets nothing beforehand: fields whose keyword is absent keep what Fill() gave them.
  Fields expected = filled;
  expected["borderDir"] = 2;
  EXPECT_EQ(Read(game), expected);

  WriteDat("FOOD: 5 3\nDATAID: 7\nUNKNOWN: 1\n");
  ASSERT_EQ(LoadGameDat(game), 1);
  // borderDir stays 2 from the first file, as this one does not mention it. The foreign DATAID
  // neither changes the scenario nor stops the load, and the unknown keyword is passed over in
  // silence.
  expected["foodRate"] = 5;
  expected["foodTimer"] = 3;
  EXPECT_EQ(Read(game), expected);
  EXPECT_EQ(game.scenarioID, 1);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(GameDatTest, ValuesThatAreNoNumbers) {
  const struct {
    const char* line;
    // Names only the fields that end up different from Fill(); an empty map means that the line
    // changes nothing.
    Fields changed;
  } cases[] = {
      // The byte fields read through a number of their own take 0 ...
      {"LIGHTTIMER: x", {{"lightTimer", 0}}},
      {"XTURNS: x", {{"extraTurns", 0}}},
      {"WON: x", {{"won", 0}}},
      {"BORDERDIR: x", {{"borderDir", 0}}},
      {"LIGHTTIMER:  ", {{"lightTimer", 0}}},  // blanks are no number either
      // ... the others keep theirs, and so does every field of a keyword alone on its line.
      {"EXITMAP: x", {}},
      {"LIGHT: x", {}},
      {"FOOD: x", {}},
      {"TES: x", {}},
      {"TESPOINTS: x 1 2 3", {}},
      {"LIGHTTIMER:", {}},
      {"WON:", {}},
      // Values are read as far as they are numbers.
      {"EXITMAP2: 9 x 4", {{"exitMap2", 9}}},
      {"TESPOINTS: 7", {{"terrainEffect", 7}}},
      {"TESPOINTS: 7 300 x", {{"terrainEffect", 7}, {"terrainPoints", 44}}},
      {"LIGHTTIMER: 258", {{"lightTimer", 2}}},
      {"XTURNS: -1", {{"extraTurns", 255}}},
  };
  // Reading stops at the first word that is no number: "9 x 4" sets exitMap2 and leaves exitY2 at
  // -6 instead of giving it the 4. Byte fields keep the low eight bits, so 258 becomes 2, 300
  // becomes 44 and -1 becomes 255.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The game is shared by all cases, so it is filled anew to wipe out what the previous line
    // changed.
    Fill(game);
    Fields expected = Read(game);
    for (const auto& [name, value] : c.changed) expected[name] = value;
    WriteDat(std::string(c.line) + "\n");
    ASSERT_EQ(LoadGameDat(game), 1);
    EXPECT_EQ(Read(game), expected);
  }
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(GameDatTest, ASecondInventoryOrderReplacesTheFirst) {
  WriteDat("INVORDER: 1 2 3 4\nINVORDER: 4 3\n");
  ASSERT_EQ(LoadGameDat(game), 1);
  // The shorter second order replaces the whole list: its tail is zeros, not the 3 4 left from the
  // first.
  EXPECT_EQ(Order(game.userInvOrder.get()), (std::vector<int>{4, 3, 0, 0}));
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"WARNING (LoadGameDat): Inventory order "
                                                   "already defined; deleting existing list"}));
  EXPECT_EQ(game.loadFlags, kLoadFlagInvOrder);
}

TEST_F(GameDatTest, AnInventoryOrderWithoutItemsFails) {
  game.itemDefs.reset();
  WriteDat("INVORDER: 1 2\nWON: 1\n");
  // A failed order does not fail the load: the result is still 1, the flag is set although no list
  // exists, and the WON line after it is read.
  ASSERT_EQ(LoadGameDat(game), 1);
  EXPECT_EQ(game.userInvOrder, nullptr);
  EXPECT_EQ(game.loadFlags, kLoadFlagInvOrder);
  EXPECT_EQ(game.won, 1);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"ERROR (LoadInvOrder): Failed to load or create list",
                                      "ERROR (LoadGameDat): Failed to load inventory order"}));
}

TEST_F(GameDatTest, WithoutTheFolder) {
  fs::remove_all("save/Default1");
  // A missing save is reported by the result alone; the only text checked below comes from the
  // failed save.
  EXPECT_EQ(LoadGameDat(game), 0);
  EXPECT_EQ(SaveGameDat(game), 0);
  EXPECT_EQ(cap.Text(), "ERROR (SaveGameDat): Could not open file: save\\Default1\\save.dat");
}

TEST_F(GameDatTest, ANewGameStartsFromAnEmptySaveFolder) {
  dir_.Write("save/Default1/save.dat", "old");
  dir_.Write("save/Default1/sub/map1.dat", "old");
  dir_.Write("save/Default2/save.dat", "other scenario");
  game.saveVersion.reset(AllocString("5"));
  ASSERT_EQ(PrepNewGame(game), 1);
  // Everything in the folder goes, subfolders included, and version.dat is written because a save
  // version is set. Without one, as further down, the folder stays empty.
  EXPECT_EQ(
      testsupport::ReadTree("save/Default1"),
      (std::map<std::string, std::string>{{"version.dat", "QUENDALIRAFILE DATA V1\n\nMAIN: 5\n"}}));
  EXPECT_EQ(testsupport::ReadFile("save/Default2/save.dat"), "other scenario");

  // With the parent gone too, both levels have to be created.
  fs::remove_all("save");
  game.saveVersion.reset();
  ASSERT_EQ(PrepNewGame(game), 1);
  EXPECT_TRUE(testsupport::ReadTree("save/Default1").empty());
  EXPECT_TRUE(fs::is_directory("save/Default1"));
  EXPECT_EQ(cap.Text(), "");
}

// What stands where the current save folder should be, when it is no folder, holds nothing the
// player saved: the new game's folder takes its place. What a link leads to stays, and so do
// the named saves beside it.
TEST_F(GameDatTest, ANewGameTakesThePlaceOfAnythingThatIsNoFolder) {
  dir_.Write("save/named/save.dat", "a named save");
  const std::string path = dir_.File("save/Default1");
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a file", [&] { dir_.Write("save/Default1", "not a save"); }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"a link to a named save",
       [&] { fs::create_directory_symlink(dir_.File("save/named"), path); }},
      {"a link that leads nowhere", [&] { fs::create_symlink(dir_.File("gone"), path); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes a link itself and not what it leads to, so the named save survives the change from
    // case to case.
    fs::remove_all(path);
    // An ASSERT inside make() only leaves that lambda; the loop goes on, though the test is marked
    // as failed.
    c.make();
    testsupport::PrintCapture lines;
    ASSERT_EQ(PrepNewGame(game), 1) << lines.Text();
    // symlink_status does not follow links. A plain is_directory(path) would also accept a link to
    // the named save that was left in place.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(path)));
    EXPECT_TRUE(testsupport::ReadTree("save/Default1").empty());
    // Clearing the folder through the link would have emptied this save.
    EXPECT_EQ(testsupport::ReadTree("save/named"),
              (std::map<std::string, std::string>{{"save.dat", "a named save"}}));
  }
}

class DefaultsLastTest : public GameDatTest {
 protected:
  void WriteDefaults(const std::string& text) { dir_.Write("DATA1/DefaultsLast.dat", text); }
};

TEST_F(DefaultsLastTest, TheOrderIsTakenWhenNoneIsHeld) {
  // The file is optional: its absence counts as success and prints nothing.
  EXPECT_EQ(LoadGameDefaultsLastFile(game, nullptr), 1);  // no file
  EXPECT_EQ(game.userInvOrder, nullptr);
  WriteDefaults("# the player's order\nINVORDER: 2 1\n");
  EXPECT_EQ(LoadGameDefaultsLastFile(game, nullptr), 1);
  EXPECT_EQ(Order(game.userInvOrder.get()), (std::vector<int>{2, 1, 0, 0}));
  WriteDefaults("INVORDER: 4 4\n");
  EXPECT_EQ(LoadGameDefaultsLastFile(game, nullptr), 1);
  // An order already held wins without a warning, whereas a second INVORDER in save.dat replaces
  // the first. The flag stays 0 too, so an order from the defaults is not marked as one from a
  // save.
  EXPECT_EQ(Order(game.userInvOrder.get()), (std::vector<int>{2, 1, 0, 0}));
  EXPECT_EQ(game.loadFlags, 0);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(DefaultsLastTest, WithAKeywordOnlyItsLinesAreLookedAt) {
  // The order is a line's first word or nothing.
  WriteDefaults("OTHER: INVORDER: 3\nINVORDER: 1\n");
  // The first line passes the filter, but its INVORDER: is the second word and is not taken; the
  // second line is filtered out.
  EXPECT_EQ(LoadGameDefaultsLastFile(game, "OTHER:"), 1);
  EXPECT_EQ(game.userInvOrder, nullptr);
  EXPECT_EQ(LoadGameDefaultsLastFile(game, "INVORDER:"), 1);
  EXPECT_EQ(Order(game.userInvOrder.get()), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(DefaultsLastTest, AnOrderThatCannotBeLoadedFails) {
  game.itemDefs.reset();
  WriteDefaults("INVORDER: 1\n");
  // Here the failure is passed on as 0, while LoadGameDat reports the same trouble and still
  // returns 1.
  EXPECT_EQ(LoadGameDefaultsLastFile(game, nullptr), 0);
  EXPECT_EQ(cap.Lines().back(), "ERROR (LoadGameDefaultsLastFile): Could not load inventory order");
}

}  // namespace
