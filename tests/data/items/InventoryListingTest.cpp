// The inventory as the commands list it, in id order and in the player's order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ItemFixture.h"
#include "PrintCapture.h"
#include "data/items/InventoryListing.h"

namespace {

using testsupport::Hold;
using testsupport::kItemTypeTool;
using testsupport::PrintCapture;
using Lines = std::vector<std::string>;

// Builds the player's order from plain ids, where 0 marks a position without an item. The list
// takes over the array.
std::unique_ptr<CWList> Order(const std::vector<uint16_t>& ids) {
  auto list = std::make_unique<CWList>();
  auto data = std::make_unique<uint16_t[]>(ids.size());
  std::copy(ids.begin(), ids.end(), data.get());
  list->Attach(std::move(data), uint16_t(ids.size()));
  return list;
}

// A torch partly burnt, coins, a sword, a boat with a name of its own and a rope not held.
class InventoryListingTest : public ::testing::Test {
 protected:
  // Default member initializers run before this body, so the inventory is ready to be filled.
  InventoryListingTest() {
    Hold(*inventory, 1, 3, 150);
    Hold(*inventory, 2, 25);
    Hold(*inventory, 3, 1);
    CItemObj* boat = Hold(*inventory, 4, 1);
    boat->vehicle = std::make_unique<CVehicleObj>();
    boat->vehicle->name.Replace("Swift");
    // The rope has an entry with a count of 0, so the listings must go by the count and not by the
    // entry's presence.
    Hold(*inventory, 5, 0);
  }

