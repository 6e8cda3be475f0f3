// The player's inventory order: made from the definitions, repaired after a load and changed by
// the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "ItemFixture.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/items/InvOrder.h"
#include "framework/Print.h"

namespace {

using testsupport::kItemTypeTool;
using testsupport::PrintCapture;
using Ids = std::vector<uint16_t>;
using Lines = std::vector<std::string>;

// Builds an order from plain ids. The list takes over the array, so the copy must be finished
// before Attach.
std::unique_ptr<CWList> Order(const Ids& ids) {
  auto list = std::make_unique<CWList>();
  auto data = std::make_unique<uint16_t[]>(ids.size());
  std::copy(ids.begin(), ids.end(), data.get());
  list->Attach(std::move(data), uint16_t(ids.size()));
  return list;
}

// Copies the whole order, including the zeros that stand for free positions.
Ids IdsOf(const CWList& list) { return {list.GetData(), list.GetData() + list.GetCount()}; }

// Items 1, 2, 4 and 5 of a list of five.
std::unique_ptr<CItemDefList> Defs() {
  // Id 3 is left out on purpose, which gives the tests an id that is in range but undefined.
  return testsupport::MakeItemDefs(5, {{1, "Torch", kItemTypeLight},
                                       {2, "Gold coin", kItemTypeCurrency},
                                       {4, "Rope", kItemTypeTool},
                                       {5, "Apple", kItemTypeFood}});
}

// The four defined ids are packed at the front without a gap for id 3, and the fifth position
// stays free as 0. A new order must also pass the check without a change or a message.
TEST(InvOrderTest, ANewOrderHoldsTheDefinedIdsInIdOrder) {
  auto defs = Defs();
  PrintCapture cap;
  std::unique_ptr<CWList> order = CreateInvOrderList(defs.get());
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(IdsOf(*order), (Ids{1, 2, 4, 5, 0}));  // a position for each definition
  EXPECT_EQ(CheckInvOrderList(order.get(), defs.get()), 1);
  EXPECT_EQ(CreateInvOrderList(nullptr), nullptr);
  EXPECT_EQ(cap.Lines(), Lines{"ERROR (CreateInvOrderList): Missing param(s)"});
}

TEST(InvOrderTest, CheckRepairsAnOrderReadFromASave) {
  // In the third case 3, 6 and 9 are cleared first, which leaves 0 0 0 1 0 2; then the missing ids
  // 4 and 5 take the first two free places, giving 4 5 0 1 0 2. In the last case id 5 is missing
  // and no position is 0, so the check returns 0 and leaves the order as it was. Repairs alone
  // still count as success.
  const struct {
    const char* what;
    Ids before;
    int result;
    Ids after;
    Lines lines;
  } cases[] = {
      {"in order already", {5, 4, 0, 2, 1}, 1, {5, 4, 0, 2, 1}, {}},
      {"an id given twice keeps its first place",
       {2, 5, 2, 4, 1},
       1,
       {2, 5, 0, 4, 1},
       {"WARNING (CheckInvOrderList): Item ID 2 order already defined; removing duplicate entry "
        "from order"}},
      {"undefined and too large ids go; the missing ids take the first free places",
       {3, 0, 6, 1, 9, 2},
       1,
       {4, 5, 0, 1, 0, 2},
       {"ERROR (CheckInvOrderList): Item ID 3 undefined; removing from order",
        "ERROR (CheckInvOrderList): Item ID 6 invalid (out of range 0-5); removing from order",
        "ERROR (CheckInvOrderList): Item ID 9 invalid (out of range 0-5); removing from order"}},
      // The last definition's id is the size of the list: it keeps the place the player gave.
      {"the last id stays where it is", {0, 5, 1, 2, 4}, 1, {0, 5, 1, 2, 4}, {}},
      {"no room for a missing id",
       {1, 4, 2},
       0,
       {1, 4, 2},
       {"ERROR (CheckInvOrderList): No open positions in the order list to automatically define "
        "item ID 5"}},
  };
  auto defs = Defs();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto order = Order(c.before);
    PrintCapture cap;
    EXPECT_EQ(CheckInvOrderList(order.get(), defs.get()), c.result);
    EXPECT_EQ(IdsOf(*order), c.after);
    EXPECT_EQ(cap.Lines(), c.lines);
  }
}

// The line holds four values for five definitions. Id 4 is missing from it and takes the free
// first place, the fifth position ends as 0, and id 5 stays second.
TEST(InvOrderTest, AnOrderReadFromASaveKeepsTheLastIdWhereThePlayerPutIt) {
  testsupport::TempDir dir;
  dir.Write("order.dat", " 0 5 1 2\n");  // the values after the INVORDER: keyword
  auto defs = Defs();
  FILE* file = std::fopen(dir.File("order.dat").c_str(), "r");
  ASSERT_NE(file, nullptr);
  std::unique_ptr<CInvOrderList> order = LoadInvOrder(file, defs.get());
  std::fclose(file);
  ASSERT_NE(order, nullptr);
  // Created after the load, so only the output of the check is compared.
  PrintCapture cap;
  EXPECT_EQ(CheckInvOrderList(order.get(), defs.get()), 1);
  EXPECT_EQ(IdsOf(*order), (Ids{4, 5, 1, 2, 0}));
  EXPECT_EQ(cap.Text(), "");
}

