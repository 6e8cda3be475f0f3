// The demo scenario's rule tables load from the built scenario folder without a message.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/rules/CSpells.h"
#include "data/rules/ClassDef.h"
#include "data/rules/Effects.h"
#include "data/stores/Stores.h"
#include "data/treasure/TreasureExFile.h"
#include "data/treasure/TreasureTable.h"

namespace {

// The loaders get only a scenario number and open their files relative to the current folder, so
// each test here first changes into the built scenario folder.
TEST(DemoRuleTablesTest, ClassesRacesAndGendersLoad) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  // The cast is needed because the braced list must have a single element type, and a bare nullptr
  // would not match the string literals.
  for (const char* section : {static_cast<const char*>(nullptr), "RACES", "GENDER"}) {
    // The trace needs a real string, so the null section is shown as "classes".
    SCOPED_TRACE(section ? section : "classes");
    std::unique_ptr<CClassList> list = LoadClassesDat(1, section);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCapacity(), 2);
    EXPECT_NE(list->GetByID(1), nullptr);
    EXPECT_NE(list->GetByID(2), nullptr);
  }
  EXPECT_EQ(cap.Text(), "");
}

TEST(DemoRuleTablesTest, TheWardenMayUseEveryKindOfArmsAndTheHedgewitchNoBow) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  std::unique_ptr<CClassList> classes = LoadClassesDat(1, nullptr);
  ASSERT_NE(classes, nullptr);
  // The kinds of arms of objdefs.dat: 1 blades, 2 bows, 3 arrows, 4 shields, 5 armour.
  for (uint8_t kind = 1; kind <= 5; ++kind) {
    SCOPED_TRACE(int(kind));
    EXPECT_TRUE(classes->GetByID(1)->IsItemTypeAllowed(kind));
    // The expected value is itself the rule: true for each kind but 2, so both a missing
    // permission and an extra one fail.
    EXPECT_EQ(classes->GetByID(2)->IsItemTypeAllowed(kind), kind != 2);
  }
}

TEST(DemoRuleTablesTest, TreasureTablesLoad) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  std::unique_ptr<CTreasureExList> extended = LoadTreasureExDat(1);
  ASSERT_NE(extended, nullptr);
  // Table 2 must exist before its total is read; the assertion stops the test instead of letting
  // the next line follow a null pointer.
  ASSERT_NE(extended->Get(2), nullptr);
  EXPECT_EQ(extended->Get(2)->GetTotal(), 100);
  EXPECT_EQ(cap.Text(), "");
}

TEST(DemoRuleTablesTest, TheSmithsStoreAndTheBoatwrightsYardLoad) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  std::unique_ptr<CStoreList> stores;
  ASSERT_EQ(LoadCreateStoreList(&stores, 1), 1);
  // Shops and repair yards share one list and one run of ids, but each kind has its own getter: 1
  // is fetched as a store, 2 as a repair store.
  const CGStore* smith = stores->GetStore(1);
  ASSERT_NE(smith, nullptr);
  EXPECT_EQ(smith->sellPercent, 50);
  // Only a lower bound, so the smith can be given more stock without a change here.
  EXPECT_GE(smith->itemCount, 2);
  const CGRepairStore* yard = stores->GetRepairStore(2);
  ASSERT_NE(yard, nullptr);
  EXPECT_EQ(yard->costPerPoint, 2);
  EXPECT_EQ(cap.Text(), "");
}

TEST(DemoRuleTablesTest, EffectsLoad) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  std::unique_ptr<CEffectList> effects;
  ASSERT_EQ(LoadEffectsDat(&effects, 1), 1);
  ASSERT_NE(effects, nullptr);
  ASSERT_NE(effects->Get(1)->power, nullptr);  // the poison
  EXPECT_EQ(effects->Get(1)->power->resistanceId, 1);
  CGEffect* counter = nullptr;
  // Effect 8 is not a counter itself. The lookup opens it as a group and hands back its COUNTER
  // member, which must be the very object stored as effect 4.
  EXPECT_EQ(GetEffectByGID(&counter, effects->Get(8), kEffectCOUNTER, effects.get()), 1);
  EXPECT_EQ(counter, effects->Get(4));
  ASSERT_NE(effects->Get(9)->power, nullptr);  // Reedbind's hold
  EXPECT_EQ(effects->Get(9)->power->powerType, powerkind::LPARALYZE);
  EXPECT_EQ(cap.Text(), "");
}

TEST(DemoRuleTablesTest, ComplexSpellsLoadAndTheHedgewitchMayCastThem) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  std::unique_ptr<CCSpellList> spells = LoadCSpellList(1);
  ASSERT_NE(spells, nullptr);
  std::unique_ptr<CClassList> classes = LoadClassesDat(1, nullptr);
  ASSERT_NE(classes, nullptr);
  const CClassDef* witch = classes->GetByID(2);
  ASSERT_NE(witch, nullptr);
  // The result is the number of spells printed. The limit passed is 9 and Reedbind costs exactly 9
  // SP, so a cost equal to the limit still counts.
  EXPECT_EQ(ListCastableSpells(&spells->spells, witch->spells.get(), witch->spellCount, 9), 3);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"1: Hearthglow (4 SP)", "2: Reedbind (9 SP)",
                                                   "3: Mirelight (6 SP)"}));
  // Mirelight is taught by the well, not known from the start; a Warden casts nothing.
  ASSERT_EQ(witch->startSpellCount, 2);
  EXPECT_EQ(std::vector<uint16_t>(witch->startSpells.get(), witch->startSpells.get() + 2),
            (std::vector<uint16_t>{1, 2}));
  EXPECT_FALSE(classes->GetByID(1)->IsSpellAllowed(3));
}

}  // namespace
