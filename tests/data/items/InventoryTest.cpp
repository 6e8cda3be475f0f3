// A character's inventory: stacks found by id and by type, bound to their definitions, and the
// rules on one stack that need no game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ItemFixture.h"
#include "PrintCapture.h"
#include "data/characters/PCRecord.h"
#include "data/items/Inventory.h"

namespace {

using testsupport::Hold;
using testsupport::kItemTypeTool;
using testsupport::PrintCapture;

// The list has six slots and slot 5 is left empty, so a test can tell an empty slot (5) from an id
// past the end (7). The food weights 250, 100 and 300 are what the weight check adds up.
class InventoryTest : public ::testing::Test {
 protected:
  std::unique_ptr<CItemDefList> defs =
      testsupport::MakeItemDefs(6, {{1, "Torch", kItemTypeLight, kItemGettable, 500, 20, 200},
                                    {2, "Bread", kItemTypeFood, kItemGettable, 250},
                                    {3, "Apple", kItemTypeFood, kItemGettable, 100},
                                    {4, "Cheese", kItemTypeFood, kItemGettable, 300},
                                    {6, "Boat", kItemTypeVehicle}});
  // Declared after defs because its initializer uses defs.get(). Members are destroyed in reverse
  // order, so the inventory goes while its definitions still exist.
  std::unique_ptr<CGInventory> inventory = testsupport::MakeInventory(defs.get());
};

TEST_F(InventoryTest, StacksAreMadeOnlyForDefinedItems) {
  PrintCapture cap;
  // GetItemObj only looks a stack up. It gives null until GetCreateItemObj has made the stack, and
  // from then on both return the same pointer.
  EXPECT_EQ(inventory->GetItemObj(1), nullptr);
  CItemObj* torch = inventory->GetCreateItemObj(1);
  ASSERT_NE(torch, nullptr);
  EXPECT_EQ(inventory->GetItemObj(1), torch);
  EXPECT_EQ(inventory->GetCreateItemObj(1), torch);
  EXPECT_EQ(torch->id, 1);
  EXPECT_EQ(torch->count, 0);
  EXPECT_EQ(torch->charges, 200);                      // full
  EXPECT_EQ(inventory->GetCreateItemObj(5), nullptr);  // an empty definition slot
  EXPECT_EQ(inventory->GetCreateItemObj(7), nullptr);  // past the list
  EXPECT_EQ(inventory->GetCreateItemObj(0), nullptr);
  EXPECT_EQ(inventory->GetItemObj(7), nullptr);
  // Only the definitions are set on this inventory and nothing sets up its stacks, so even the
  // defined id 1 gives null.
  CGInventory none;
  none.definitions = defs.get();
  EXPECT_EQ(none.GetCreateItemObj(1), nullptr);
  // The capture has run since the start of the test, so every null above came without a message.
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(InventoryTest, LookupsByTypeCountWhatIsHeld) {
  // The bread stack exists with a count of 0. That separates the lookups: FindType and
  // GetTypeCount stop at it, while FindHeldType goes on to the apples.
  Hold(*inventory, 2, 0);
  Hold(*inventory, 3, 4);
  CItemObj* cheese = Hold(*inventory, 4, 2);
  EXPECT_EQ(inventory->FindType(kItemTypeFood), inventory->GetItemObj(2));  // held or not
  EXPECT_EQ(inventory->FindHeldType(kItemTypeFood), inventory->GetItemObj(3));
  EXPECT_EQ(inventory->FindType(kItemTypeCurrency), nullptr);
  EXPECT_EQ(inventory->GetTypeCount(kItemTypeFood), 0);  // the first stack's count
  EXPECT_EQ(inventory->GetItemCount(3), 4);
  EXPECT_EQ(inventory->GetItemCount(1), 0);
  // 400 for the apples and 600 for the cheese make 1000. The empty bread stack adds nothing.
  EXPECT_EQ(inventory->GetWeight(), 4 * 100 + 2 * 300);

  // Starts at 7, a value Find does not give here, so the checks prove that Find wrote the result.
  int ambiguous = 7;
  CItemObj* found = nullptr;
  EXPECT_EQ(inventory->Find(&ambiguous, &found, kItemTypeFood), 1);
  EXPECT_EQ(ambiguous, 1);
  EXPECT_EQ(found, cheese);  // the second held
  // With the cheese empty the apples are the only food held, so the flag drops to 0 and the apples
  // are found.
  cheese->count = 0;
  EXPECT_EQ(inventory->Find(&ambiguous, &found, kItemTypeFood), 1);
  EXPECT_EQ(ambiguous, 0);
  EXPECT_EQ(found, inventory->GetItemObj(3));
  // The return value says that the search ran, not that it found something. With no stack of the
  // type held, found is overwritten with null and does not keep the apples from the call before.
  EXPECT_EQ(inventory->Find(&ambiguous, &found, kItemTypeLight), 1);
  EXPECT_EQ(ambiguous, 0);
  EXPECT_EQ(found, nullptr);

  PrintCapture cap;
  EXPECT_EQ(inventory->Find(nullptr, &found, kItemTypeFood), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR (Inventory find): Missing parameter"});
}

TEST_F(InventoryTest, InitListBindsWhatItCanAndReportsTheRest) {
  auto vehicleDefs = std::make_unique<CVehicleDefList>();
  // Room for one vehicle definition, so the vehicle definition id 2 used below cannot be resolved.
  ASSERT_EQ(vehicleDefs->Init(1), 1);
  auto* punt = new CVehicleDef;
  ASSERT_EQ(vehicleDefs->Set(1, punt), 1);
  // Stacks as a character file leaves them: ids and counts, no definitions.
  auto put = [&](int slot, uint16_t defId, int32_t count, int vehicleDef) {
    auto* entry = new CItemObj;
    entry->id = uint16_t(slot);
    entry->defId = defId;
    entry->count = count;
    if (vehicleDef) {
      entry->vehicle = std::make_unique<CVehicleObj>();
      entry->vehicle->defId = uint16_t(vehicleDef);
    }
    // Setting the entry directly bypasses GetCreateItemObj, so def stays null until InitList binds
    // it.
    inventory->entries->Set(slot, entry);
    return entry;
  };
  put(1, 1, 3, 0);
  put(2, 5, 1, 0);                     // no such definition
  CItemObj* moored = put(6, 6, 1, 1);  // a boat with its punt
  // The same stack as put(3, 6, 1, 0) would make: with no vehicle definition id given, the vehicle
  // pointer stays null.
  auto* boat2 = new CItemObj;          // a second boat's stack, its vehicle missing
  boat2->id = 3;
  boat2->defId = 6;
  boat2->count = 1;
  inventory->entries->Set(3, boat2);
  put(4, 6, 1, 2);  // its vehicle's definition missing
  put(5, 6, 0, 0);  // an empty boat stack needs no vehicle

  PrintCapture cap;
  // The result is 1 although three stacks fail: a stack that cannot be bound is reported and the
  // rest are still handled. Messages follow slot order, not the order in which the stacks were put
  // in.
  EXPECT_EQ(inventory->InitList(defs.get(), vehicleDefs.get()), 1);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{
                "ERROR (CGInventory::InitList, item 2): Could not apply item - no definition for 5",
                "ERROR (CGInventory::InitList, item 3): Vehicle missing object reference",
                "ERROR (CGInventory::InitList, item 4): Could not apply vehicle item - no "
                "definition for 2",
            }));
  CItemObj* torch = inventory->GetItemObj(1);
  EXPECT_EQ(torch->def, defs->Get(1));
  // put leaves the charges alone, so the 200 comes from binding the torch to its definition.
  EXPECT_EQ(torch->charges, 200);
  EXPECT_EQ(inventory->GetItemObj(2)->def, nullptr);
  EXPECT_EQ(moored->def, defs->Get(6));
  EXPECT_EQ(moored->vehicle->def, punt);

  PrintCapture without;
  // A second run over the same stacks repeats the messages for items 2 and 3. The two lines
  // without an item number are for slots 4 and 6, which have a vehicle but no list to look it up
  // in.
  EXPECT_EQ(inventory->InitList(defs.get(), nullptr), 1);
  EXPECT_EQ(without.Lines(),
            (std::vector<std::string>{
                "ERROR (CGInventory::InitList, item 2): Could not apply item - no definition for 5",
                "ERROR (CGInventory::InitList, item 3): Vehicle missing object reference",
                "ERROR (CGInventory::InitList): Could not apply vehicle - no definitions",
                "ERROR (CGInventory::InitList): Could not apply vehicle - no definitions",
            }));
  // Without stacks or without item definitions there is nothing to bind, and the result is 0
  // instead of 1.
  CGInventory empty;
  EXPECT_EQ(empty.InitList(defs.get(), nullptr), 0);
  EXPECT_EQ(inventory->InitList(nullptr, nullptr), 0);
}

TEST(ItemCategoryTest, CategoriesSelectByFlagsAndType) {
  // An item can be in several inventory categories but has one item category. A shield with the
  // armor flag is listed under 0, 7, 8 and 20, yet its category is 8, as the type wins over the
  // flag. Weapon and armor flags together name no single category and give 0.
  const struct {
    uint16_t type;
    uint8_t flags;
    std::vector<int> inventoryCategories;  // of 0, 6, 7, 8, 9, 15, 17, 18, 19, 20
    int category;                          // GetItemCategory
  } cases[] = {
      {0, kItemWeapon, {0, 6, 20}, 6},
      {0, kItemArmor, {0, 7}, 7},
      {0, kItemWeapon | kItemArmor, {0, 6, 7, 20}, 0},
      {0, kItemCore, {0}, 0},
      {kItemTypeShield, kItemArmor, {0, 7, 8, 20}, 8},
      {kItemTypeAmmo, 0, {0, 9, 18, 20}, 9},
      {kItemTypeSpell, 0, {0}, 10},
      {kItemTypeVehicle, 0, {0, 15, 18, 19}, 15},
      {kItemTypeScript, 0, {0, 17, 18, 19}, 17},
      {kItemTypeTool, 0, {0, 18}, 5},
  };
  // Ascending, like the lists in the table, because the vectors are compared in order.
  const int all[] = {0, 6, 7, 8, 9, 15, 17, 18, 19, 20};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " flags " << int(c.flags));
    CItemDef def;
    def.kind = c.type;
    def.itemFlags = c.flags;
    std::vector<int> inventoryCategories;
    for (int category : all)
      if (ItemInCategory(&def, category, true)) inventoryCategories.push_back(category);
    EXPECT_EQ(inventoryCategories, c.inventoryCategories);
    // Outside inventory lists 18 and 19 name item types that no item has.
    EXPECT_FALSE(ItemInCategory(&def, 18, false));
    // The third argument decides: vehicles and scripts are in 19 when it is true, and nothing in
    // the table is when it is false.
    EXPECT_FALSE(ItemInCategory(&def, 19, false));
    CItemObj entry;
    entry.def = &def;
    EXPECT_EQ(GetItemCategory(&entry), c.category);
  }
  EXPECT_FALSE(ItemInCategory(nullptr, 0, true));
  EXPECT_EQ(GetItemCategory(nullptr), 0);
}

