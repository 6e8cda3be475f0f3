/*
 * Checks how store files are read and how prices are worked out. ReadStoresFile is run on fixture
 * files and on small files written to a temporary directory, and its return value, the list it
 * hands over and the captured messages are compared with what is expected. A successful load
 * returns 1 and gives a list that is looked up by id, while a failed one returns 0 and leaves the
 * list null. The price tests at the end build stores and repair yards directly, without a file.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/stores/Stores.h"

namespace {

std::string Fixture(const std::string& name) {
  return std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/stores/" + name;
}

// Each damaged file ends with a warning naming it and the line where the load stopped.
TEST(StoresFileTest, DamagedFilesFailAndFreeWhatWasBuilt) {
  // A null message means that the case checks only the closing warning, not that nothing else was
  // printed. A missing file is the exception: it must print nothing at all.
  struct Case {
    const char* file;
    const char* message;  // null: none
    int line;             // of the warning; 0: none
  } const cases[] = {
      {"store-before-list.dat", nullptr, 1},
      {"keyword-before-store.dat", "ERROR (ReadStoresFile): EMESSAGE: before any STORE: line", 2},
      {"more-items-than-slots.dat",
       "ERROR (ReadStoresFile): E: line beyond the STORE's ware count 1", 4},
      {"id-outside-list.dat", nullptr, 4},
      {"bad-types.dat", "ERROR (LoadCreateBListExOpenFile): Size out of range (300)", 4},
      {"slots-40000.dat", "ERROR (ReadStoresFile): Invalid item slots 40000", 3},
      {"second-list.dat", nullptr, 4},
      {"list-0.dat", "ERROR (ReadStoresFile): Invalid list size 0", 1},
      {"list-70000.dat", "ERROR (ReadStoresFile): Invalid list size 70000", 1},
      {"missing.dat", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testsupport::PrintCapture capture;
    std::unique_ptr<CStoreList> list;
    const std::string path = Fixture(c.file);
    EXPECT_EQ(ReadStoresFile(&list, path.c_str()), 0);
    EXPECT_EQ(list, nullptr);
    if (c.message) {
      EXPECT_TRUE(capture.HasLine(c.message)) << capture.Text();
    }
    const std::vector<std::string> lines = capture.Lines();
    if (c.line) {
      // back() on an empty vector is undefined, so the test has to stop here if nothing was
      // captured.
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(), "WARNING (ReadStoresFile): " + path + " line " +
                                  std::to_string(c.line) + ": no store definitions loaded");
    } else {
      EXPECT_TRUE(lines.empty()) << capture.Text();
    }
  }
  // A file without a list has no line to name.
  testsupport::TempDir dir;
  dir.Write("stores.dat", "# no stores yet\n");
  testsupport::PrintCapture capture;
  std::unique_ptr<CStoreList> list;
  EXPECT_EQ(ReadStoresFile(&list, dir.File("stores.dat").c_str()), 0);
  EXPECT_EQ(capture.Lines(),
            std::vector<std::string>{"WARNING (ReadStoresFile): " + dir.File("stores.dat") +
                                     " has no LIST: line: no store definitions "
                                     "loaded"});
}

TEST(StoresFileTest, StoresAndRepairYardsWithTheirValues) {
  std::unique_ptr<CStoreList> list;
  ASSERT_EQ(ReadStoresFile(&list, Fixture("good.dat").c_str()), 1);
  ASSERT_EQ(list->GetSize(), 3);  // LIST: alone on its line counts from the next

  const CGStore* healer = list->GetStore(1);
  ASSERT_NE(healer, nullptr);
  EXPECT_FLOAT_EQ(healer->priceFactor, 1.5f);
  EXPECT_EQ(healer->showMenu, 0);
  EXPECT_EQ(healer->verify, 0);
  EXPECT_EQ(healer->askQuantity, 0);  // PROMPT: with two numbers keeps the third
  EXPECT_EQ(healer->exitMessage.Get(), nullptr);
  EXPECT_EQ(healer->noMessage.Get(), nullptr);
  EXPECT_STREQ(healer->yesMessage.Get(), "Thanks");
  EXPECT_EQ(healer->sellPercent, 50);
  // The count is asserted first because the lines below use the item without a null check. Items
  // are numbered from 1.
  ASSERT_EQ(healer->itemCount, 1);
  const CStoreItem* healing = healer->GetItem(1);
  EXPECT_EQ(healing->giveType, 2);
  EXPECT_EQ(healing->basePrice, 7);
  EXPECT_EQ(healing->quantity, 5);
  EXPECT_STREQ(healing->message.Get(), "Better?");

  const CGStore* ropes = list->GetStore(2);
  ASSERT_NE(ropes, nullptr);
  ASSERT_EQ(ropes->itemCount, 1);  // E: alone on its line reads the next
  EXPECT_EQ(ropes->GetItem(1)->id, 9);
  EXPECT_EQ(ropes->GetItem(1)->quantity, 3);
  EXPECT_EQ(ropes->GetItem(1)->message.Get(), nullptr);
  EXPECT_FLOAT_EQ(ropes->priceFactor, 1.0f);

  // Stores and repair yards share one range of ids, and each lookup answers only for its own kind.
  // Id 3 is a yard, so asking for a store of that id gives null.
  EXPECT_EQ(list->GetStore(3), nullptr);
  const CGRepairStore* yard = list->GetRepairStore(3);
  ASSERT_NE(yard, nullptr);
  EXPECT_EQ(yard->costPerPoint, 2);
  // Texts that were not given are null, not empty strings, so code that prints them has to test
  // for that.
  EXPECT_EQ(yard->noneText.Get(), nullptr);
  EXPECT_EQ(yard->verifyText.Get(), nullptr);
  EXPECT_EQ(yard->minPercent, 20);
  EXPECT_EQ(yard->maxPercent, 80);
  EXPECT_FLOAT_EQ(yard->priceFactor, 1.25f);
  ASSERT_NE(yard->types, nullptr);
  EXPECT_TRUE(yard->types->Contains(3));
  EXPECT_FALSE(yard->types->Contains(2));
}

// A repeated id is not an error: the load still returns 1, and the slots and wares seen afterwards
// are those of the later store.
TEST(StoresFileTest, ASecondStoreOfAnIdReplacesTheFirst) {
  std::unique_ptr<CStoreList> list;
  ASSERT_EQ(ReadStoresFile(&list, Fixture("store-twice.dat").c_str()), 1);
  const CGStore* store = list->GetStore(1);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->itemSlots, 2);
  EXPECT_STREQ(store->GetItem(1)->displayName.Get(), "Torch");
}

TEST(StoresFileTest, RealsReadAsInTheCLocale) {
  // Copied into a string because setlocale returns a pointer to storage that a later call may
  // overwrite.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // A failed setlocale returns null and changes nothing, so the skip has no locale to restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma";
  std::unique_ptr<CStoreList> list;
  const int read = ReadStoresFile(&list, Fixture("good.dat").c_str());
  // Restored before the first assertion, since a failing ASSERT returns at once and would leave
  // the decimal comma in place for later tests. Under such a locale strtod stops at the point and
  // reads "1.5" as 1.
  std::setlocale(LC_NUMERIC, before.c_str());
  ASSERT_EQ(read, 1);
  EXPECT_FLOAT_EQ(list->GetStore(1)->priceFactor, 1.5f);
  EXPECT_FLOAT_EQ(list->GetRepairStore(3)->priceFactor, 1.25f);
}

// A factor that is no finite number above 0 fails the load; any other, however large, gives
// prices held to the range of int.
TEST(StoresFileTest, APriceFactorMustBeAFiniteNumberAboveZero) {
  testsupport::TempDir dir;
  const struct {
    const char* factor;
    bool loads;
  } cases[] = {{"0", false},    {"nan", false},        {"inf", false},
               {"-inf", false}, {"-5", false},         {"65536", true},
               {"65537", true}, {"99999999999", true}, {"1.5", true}};
  for (const auto& c : cases) {
    // Each text is also a printf format with exactly one %s, where the factor goes. The same
    // factors are thus tried on a store and on a repair yard.
    for (const char* kind : {"STORE: 1 1 %s\nSELL: 50\nE: ITEM 9 -5 3 \"Rope\" \"\"\n",
                             "REPSTORE: 1 2\nPRICEMOD: %s\n"}) {
      SCOPED_TRACE(std::string(kind) + c.factor);
      char text[160];
      std::snprintf(text, sizeof text, kind, c.factor);
      dir.Write("stores.dat", std::string("LIST: 1\n") + text);
      testsupport::PrintCapture capture;
      std::unique_ptr<CStoreList> list;
      ASSERT_EQ(ReadStoresFile(&list, dir.File("stores.dat").c_str()), c.loads ? 1 : 0);
      if (!c.loads) {
        // rfind with position 0 can match only at the start, so this tests the beginning of the
        // line and leaves its ending open.
        EXPECT_EQ(capture.Lines().front().rfind("ERROR (ReadStoresFile): Invalid price factor ", 0),
                  0u)
            << capture.Text();
        continue;
      }
      // The text with REPSTORE has no store of id 1, so the null result leads to the yard's check.
      if (const CGStore* store = list->GetStore(1)) {
        for (int mode : {0, 1}) {
          const int price = store->GetPrice(store->GetItem(1)->basePrice, 1.0f, mode);
          EXPECT_GE(price, -2147483647 - 1);
          EXPECT_NE(price, 0);
        }
      } else {
        ASSERT_NE(list->GetRepairStore(1), nullptr);
        // The largest base price times a factor such as 65536 is far beyond int. Cut to 32 bits
        // that product would be -65536, so a result of at least 1 shows that the price was held
        // instead.
        EXPECT_GE(list->GetRepairStore(1)->GetPrice(2147483647, 1.0f), 1);
      }
    }
  }
}

// Mode 0 is the price the customer pays: 10 * 1.25 * 1.5 = 18.75 gives 19. Mode 1 is what the
// store pays, and here the factors push it down to 3, below half of the base price. A small price
// such as 0.2 becomes 1 rather than free, but a base of 0 stays 0.
TEST(StorePricesTest, BuyingSellingAndRepairing) {
  struct Case {
    int base;
    float modifier;
    float factor;
    uint8_t sellPercent;
    int mode;
    int price;
  } const cases[] = {
      {10, 1.25f, 1.5f, 50, 0, 19}, {10, 1.25f, 1.5f, 50, 1, 3},
      {10, 0.9f, 1.5f, 0, 0, 13},  // 0.9 in single precision lies below 0.9
      {1, 0.2f, 1.0f, 0, 0, 1},     {0, 1.0f, 1.0f, 0, 0, 0},
      {10, 1.0f, 1.0f, 0, 1, 0},  // a store that does not buy
  };
  for (const Case& c : cases) {
    CGStore store;
    store.priceFactor = c.factor;
    store.sellPercent = c.sellPercent;
    EXPECT_EQ(store.GetPrice(c.base, c.modifier, c.mode), c.price) << c.base << " " << c.modifier;
  }
  CGStore plain;
  // With this off the modifier of 2.0 has no effect and the base price of 10 comes back.
  plain.usePriceMod = 0;
  EXPECT_EQ(plain.GetPrice(10, 2.0f, 0), 10);
  CGRepairStore yard;
  EXPECT_EQ(yard.GetPrice(0, 0.2f), 0);
  EXPECT_EQ(yard.GetPrice(1, 0.2f), 1);
  // 80 * 0.94 is 75.2, which gives 75.
  EXPECT_EQ(yard.GetPrice(80, 0.94f), 75);
}

}  // namespace