  // Must come before inventory, which is built from these definitions. Only the torch is given a
  // maximum of charges, the 200 in the expected texts.
  std::unique_ptr<CItemDefList> defs =
      testsupport::MakeItemDefs(5, {{1, "Torch", kItemTypeLight, kItemGettable, 500, 20, 200},
                                    {2, "Gold coin", kItemTypeCurrency, kItemGettable, 10},
                                    {3, "Sword", 0, kItemWeapon, 2000},
                                    {4, "Boat", kItemTypeVehicle},
                                    {5, "Rope", kItemTypeTool, kItemGettable, 1000}});
  std::unique_ptr<CGInventory> inventory = testsupport::MakeInventory(defs.get());
};

// Each style gives the same four stacks in its own form, and the result counts stacks, not units.
// Style 2 puts them on one line without numbers or the boat's own name.
TEST_F(InventoryListingTest, EachStyleListsTheHeldStacks) {
  const struct {
    int style;
    Lines lines;
  } cases[] = {
      {1, {"1: Torch", "2: Gold coin", "3: Sword", "4: Boat (Swift)"}},
      {2, {"Torch-3 Gold coin-25 Sword-1 Boat-1"}},
      {3, {"1: Torch (3)", "2: Gold coin (25)", "3: Sword (1)", "4: Boat (Swift) (1)"}},
      {4, {"1: Torch (3) (C:150/200)", "2: Gold coin (25)", "3: Sword", "4: Boat (Swift)"}},
      {0, {"1: 3 Torch", "2: 25 Gold coin", "3: 1 Sword", "4: 1 Boat (Swift)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    PrintCapture cap;
    EXPECT_EQ(ListInvEntries(inventory.get(), c.style, kCategoryAll, nullptr), 4);
    EXPECT_EQ(cap.Lines(), c.lines);
  }
}

// With the order 4 0 2 5 1 3 the empty position and the rope, which is not held, are passed over
// without using up a number, so the list runs from 1 to 4. A category filters in the same way and
// keeps the order.
TEST_F(InventoryListingTest, CategoriesAndTheOrderChooseWhatIsListed) {
  const struct {
    int category;
    std::vector<uint16_t> order;  // empty: id order
    Lines lines;
  } cases[] = {
      {kCategoryWeapons, {}, {"1: Sword"}},
      {kCategoryOther, {}, {"1: Torch", "2: Gold coin", "3: Boat (Swift)"}},
      {kCategoryVehicles, {}, {"1: Boat (Swift)"}},
      {kItemTypeLight, {}, {"1: Torch"}},
      {kCategoryAll,
       {4, 0, 2, 5, 1, 3},
       {"1: Boat (Swift)", "2: Gold coin", "3: Torch", "4: Sword"}},
      {kCategoryOther, {4, 0, 2, 5, 1, 3}, {"1: Boat (Swift)", "2: Gold coin", "3: Torch"}},
      {kItemTypeKey, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.category);
    std::unique_ptr<CWList> order = c.order.empty() ? nullptr : Order(c.order);
    PrintCapture cap;
    EXPECT_EQ(ListInvEntries(inventory.get(), 1, c.category, order.get()), int(c.lines.size()));
    EXPECT_EQ(cap.Lines(), c.lines);
    // The selection gives the stack of each listed number, and none past the last.
    for (size_t n = 1; n <= c.lines.size() + 1; ++n) {
      // The listing and the selection must agree on category and order, or a number typed by the
      // player would pick another stack than the one shown.
      const CItemObj* entry = GetListedInvEntry(inventory.get(), c.category, int(n), order.get());
      if (n > c.lines.size()) {
        EXPECT_EQ(entry, nullptr);
        continue;
      }
      ASSERT_NE(entry, nullptr) << n;
      // The name begins at index 3, behind a digit, a colon and a space.
      EXPECT_EQ(c.lines[n - 1].find(entry->def->name.Get()), 3u) << n;
    }
    EXPECT_EQ(GetListedInvEntry(inventory.get(), c.category, 0, order.get()), nullptr);
  }
  PrintCapture cap;
  EXPECT_EQ(ListInvEntries(nullptr, 2, kCategoryAll, nullptr), 0);
  EXPECT_EQ(cap.Lines(), Lines{""});  // style 2 ends its line even when it listed nothing
}

// Weights are shown for the whole stack, divided by 1000: three torches of 500 give 1.5 and 25
// coins of 10 give 0.25. Without the weight option both the W= line and the weights are left out,
// and without an order the stacks come in id order.
TEST_F(InventoryListingTest, TheInventoryWithWeightsAndCharges) {
  const auto order = Order({3, 0, 1, 2, 4, 5});
  PrintCapture cap;
  EXPECT_EQ(DisplayInventory(inventory.get(), 1, order.get()), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"INVENTORY:", "C=Charges", "W=Weight", "Sword: 1 (W:2)",
                                "Torch: 3 (W:1.5) (C:150/200)", "Gold coin: 25 (W:0.25)",
                                "Boat (Swift): 1 (W:0)", ""}));
  PrintCapture plain;
  DisplayInventory(inventory.get(), 0, nullptr);
  EXPECT_EQ(plain.Lines(), (Lines{"INVENTORY:", "C=Charges", "Torch: 3 (C:150/200)",
                                  "Gold coin: 25", "Sword: 1", "Boat (Swift): 1", ""}));
}

TEST_F(InventoryListingTest, NothingHeldOrNoInventory) {
  // The entries stay in the inventory with a count of 0. That prints the headings alone, while a
  // null inventory prints None! below them.
  for (int id = 1; id <= 5; ++id) inventory->GetItemObj(uint16_t(id))->count = 0;
  PrintCapture cap;
  DisplayInventory(inventory.get(), 1, nullptr);
  EXPECT_EQ(cap.Lines(), (Lines{"INVENTORY:", "C=Charges", "W=Weight", ""}));
  PrintCapture none;
  DisplayInventory(nullptr, 0, nullptr);
  EXPECT_EQ(none.Lines(), (Lines{"INVENTORY:", "C=Charges", "None!", ""}));
}

// Two countings meet here: the number shown counts only held stacks, while the position is the
// index in the order, with zeros and the rope included. The second stack, the coins, is thus at
// position 3, behind an empty place, the boat and the rope.
TEST_F(InventoryListingTest, TheOrderListingGivesPositionsInTheOrder) {
  const auto order = Order({0, 4, 5, 2, 0, 1, 3});
  PrintCapture cap;
  EXPECT_EQ(ListInvOrderEntries(inventory.get(), order.get()), 4);
  EXPECT_EQ(cap.Lines(), (Lines{"1: Boat (Swift)", "2: Gold coin", "3: Torch", "4: Sword"}));
  const struct {
    int n;
    uint16_t id;  // 0: none
    int position;
  } cases[] = {{1, 4, 1}, {2, 2, 3}, {3, 1, 5}, {4, 3, 6}, {5, 0, -1}, {0, 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    // Both outputs begin with values that no failing case expects, so a number without a stack
    // must actively set them to null and -1.
    CItemObj* entry = inventory->GetItemObj(1);
    int position = 99;
    GetListedInvOrderPos(inventory.get(), c.n, &entry, order.get(), &position);
    EXPECT_EQ(entry, c.id ? inventory->GetItemObj(c.id) : nullptr);
    EXPECT_EQ(position, c.position);
  }
}

}  // namespace
