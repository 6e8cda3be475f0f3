// A character of the demo scenario: its class and race give its combat values, and the reed
// charm wards off the marsh fever.
#include <gtest/gtest.h>

#include <memory>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/characters/PCRecord.h"
#include "world/Game.h"

namespace {

class DemoCharacterTest : public ::testing::Test {
 protected:
  DemoCharacterTest() { EXPECT_EQ(game.Init(nullptr, nullptr, 1), 1); }

  testsupport::ChangeDir in{ORVEL_SCENARIO_DIR};
  testsupport::PrintCapture cap;
  CGame game;
};

TEST_F(DemoCharacterTest, EachRaceAddsItsCombatValues) {
  struct Case {
    uint16_t race;
    int ac, ab, ddb;
  } cases[] = {
      // Warden at level 1 with CON 13, DEX 14 (x 1.0) and STR 12 (x 0.25): the class gives AC
      // 1, AB 1 and DDB 1.
      {1, 1 + 13, 1 + 14, 1 + 3 + 1},      // Human: a point of damage
      {2, 1 + 13 + 1, 1 + 14 + 1, 1 + 3},  // Marshfolk: quick
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.race);
    game.activeChar = std::make_unique<CPCRecord>();
    CPCRecord& pc = *game.activeChar;
    ASSERT_EQ(pc.Init(), 1);
    pc.classDef = game.classes->GetByID(1);
    pc.raceID = c.race;
    pc.level = 1;
    const int16_t attrib[6] = {12, 14, 13, 10, 11, 9};
    std::copy(attrib, attrib + 6, pc.attrib);
    ASSERT_EQ(game.ResetAttribVals(), 1);
    EXPECT_EQ(pc.bcStats[kStatAC], c.ac);
    EXPECT_EQ(pc.bcStats[kStatAB], c.ab);
    EXPECT_EQ(pc.bcStats[kStatDDB], c.ddb);
    EXPECT_EQ(pc.maxWeight, 2u * (12 + 13) * 1000);
  }
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(DemoCharacterTest, TheReedCharmWardsOffTheMarshFever) {
  CItemDef* charm = game.itemDefs->Get(3);
  ASSERT_NE(charm, nullptr);
  EXPECT_STREQ(charm->name.Get(), "Reed charm");
  CItemObj entry;
  ASSERT_EQ(entry.Bind(3, charm), 1);
  std::unique_ptr<CPCResList> resists;
  EXPECT_EQ(CheckAddItemPCRes(&resists, &entry, game.resistances.get()), 1);
  const uint16_t fever = game.effects->Get(1)->power->resistanceId;
  const CPCResEntry* ward = CPCResList::Find(resists.get(), fever);
  ASSERT_NE(ward, nullptr);
  EXPECT_EQ(ward->kind, kPCResItem);
  EXPECT_EQ(ward->CH, 75);
  EXPECT_EQ(ward->I, 3);
  EXPECT_EQ(ward->next, nullptr);  // one entry in the charm's group

  entry.count = 1;
  DropItemPCRes(resists.get(), &entry);
  EXPECT_NE(resists->first, nullptr);
  entry.count = 0;
  DropItemPCRes(resists.get(), &entry);
  EXPECT_EQ(resists->first, nullptr);
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace
