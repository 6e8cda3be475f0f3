// The buy and sell dialogs with typed answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "ItemFixture.h"
#include "PrintCapture.h"
#include "data/characters/PCRecord.h"
#include "data/maps/MapObjects.h"
#include "data/stores/Stores.h"

namespace {

constexpr uint16_t kDagger = 3, kTorch = 4;

// Each test here plays one dialog: it queues typed answers with Keys, calls Buy, Sell or
// CheckCustomer on the store, then compares the return value, the money and the printed lines. The
// capture, customer, store, result and merchant are shared state, so a test that runs several
// cases must call Fresh before each one.
class StoreDialogsTest : public consoletest::InputTest {
 protected:
  // The item definitions must exist before Fresh runs, because Fresh builds the inventory with a
  // pointer to them. They stay the same for all cases of a test.
  void SetUp() override {
    InputTest::SetUp();
    defs = testsupport::MakeItemDefs(8, {{kDagger, "Dagger", 2}, {kTorch, "Torch", 3}});
    Fresh();
  }
  // A new store, customer and capture, for each case of a table.
  void Fresh() {
    // The old capture is destroyed before the next one is built. A plain assignment would
    // construct the new one first, so two would exist for a moment.
    cap.reset();
    cap = std::make_unique<testsupport::PrintCapture>();
    pc.inventory = testsupport::MakeInventory(defs.get());
    pc.weapon = 0;
    owned = std::make_unique<CGStore>();
    owned->InitItems(4);
    owned->verify = 0;
    owned->exitMessage.Replace("Come again.");
    merchant.credit = 0;
    // Buy is expected to leave this alone when nothing is bought, so a zero here lets a test tell
    // a refusal from a purchase.
    result.id = 0;
  }
  // The capture goes before the base class takes down its own set-up, the reverse of the order in
  // which they were made.
  void TearDown() override {
    cap.reset();
    InputTest::TearDown();
  }
  CStoreItem* Add(uint16_t id, const char* name, int price, int quantity) {
    CStoreItem* item = owned->AddItem();
    item->giveType = 1;
    item->id = id;
    item->basePrice = price;
    item->quantity = quantity;
    item->displayName.Replace(name);
    return item;
  }
  std::vector<std::string> Lines() { return cap->Lines(); }

