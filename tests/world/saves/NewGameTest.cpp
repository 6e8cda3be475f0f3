// New games: the template's character given the creation points, or one the player makes,
// written into a fresh current save and loaded from it; the old save kept until there is one.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "MapChangeGame.h"
#include "TestSupport.h"
#include "data/characters/PCRecord.h"
#include "world/game/ShellServices.h"
#include "world/party/ActiveCharacter.h"

namespace worldtest {
namespace {

// What character creation answers, with the template's character when it answers 1.
int g_creation = 0;

std::unique_ptr<CPCRecord> LoadTemplate(CGame& game) {
  int loaded = 0;
  std::unique_ptr<CPCRecord> pc = LoadNewPCRecord(game, "DATA1\\pc.dat", &loaded);
  EXPECT_EQ(loaded, 1);
  return pc;
}

int CreateCharacter(CGame& game, std::unique_ptr<CPCRecord>* pc) {
  if (g_creation == 1) *pc = LoadTemplate(game);
  return g_creation;
}

constexpr ShellServices kShell = {LoadTemplate, CreateCharacter, nullptr,
                                  nullptr,      nullptr,         nullptr};

class NewGameTest : public ::testing::Test, public MapChangeGame {
 protected:
  // A template on map 2 at (3, 5) facing south, carrying twelve coins of 5 thousandths each.
  NewGameTest() {
    Write("pc.dat",
          "!GENERAL\nBDEF: 6 1000\nDEF: 6 1000\nPOS: 2 3 5 2\n"
          "!CHARACTER\nNAME: Tess\nTYPE: 0 0 0\n"
          "ATTRIB: 10 7 10 12 14 9\nBCSTATS: 2 3 1 6 1\nSAVES: 1 2 3\nHP: 10 10\n"
          "!INVENTORY\nINV: 4; 2 2 12\n");
    game.itemDefs->Get(kCoins)->weight = 5;
    // The save of a game played before.
    dir.Write("save/Default1/pc.dat", "an older hero");
    dir.Write("save/Default1/map1.dat", "an older map");
    SetShellServices(&kShell);
  }
  ~NewGameTest() override { SetShellServices(nullptr); }

  std::map<std::string, std::string> Save() const { return testsupport::ReadTree("save/Default1"); }
};

TEST_F(NewGameTest, TheTemplateTakesTheCreationPoints) {
  using Six = std::array<int16_t, 6>;
  const struct Case {
    const char* what;
    int16_t points;
    float abMult, ddbMult;
    int16_t saveMod, weightMult;
    Six attrib;                   // STR DEX CON INT WIS CHA
    std::array<int16_t, 3> ac;    // AC, AB and DDB parts
    std::array<int16_t, 3> save;  // REF FORT WILL
    uint32_t maxWeight;
  } cases[] = {
      {"17 points: 2 each; DEX 9 x 1.5 adds 13",
       17,
       1.5f,
       1.0f,
       2,
       3,
       {12, 9, 12, 14, 16, 11},
       {14, 16, 13},
       {12, 16, 21},
       72000},
      {"5 points: nothing",
       5,
       1.0f,
       1.0f,
       0,
       2,
       {10, 7, 10, 12, 14, 9},
       {12, 10, 11},
       {8, 12, 17},
       40000},
      {"-7 points: 1 less each",
       -7,
       1.0f,
       0.25f,
       -1,
       1,
       {9, 6, 9, 11, 13, 8},
       {11, 9, 3},
       {6, 10, 15},
       18000},
      {"an AB part below 0 clamped",
       0,
       -2.0f,
       1.0f,
       0,
       1,
       {10, 7, 10, 12, 14, 9},
       {12, 0, 11},
       {8, 12, 17},
       20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.CCPOINTS = c.points;
    game.CCABMULT = c.abMult;
    game.CCDDBMULT = c.ddbMult;
    game.CCSAVEMOD = c.saveMod;
    game.CCWEIGHTMULT = c.weightMult;
    ASSERT_EQ(NewGameDChar(game), 1) << cap.Text();
    EXPECT_EQ(cap.Text(), "");
    // The game has loaded the character the new save holds.
    const CPCRecord& pc = *game.activeChar;
    EXPECT_EQ(Six(std::to_array(pc.attrib)), c.attrib);
    EXPECT_EQ(
        (std::array<int16_t, 3>{pc.bcStats[kStatAC], pc.bcStats[kStatAB], pc.bcStats[kStatDDB]}),
        c.ac);
    const CCreatureDef& def = *pc.creature->def;
    EXPECT_EQ((std::array<int16_t, 3>{def.ac, def.ab, def.damageBonus}), c.ac);
    EXPECT_EQ(def.damageDiceCount * 10 + def.damageDiceSides, 16);
    EXPECT_EQ((std::array<int16_t, 3>{def.refSave, def.fortSave, def.willSave}), c.save);
    EXPECT_EQ(pc.maxWeight, c.maxWeight);
    EXPECT_EQ(pc.weight, 60u);
    EXPECT_EQ(game.arrivalKind, 2);
    EXPECT_EQ(game.curMap->mapID, kMapB);
    EXPECT_EQ(game.pcX * 10 + game.pcY, 35);
    EXPECT_EQ(game.facing, 2);
    EXPECT_EQ(Save().count("map1.dat"), 0u);
  }
}

TEST_F(NewGameTest, TheOldSaveStaysUntilThereIsACharacterToWrite) {
  const auto before = Save();
  g_creation = 2;
  EXPECT_EQ(game.NewGameCreateChar(), 2);
  EXPECT_EQ(Save(), before);
  g_creation = 0;
  EXPECT_EQ(game.NewGameCreateChar(), 0);
  EXPECT_EQ(Save(), before);
  EXPECT_EQ(game.activeChar, nullptr);
  SetShellServices(nullptr);
  EXPECT_EQ(NewGameDChar(game), 0);
  EXPECT_EQ(Save(), before);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR (NewGameDChar): LoadPCTemplate failed"});

  SetShellServices(&kShell);
  g_creation = 1;
  ASSERT_EQ(game.NewGameCreateChar(), 1) << cap.Text();
  EXPECT_EQ(Save().count("map1.dat"), 0u);
  EXPECT_NE(Save().at("pc.dat").find("NAME: Tess"), std::string::npos);
  EXPECT_EQ(game.arrivalKind, 2);
  EXPECT_STREQ(game.activeChar->creature->def->name.Get(), "Tess");
  // Made by the player, the character takes no creation points of the template's kind.
  EXPECT_EQ(game.activeChar->attrib[kAttribDEX], 7);
}

}  // namespace
}  // namespace worldtest
