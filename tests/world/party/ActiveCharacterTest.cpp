// The active character made from a character file and bound to the demo scenario's definitions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/characters/PCRecord.h"
#include "data/items/IContainer.h"
#include "data/items/Inventory.h"
#include "data/rules/ClassDef.h"
#include "framework/VPList.h"
#include "world/Game.h"

namespace {

// A game of the demo scenario, then a folder of the test's own for the files it reads.
class ActiveCharacterTest : public ::testing::Test {
 protected:
  ActiveCharacterTest() {
    {
      testsupport::ChangeDir demo(ORVEL_SCENARIO_DIR);
      EXPECT_EQ(game.Init(nullptr, nullptr, 1), 1);
    }
    here = std::make_unique<testsupport::ChangeDir>(dir.path());
    cap = std::make_unique<testsupport::PrintCapture>();
  }
  void Save(const std::string& text) { dir.Write("save/Default1/pc.dat", text); }

  testsupport::TempDir dir;
  CGame game;
  std::unique_ptr<testsupport::ChangeDir> here;
  std::unique_ptr<testsupport::PrintCapture> cap;
};

// A Warden of the demo with the figure's tile 9.
constexpr const char* kWarden =
    "!GENERAL\nBDEF: 6 1000\nDEF: 9 1000\nPOS: 1 6 7 1\n"
    "!CHARACTER\nNAME: Wren\nTYPE: 1 1 1\nATTRIB: 12 14 13 10 11 9\nHP: 12 12\n"
    "!INVENTORY\nINV: 2; 1 1 1\n";

TEST_F(ActiveCharacterTest, TheSavedCharacterIsBoundToTheScenario) {
  game.vehicleDefs->Get(1)->moveSound = 3;
  Save(std::string(kWarden) + "");
  ASSERT_EQ(game.CreatePC(), 1);
  EXPECT_EQ(cap->Text(), "");
  const CPCRecord& pc = *game.activeChar;
  EXPECT_EQ(pc.classDef, game.classes->GetByID(1));
  EXPECT_EQ(pc.inventory->entries->GetAt(0)->def, game.itemDefs->Get(1));
  ASSERT_TRUE(pc.gameFlags);  // an empty flag list
  EXPECT_EQ(pc.gameFlags->GetSize(), 0);
  EXPECT_EQ(game.pcTile, 9);
  EXPECT_EQ(game.stepSound, 2);  // on foot the step sound stays
}

TEST_F(ActiveCharacterTest, AVehicleAboardIsBoundWithItsCargo) {
  game.vehicleDefs->Get(1)->moveSound = 3;
  dir.Write("hero.dat", std::string(kWarden) +
                            "!CHARACTER\nV: 1 1 6 3 0\nINV: 20; 2 2 5\nEND\nVNAME: \"Punt\"\n");
  ASSERT_EQ(game.CreatePCFromFile("hero.dat"), 1);
  EXPECT_EQ(cap->Text(), "");
  const CVehicleObj& boat = *game.activeChar->vehicle;
  EXPECT_EQ(boat.def, game.vehicleDefs->Get(1));
  EXPECT_EQ(boat.hp, boat.def->maxHP);
  EXPECT_EQ(game.stepSound, 3);
  ASSERT_TRUE(boat.cargo && boat.cargo->contents);
  EXPECT_EQ(boat.cargo->contents->GetAt(0)->def, game.itemDefs->Get(2));

  // A vehicle of no definition makes no character.
  dir.Write("hero.dat", std::string(kWarden) + "!CHARACTER\nV: 1 7 6 3 0\n");
  EXPECT_EQ(game.CreatePCFromFile("hero.dat"), 0);
}

TEST_F(ActiveCharacterTest, TheClassComesFromItsID) {
  struct Case {
    const char* type;
    int result;
    const char* name;  // of the class bound
  } cases[] = {
      {"TYPE: 2 1 1", 1, "Hedgewitch"},
      {"TYPE: 0 1 1", 1, "None"},
      {"TYPE: 9 1 1", 0, nullptr},  // no class of that id
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Save(std::string("!CHARACTER\n") + c.type + "\n!INVENTORY\nINV: 2; 1 1 1\n");
    ASSERT_EQ(game.CreatePC(), c.result);
    ASSERT_TRUE(game.activeChar);
    const CClassDef* type = game.activeChar->classDef;
    if (!c.name) continue;
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->name.Get(), c.name);
  }
  EXPECT_EQ(cap->Lines(),
            std::vector<std::string>{"ERROR (Create PC): Class 9 is not in DATA1\\classes.dat"});
  // The class of id 0 is the game's own.
  Save("!CHARACTER\nTYPE: 0 1 1\n!INVENTORY\nINV: 2\n");
  ASSERT_EQ(game.CreatePC(), 1);
  const CClassDef* none = game.activeChar->classDef;
  ASSERT_EQ(game.CreatePC(), 1);
  EXPECT_EQ(game.activeChar->classDef, none);
  EXPECT_EQ(none, game.noClass.get());
}

TEST_F(ActiveCharacterTest, AFileThatCannotBeReadLeavesADefaultCharacter) {
  struct Case {
    const char* path;     // null: the save's
    const char* content;  // null: no file
    const char* line;
  } cases[] = {
      {nullptr, nullptr, "WARNING (Create PC): Could not load PC"},
      {"hero.dat", nullptr, "WARNING (Create PC): Could not load PC from hero.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    cap.reset();
    cap = std::make_unique<testsupport::PrintCapture>();
    ASSERT_EQ(game.CreatePCFromFile(c.path), 1);
    EXPECT_TRUE(cap->HasLine(c.line));
    const CPCRecord& pc = *game.activeChar;
    EXPECT_EQ(pc.baseMoveClass, 5);  // LAND
    EXPECT_EQ(pc.attrib[kAttribSTR], 0);
    EXPECT_STREQ(pc.classDef->name.Get(), "None");
  }
}

TEST_F(ActiveCharacterTest, WithoutItemDefinitionsTheInventoryGoes) {
  game.itemDefs.reset();
  Save(kWarden);
  ASSERT_EQ(game.CreatePC(), 1);
  EXPECT_EQ(game.activeChar->inventory, nullptr);
}

// What the sanitizers watch: no record freed twice or used once freed.
TEST_F(ActiveCharacterTest, TheRecordThatGoesTakesItsPointerWithIt) {
  Save(kWarden);
  ASSERT_EQ(game.CreatePC(), 1);
  ASSERT_EQ(game.CreatePC(), 1);
  // A character of a class that does not exist is made and kept, and goes with the game.
  Save("!CHARACTER\nTYPE: 9 1 1\n!INVENTORY\nINV: 2\n");
  EXPECT_EQ(game.CreatePC(), 0);
  EXPECT_NE(game.activeChar, nullptr);
}

TEST_F(ActiveCharacterTest, APartyMemberIsLetGoNotFreed) {
  Save(kWarden);
  ASSERT_EQ(game.CreatePC(), 1);
  CPCRecord* member = game.activeChar.get();
  CVPList party;
  ASSERT_EQ(party.Init(4), 1);
  ASSERT_EQ(party.Set(2, member), 1);
  game.party = &party;
  ASSERT_EQ(game.CreatePC(), 1);
  EXPECT_NE(game.activeChar.get(), member);
  EXPECT_STREQ(member->creature->def->name.Get(), "Wren");  // still there
  game.party = nullptr;
  delete member;
}

}  // namespace