  std::unique_ptr<testsupport::PrintCapture> cap;
  // Declared before pc and therefore destroyed after it, so the inventory never outlives the
  // definitions it was given.
  std::unique_ptr<CItemDefList> defs;
  CPCRecord pc;
  std::unique_ptr<CGStore> owned;
  CGStore& store() { return *owned; }
  CStoreItem result;
  CCreatureObj merchant;
};

// Credit is used up before gold: with 25 credit and 30 gold, a price of 50 takes all the credit
// and 25 gold, leaving 5. When both together fall short, a yes moves gold into credit without
// buying anything. Credit is an int16_t, so 32000 can grow by only 767 to 32767, and 1000 gold
// becomes 233.
TEST_F(StoreDialogsTest, BuyingWithCreditAndCurrency) {
  struct Case {
    const char* name;
    int32_t gold;
    int16_t credit;
    int price;
    const char* keys;
    int bought;
    int32_t goldAfter;
    int16_t creditAfter;
    std::vector<std::string> lines;
  } const cases[] = {
      {"credit pays first", 30, 25, 50, "", 1, 5, 0, {"You have already paid 25 of 50"}},
      {"pay now",
       20,
       0,
       50,
       "key Y",
       0,
       0,
       20,
       {"You don't have that much! (costs 50, you have 20)",
        "Would you like to pay for some of that now? YES"}},
      {"no more credit than it holds",
       1000,
       32000,
       40000,
       "key Y",
       0,
       233,
       32767,
       {"You have already paid 32000 of 40000",
        "You don't have that much! (costs 40000, you have 33000)",
        "Would you like to pay for some of that now? YES"}},
      {"pay later",
       20,
       0,
       50,
       "key N",
       0,
       20,
       0,
       {"You don't have that much! (costs 50, you have 20)",
        "Would you like to pay for some of that now? NO"}},
  };
  for (const Case& c : cases) {
    Fresh();
    store().showMenu = 0;
    store().useCredit = 1;
    Add(kTorch, "Torch", c.price, 1);
    merchant.credit = c.credit;
    // Cases without keys must finish without asking anything.
    if (*c.keys) Keys(c.keys);
    int32_t gold = c.gold;
    EXPECT_EQ(store().Buy(&result, &gold, 1.0f, &merchant), c.bought) << c.name;
    EXPECT_EQ(gold, c.goldAfter) << c.name;
    EXPECT_EQ(merchant.credit, c.creditAfter) << c.name;
    EXPECT_EQ(Lines(), c.lines) << c.name;
    EXPECT_EQ(result.id, c.bought ? kTorch : 0) << c.name;
  }
}

// Ware 2 is a batch of 2 torches for 3. Three batches cost 9, so 20 gold becomes 11 and the result
// holds 3 * 2 = 6 torches. In the prompt only %s and %d are filled in. The %n is printed as it
// stands, where printf would take it as an order to store a count through a pointer.
TEST_F(StoreDialogsTest, BuyingFromTheList) {
  store().listHeader.Replace("Wares:");
  store().askQuantity = 1;
  store().verifyPrompt.Replace("%s costs %d (%n)");
  store().verify = 1;
  store().yesMessage.Replace("Thank you!");
  Add(kDagger, "Dagger", 10, 1);
  Add(kTorch, "Torches", 3, 2);
  Keys("text 2\nkey ENTER\ntext 3\nkey ENTER\nkey Y");
  int32_t gold = 20;
  ASSERT_EQ(store().Buy(&result, &gold, 1.0f, nullptr), 1);
  EXPECT_EQ(gold, 11);
  EXPECT_EQ(result.quantity, 6);
  const std::vector<std::string> lines = {
      "Wares:",      "1: 1 Dagger for 10",      "2: 2 Torches for 3", "? 2",
      "How many? 3", "Torches costs 9 (%n)YES", "Thank you!"};
  EXPECT_EQ(Lines(), lines);
}

// The true cost is 20000000000, which does not fit an int. Cut to 32 bits it would be -1474836480,
// a price anyone could pay, so the total has to stop at 2147483647 instead.
TEST_F(StoreDialogsTest, AHugeQuantityIsNoCheapPurchase) {
  store().showMenu = 0;
  store().askQuantity = 1;
  Add(kDagger, "Dagger", 10, 1);
  Keys("text 2000000000\nkey ENTER");
  int32_t gold = 100;
  EXPECT_EQ(store().Buy(&result, &gold, 1.0f, nullptr), 0);
  EXPECT_EQ(gold, 100);
  EXPECT_TRUE(cap->HasLine("You don't have that much! (costs 2147483647, you have 100)"))
      << cap->Text();
}

// The answer counts batches, not single items: 7 held in batches of 3 make 2, so selling both
// hands over 6 for 2 * 5 = 10. A batch size of 0 must be refused before it is used as a divisor.
TEST_F(StoreDialogsTest, Selling) {
  struct Case {
    const char* name;
    uint8_t sellPercent;
    int32_t storeQuantity;
    int32_t held;
    bool readied;
    const char* keys;
    int sold;
    std::vector<std::string> lines;
  } const cases[] = {
      {"two batches",
       50,
       3,
       7,
       false,
       "text 2\nkey ENTER",
       1,
       {"How many (you have 2)? 2", "You sell 6 Dagger for 10"}},
      {"more than held",
       50,
       3,
       7,
       false,
       "text 3\nkey ENTER",
       0,
       {"How many (you have 2)? 3", "You don't have that many!"}},
      {"a huge answer",
       50,
       3,
       7,
       false,
       "text 2000000000\nkey ENTER",
       0,
       {"How many (you have 2)? 2000000000", "You don't have that many!"}},
      {"the last readied one", 50, 1, 1, true, "", 0, {"In use!  You may not sell this item."}},
      {"a readied one of several",
       50,
       1,
       2,
       true,
       "text 1\nkey ENTER",
       1,
       {"How many (you have 2)? 1", "You sell 1 Dagger for 5"}},
      {"a batch of nothing", 50, 0, 7, false, "", 0, {"You don't have enough!"}},
      {"too few for a batch", 50, 8, 7, false, "", 0, {"You don't have enough!"}},
      {"a store that does not buy", 0, 1, 7, false, "", 0, {"Come again."}},
  };
  for (const Case& c : cases) {
    Fresh();
    store().showMenu = 0;
    store().sellPercent = c.sellPercent;
    Add(kDagger, "Dagger", 10, c.storeQuantity);
    testsupport::Hold(*pc.inventory, kDagger, c.held);
    // The weapon field holds an item id, not a place in the inventory. One dagger of that id is
    // blocked from sale, but with two held one can still go.
    pc.weapon = c.readied ? kDagger : 0;
    if (*c.keys) Keys(c.keys);
    int32_t payment = 0;
    EXPECT_EQ(store().Sell(&result, &payment, 1.0f, &pc), c.sold) << c.name;
    EXPECT_EQ(Lines(), c.lines) << c.name;
  }
}

// The list is not narrowed to what the customer holds; the refusal comes only after a ware is
// picked.
TEST_F(StoreDialogsTest, NothingHeldIsNothingToSell) {
  store().sellPercent = 50;
  store().sellHeader.Replace("We buy:");
  Add(kDagger, "Dagger", 10, 1);
  Keys("text 1\nkey ENTER");
  int32_t payment = 0;
  EXPECT_EQ(store().Sell(&result, &payment, 1.0f, &pc), 0);
  const std::vector<std::string> lines = {"We buy:", "1: 1 Dagger for 5", "? 1",
                                          "You don't have any!"};
  EXPECT_EQ(Lines(), lines);
}

// The arguments are class, then race, and both must match. A refusal prints the message of the
// check that failed, and an accepted customer sees nothing.
TEST_F(StoreDialogsTest, CustomersOfAnotherClassOrRace) {
  store().classId = 2;
  store().classMessage.Replace("Smiths only.");
  store().raceId = 1;
  store().raceMessage.Replace("Folk only.");
  EXPECT_EQ(store().CheckCustomer(2, 1), 1);
  EXPECT_EQ(store().CheckCustomer(3, 1), 0);
  EXPECT_EQ(store().CheckCustomer(2, 4), 0);
  const std::vector<std::string> lines = {"Smiths only.", "Folk only."};
  EXPECT_EQ(Lines(), lines);
}

}  // namespace
