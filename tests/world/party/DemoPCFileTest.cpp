// The demo's character template: it loads without a message, stands the hero on the village
// path with a torch, some coins and rations, with empty morale categories, and holds the values
// that its class and race give before a new game adds the attributes' part. The companion Mara
// finds is of the same form.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/characters/PCFile.h"
#include "data/characters/PCRecord.h"
#include "data/items/Inventory.h"
#include "framework/TypedArrays.h"
#include "world/Game.h"

namespace {

TEST(DemoPCFileTest, TheTemplateHoldsWhatItsClassAndRaceGive) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  CGame game;
  ASSERT_EQ(game.Init(nullptr, nullptr, 1), 1);
  game.activeChar = std::make_unique<CPCRecord>();
  CPCRecord& pc = *game.activeChar;
  ASSERT_EQ(pc.Init(), 1);
  ASSERT_EQ(LoadPC(pc, "DATA1\\pc.dat", uint16_t(game.itemDefs->GetSize())), 1);
  EXPECT_EQ(cap.Text(), "");

  const CCreatureObj& figure = *pc.creature;
  CCreatureDef& def = *figure.def;
  EXPECT_EQ(pc.mapID, 1);
  EXPECT_EQ(figure.x, 6);
  EXPECT_EQ(figure.y, 7);
  EXPECT_EQ(figure.facing, 1);  // east
  EXPECT_EQ(def.tile, 6);
  EXPECT_STREQ(def.name.Get(), "Wren");
  EXPECT_EQ(figure.hp, 12);
  EXPECT_EQ(def.maxHP, 12);
  // No morale yet, but the three categories that scripts add it to.
  EXPECT_EQ(pc.moraleTotal, 0);
  ASSERT_NE(pc.moraleCategories, nullptr);
  EXPECT_EQ(pc.moraleCategories->GetCount(), 3);

  const CItemObjList& items = *pc.inventory->entries;
  ASSERT_EQ(items.GetSize(), game.itemDefs->GetSize());
  const CItemObj* torch = items.GetAt(0);
  const CItemObj* coins = items.GetAt(1);
  const CItemObj* rations = items.GetAt(4);
  ASSERT_TRUE(torch && coins && rations);
  EXPECT_STREQ(game.itemDefs->Get(torch->defId)->name.Get(), "Torch");
  EXPECT_EQ(torch->count, 1);
  EXPECT_STREQ(game.itemDefs->Get(coins->defId)->name.Get(), "Gold coin");
  EXPECT_GT(coins->count, 1);
  EXPECT_EQ(game.itemDefs->Get(rations->defId)->kind, kItemTypeFood);
  EXPECT_GT(rations->count, 1);
  // Bound to their definitions, the torch burns full and the stacks weigh what the template
  // says is carried.
  ASSERT_EQ(pc.inventory->InitList(game.itemDefs.get(), game.vehicleDefs.get()), 1);
  EXPECT_EQ(torch->charges, game.itemDefs->Get(1)->maxCharges);
  EXPECT_EQ(pc.inventory->GetWeight(), pc.weight);

  // A new game adds what the attributes give, so the template holds the class's and the
  // race's part alone: worked out again from them without attributes, nothing changes.
  const auto values = [&] {
    return std::vector<int>{
        pc.bcStats[kStatAC], pc.bcStats[kStatAB], pc.bcStats[kStatDDB], def.ac,      def.ab,
        def.damageBonus,     def.refSave,         def.fortSave,         def.willSave};
  };
  const std::vector<int> expected = values();
  pc.classDef = game.classes->GetByID(pc.classID);
  std::fill(std::begin(pc.attrib), std::end(pc.attrib), int16_t(0));
  ASSERT_EQ(game.ResetAttribVals(), 1);
  EXPECT_EQ(values(), expected);
  EXPECT_EQ(cap.Text(), "");
}

// Tamsin is a woman with attributes of her own, not the template hero's, and holds what her class,
// race and attributes give: worked out again from them, nothing changes.
TEST(DemoPCFileTest, TheCompanionIsAWardenOfHerOwnWithMoraleCategories) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  CGame game;
  ASSERT_EQ(game.Init(nullptr, nullptr, 1), 1);
  const auto load = [&](const char* file) {
    auto pc = std::make_unique<CPCRecord>();
    EXPECT_EQ(pc->Init(), 1);
    EXPECT_EQ(LoadPC(*pc, file, uint16_t(game.itemDefs->GetSize())), 1);
    return pc;
  };
  const std::unique_ptr<CPCRecord> hero = load("DATA1\\pc.dat");
  game.activeChar = load("DATA1\\companion.dat");
  CPCRecord& pc = *game.activeChar;
  EXPECT_EQ(cap.Text(), "");
  CCreatureDef& def = *pc.creature->def;
  EXPECT_STREQ(def.name.Get(), "Tamsin");
  EXPECT_EQ(pc.classID, 1);
  EXPECT_EQ(pc.genderID, 2);  // female
  // The hero's attributes as a new game leaves them: a sixth of the creation points added.
  std::vector<int> played(std::begin(hero->attrib), std::end(hero->attrib));
  for (int& a : played) a += game.CCPOINTS / 6;
  EXPECT_NE(std::vector<int>(std::begin(pc.attrib), std::end(pc.attrib)), played);

  const auto values = [&] {
    return std::vector<int>{pc.bcStats[kStatAC],
                            pc.bcStats[kStatAB],
                            pc.bcStats[kStatDDB],
                            def.ac,
                            def.ab,
                            def.damageBonus,
                            def.refSave,
                            def.fortSave,
                            def.willSave,
                            int(pc.maxWeight)};
  };
  const std::vector<int> expected = values();
  pc.classDef = game.classes->GetByID(pc.classID);
  ASSERT_EQ(game.ResetAttribVals(), 1);
  EXPECT_EQ(values(), expected);

  ASSERT_NE(pc.moraleCategories, nullptr);
  EXPECT_EQ(pc.moraleCategories->GetCount(), 3);
  ASSERT_EQ(pc.inventory->InitList(game.itemDefs.get(), game.vehicleDefs.get()), 1);
  EXPECT_EQ(pc.inventory->GetWeight(), pc.weight);
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace
