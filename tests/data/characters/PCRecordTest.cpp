/*
 * Takes a character record from its fresh state through Init to its release, then checks two
 * helpers that need no record. Init has to run before a record is filled, since the figure, its
 * definition and the inventory are absent until then. The ownership test hangs a part on nearly
 * every pointer of the record and lets it go, so a double release or a leak shows up under ASan.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/characters/PCRecord.h"
#include "data/items/Inventory.h"
#include "data/maps/MapObjects.h"

namespace {

TEST(PCRecordTest, ANewRecordHoldsNothingAndIsNotAboard) {
  CPCRecord pc;
  EXPECT_EQ(pc.vehicleAC, -1);
  EXPECT_EQ(pc.creature, nullptr);
  EXPECT_EQ(pc.inventory, nullptr);
  EXPECT_EQ(pc.maxWeight, 0u);
  EXPECT_EQ(pc.attrib[kAttribCHA], 0);
  EXPECT_EQ(pc.bcStats[kStatDDB], 0);
}

TEST(PCRecordTest, InitMakesTheFigureWithItsOwnDefinitionAndAnEmptyInventory) {
  CPCRecord pc;
  ASSERT_EQ(pc.Init(), 1);
  ASSERT_NE(pc.creature, nullptr);
  ASSERT_NE(pc.creature->def, nullptr);
  EXPECT_EQ(pc.creature->def->behavior, kBehaviorPC);
  EXPECT_EQ(pc.creature->aiState, kBehaviorPC);
  EXPECT_EQ(pc.creature->id, 0);
  ASSERT_NE(pc.inventory, nullptr);
  EXPECT_EQ(pc.inventory->entries, nullptr);
  // Again: the first figure and inventory give way (ASan: nothing leaked).
  ASSERT_EQ(pc.Init(), 1);
  EXPECT_NE(pc.creature, nullptr);
}

TEST(PCRecordTest, EveryOwnedPartIsFreedOnce) {
  auto pc = std::make_unique<CPCRecord>();
  ASSERT_EQ(pc->Init(), 1);
  pc->spells = std::make_unique<CWListEx>();
  ASSERT_EQ(pc->spells->Append(4), 1);

  CGInventory& inventory = *pc->inventory;
  inventory.entries = std::make_unique<CItemObjList>();
  ASSERT_EQ(inventory.entries->Init(3), 1);
  auto* boat = new CItemObj;
  boat->vehicle = std::make_unique<CVehicleObj>();
  // The slots take over raw pointers and are numbered from 1. Slot 1 stays null here, so the
  // release meets an empty slot as well as filled ones.
  inventory.entries->Set(2, boat);
  inventory.entries->Set(3, new CItemObj);

  pc->moraleCategories = std::make_unique<CCountedArray>();
  ASSERT_NE(pc->moraleCategories->Init(3, sizeof(int16_t)), nullptr);
  ASSERT_EQ(CheckCreatePointCMList(&pc->pointMods), 1);
  ASSERT_EQ(CPointCounterModList::AddOrReplace(pc->pointMods.get(), kModAB, 1, 3, 1), 1);
  ASSERT_EQ(CheckCreatePCResList(&pc->resists), 1);
  CPCResEntry* pool = CPCResList::AddPointPool(pc->resists.get(), 10);
  ASSERT_NE(CPCResList::AddPointDef(pc->resists.get(), 1, 100, 1, 0, pool), nullptr);
  pc->vehicle = std::make_unique<CVehicleObj>();
  pc->vehicle->name.Replace("Punt");
  pc->gameFlags = std::make_unique<CBList>();
  ASSERT_EQ(pc->gameFlags->Init(16), 1);
  // The figure's definition points back at the record as its owner.
  pc->creature->def->pcRecord = pc.get();
  // Record owns figure, figure owns definition, and the definition now claims the record.
  // Following that claim during reset would delete the record a second time.
  pc->creature->def->defFlags |= kDefOwnsPCRecord;
  pc.reset();

  // The same with a figure that holds its definition privately.
  CPCRecord privately;
  ASSERT_EQ(privately.Init(), 1);
  privately.creature->stateFlags |= kStatePrivateDef;
  // This record lives on the stack, so a delete through the definition's back pointer would hit
  // memory that never came from new.
  privately.creature->def->pcRecord = &privately;
  privately.creature->def->defFlags |= kDefOwnsPCRecord;
}

TEST(PCRecordTest, DeleteEntriesEmptiesTheSlots) {
  CGInventory inventory;
  inventory.DeleteEntries();  // no list yet
  inventory.entries = std::make_unique<CItemObjList>();
  ASSERT_EQ(inventory.entries->Init(2), 1);
  inventory.entries->Set(1, new CItemObj);
  inventory.DeleteEntries();
  EXPECT_EQ(inventory.entries->GetSize(), 2);
  EXPECT_EQ(inventory.entries->CountUsed(), 0);
}

TEST(PCRecordTest, LevelBonusesComeEveryIntervalLevels) {
  struct Case {
    int level, interval, amount, added;
  } cases[] = {{7, 0, 1, 7}, {7, 3, 1, 2}, {7, 3, 2, 4}, {0, 0, 1, 0}, {-2, 1, 1, 0}, {2, 3, 5, 0}};
  // The bonus is the whole quotient times the amount: level 7, interval 3, amount 2 gives 7 / 3 =
  // 2, then 4. Interval 0 counts each level, and a level below 1 adds nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.interval << " " << c.amount);
    int16_t total = 10;
    AddLevelBonus(&total, c.level, c.interval, c.amount);
    EXPECT_EQ(total, 10 + c.added);
  }
}

}  // namespace