// Having no order is no error: a null order gives 1 and prints nothing. The other calls each lack
// something the repair needs and return 0 with a message of their own.
TEST(InvOrderTest, CheckRefusesWhatItCannotRepair) {
  auto defs = Defs();
  CItemDefList noDefs;
  CWList noData;
  auto empty = Order({});
  // An array with a count of 0 gets past the check for a missing array, which noData fails, and
  // reaches the check of the size.
  empty->Attach(std::make_unique<uint16_t[]>(1), 0);
  auto order = Order({1});
  PrintCapture cap;
  EXPECT_EQ(CheckInvOrderList(nullptr, defs.get()), 1);
  EXPECT_EQ(CheckInvOrderList(order.get(), nullptr), 0);
  EXPECT_EQ(CheckInvOrderList(&noData, defs.get()), 0);
  EXPECT_EQ(CheckInvOrderList(empty.get(), defs.get()), 0);
  EXPECT_EQ(CheckInvOrderList(order.get(), &noDefs), 0);
  EXPECT_EQ(cap.Lines(), (Lines{"ERROR (CheckInvOrderList): Missing parameter(s)",
                                "ERROR (CheckInvOrderList): Missing order list",
                                "ERROR (CheckInvOrderList): Invalid order list size 0",
                                "ERROR (CheckInvOrderList): Invalid definitions list size 0"}));
}

// Runs the dialog with scripted keys against an inventory that holds one of each defined item, and
// reads the result from the text display.
class ReorderTest : public consoletest::InputTest {
 protected:
  void SetUp() override {
    // The base class prepares the console first; the display set next is one of its members.
    InputTest::SetUp();
    SetTextDisplay(&d);
    for (uint16_t id : {1, 2, 4, 5}) testsupport::Hold(*inventory, id, 1);
  }
  Lines Printed() const { return testsupport::RetainedLines(d); }

  // Must stay ahead of inventory, whose initializer uses it; the definitions then also outlive the
  // inventory.
  std::unique_ptr<CItemDefList> defs = Defs();
  std::unique_ptr<CGInventory> inventory = testsupport::MakeInventory(defs.get());
};

// Moving is an insertion, not a swap: id 1 goes from the first to the third place, and 2 and 4
// each move up by one. The empty third answer ends the dialog. The result 2 stands for a changed
// order, 1 for an unchanged one and 0 for an error.
TEST_F(ReorderTest, MovingTheFirstStackToTheThirdPlaceShiftsTheTwoBetween) {
  auto order = Order({1, 2, 4, 5});
  Keys("text 1\nkey ENTER\ntext 3\nkey ENTER\nkey ENTER\n");
  EXPECT_EQ(ReorderInventory(inventory.get(), &order, defs.get()), 2);
  EXPECT_EQ(IdsOf(*order), (Ids{2, 4, 1, 5}));
  EXPECT_EQ(Printed(),
            (Lines{"1: Torch", "2: Gold coin", "3: Rope", "4: Apple", "(<RETURN> to exit",
                   "Move which? 1", "To where? 3", "1: Gold coin", "2: Rope", "3: Torch",
                   "4: Apple", "(<RETURN> to exit", "Move which?"}));
}

// 7 is more than the four stacks and is turned down at the first question. 2 is accepted there,
// but 0 is turned down as the target. With the list shown at the start that makes three listings,
// and nothing has moved.
TEST_F(ReorderTest, ANumberThatNamesNoStackListsAgain) {
  auto order = Order({1, 2, 4, 5});
  Keys("text 7\nkey ENTER\ntext 2\nkey ENTER\ntext 0\nkey ENTER\nkey ENTER\n");
  EXPECT_EQ(ReorderInventory(inventory.get(), &order, defs.get()), 1);
  EXPECT_EQ(IdsOf(*order), (Ids{1, 2, 4, 5}));
  const Lines printed = Printed();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "(<RETURN> to exit"), 3);
}

// Without an order the player is asked first. NO leaves the pointer null and returns 1; YES fills
// it with a new order and goes on to the listing.
TEST_F(ReorderTest, AnOrderIsMadeWhenThePlayerWantsOne) {
  std::unique_ptr<CWList> order;
  Keys("key N\n");
  EXPECT_EQ(ReorderInventory(inventory.get(), &order, defs.get()), 1);
  EXPECT_EQ(order, nullptr);
  // The second key leaves the dialog at once, so the result 2 comes from making the order and not
  // from a move.
  Keys("key Y\nkey ENTER\n");
  EXPECT_EQ(ReorderInventory(inventory.get(), &order, defs.get()), 2);  // made counts as changed
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(IdsOf(*order), (Ids{1, 2, 4, 5, 0}));
  EXPECT_EQ(Printed(), (Lines{"No user list defined; create? NO",
                              "No user list defined; create? YES", "1: Torch", "2: Gold coin",
                              "3: Rope", "4: Apple", "(<RETURN> to exit", "Move which?"}));
}

// A missing pointer or an order without an array is an error and gives 0. An inventory with
// nothing to reorder is only refused, with a notice and 1.
TEST_F(ReorderTest, RefusalsAndErrors) {
  auto order = Order({1});
  std::unique_ptr<CWList> unusable = std::make_unique<CWList>();
  CGInventory none;
  EXPECT_EQ(ReorderInventory(inventory.get(), nullptr, defs.get()), 0);
  EXPECT_EQ(ReorderInventory(inventory.get(), &order, nullptr), 0);
  EXPECT_EQ(ReorderInventory(&none, &order, defs.get()), 1);
  EXPECT_EQ(ReorderInventory(inventory.get(), &unusable, defs.get()), 0);
  EXPECT_EQ(Printed(),
            (Lines{"ERROR (ReorderInventory): Missing parameter(s)",
                   "ERROR (ReorderInventory): Missing parameter(s)", "Not allowed; no inventory",
                   "ERROR (ReorderInventory): Missing order list"}));
}

}  // namespace