TEST(ItemCategoryTest, TwoHandedItemsAndItemsInUse) {
  // Three slots with two filled, so id 3 is an empty slot inside the list.
  auto defs = testsupport::MakeItemDefs(
      3, {{1, "Spear", 0, kItemWeapon | kItemTwoHanded}, {2, "Knife", 0, kItemWeapon}});
  EXPECT_EQ(IsTwoHandedItemDef(defs.get(), 1), 1);
  EXPECT_EQ(IsTwoHandedItemDef(defs.get(), 2), 0);
  EXPECT_EQ(IsTwoHandedItemDef(defs.get(), 3), 0);
  EXPECT_EQ(IsTwoHandedItemDef(defs.get(), 0), 0);
  EXPECT_EQ(IsTwoHandedItemDef(nullptr, 1), 0);

  CPCRecord pc;
  CItemObj entry;
  entry.defId = 7;
  EXPECT_EQ(IsInvItemInUse(&entry, &pc), 0);
  // Each pass puts 7 into one slot of a fresh record, which shows that any one of the four is
  // enough. The match is on the entry's defId, as its id is never set.
  uint16_t CPCRecord::*slots[] = {&CPCRecord::weapon, &CPCRecord::armour, &CPCRecord::shield,
                                  &CPCRecord::ammo};
  for (auto slot : slots) {
    CPCRecord holder;
    holder.*slot = 7;
    EXPECT_EQ(IsInvItemInUse(&entry, &holder), 1);
  }
  EXPECT_EQ(IsInvItemInUse(nullptr, &pc), 0);
}

}  // namespace
