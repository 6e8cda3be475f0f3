/*
 * Tests the simpler treasure tables, whose entries each have a chance, an item and dice, along
 * with the DiceRoll function. LoadTreasureDefs reads a file into a list of tables looked up by id;
 * it replaces whatever list was passed in and leaves null when the file is malformed. Entries are
 * then rolled many times to check the limits of the amounts they give.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/rules/Dice.h"
#include "data/treasure/Treasure.h"

namespace {

std::string Fixture(const std::string& name) {
  return std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/treasure/" + name;
}

// An entry line holds chance, an unused number, item, dice count, sides and bonus, so the first
// one gives 2 six-sided dice plus 3 of item 8. An id without a table gives null, whereas a table
// of size 0 is valid and empty.
TEST(TreasureTest, TablesAndEntriesLoadInFileOrder) {
  testsupport::TempDir dir;
  dir.Write("treasure.dat",
            "# coins and a torch\n"
            "LIST: 3\n"
            "TABLE: 2 2\n"
            "E: 100 0 8 2 6 3   # the second number is not used\n"
            "/* block comments are not known here: this line is passed over\n"
            "E: 25 9 4 0 0 1\n"
            "TABLE: 3 0\n");
  testsupport::PrintCapture cap;
  std::unique_ptr<CTreasureList> list;
  ASSERT_EQ(LoadTreasureDefs(&list, dir.File("treasure.dat").c_str()), 1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetSize(), 3);
  EXPECT_EQ(list->Get(1), nullptr);
  const CSimpleTreasureTable* table = list->Get(2);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetCount(), 2);
  const CTreasureEntry* coins = table->GetEntry(0);
  EXPECT_EQ(coins->chance, 100);
  EXPECT_EQ(coins->itemId, 8);
  EXPECT_EQ(coins->diceCount, 2);
  EXPECT_EQ(coins->diceSides, 6);
  EXPECT_EQ(coins->diceBonus, 3);
  EXPECT_EQ(table->GetEntry(1)->itemId, 4);
  EXPECT_EQ(list->Get(3)->GetSize(), 0);
  EXPECT_EQ(cap.Text(), "");
}

// Success does not promise a list: the old one is dropped and null is left, so callers must test
// the pointer as well as the result. Only the missing file counts as a failure.
TEST(TreasureTest, AFileWithoutAListGivesNoListAndSuccess) {
  testsupport::TempDir dir;
  dir.Write("treasure.dat", "# nothing yet\n");
  auto list = std::make_unique<CTreasureList>();
  EXPECT_EQ(LoadTreasureDefs(&list, dir.File("treasure.dat").c_str()), 1);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(LoadTreasureDefs(&list, dir.File("missing.dat").c_str()), 0);
}

// Two six-sided dice plus 3 range from 5 to 15. Each end comes up about once in 36 rolls, so 2000
// rolls missing either is practically impossible. A failed chance gives 0, which no successful
// roll of this entry can give.
TEST(TreasureTest, EntriesRollTheirChanceThenTheirDice) {
  testsupport::PrintCapture cap;
  CTreasureEntry sure;
  sure.chance = 100;
  sure.diceCount = 2;
  sure.diceSides = 6;
  sure.diceBonus = 3;
  CTreasureEntry never = sure;
  never.chance = 0;
  bool low = false, high = false;
  for (int i = 0; i < 2000; ++i) {
    const int q = sure.Roll();
    ASSERT_GE(q, 5);
    ASSERT_LE(q, 15);
    low |= q == 5;
    high |= q == 15;
    ASSERT_EQ(never.Roll(), 0);
  }
  EXPECT_TRUE(low && high);
  EXPECT_EQ(cap.Text(), "");
}

// With no dice or a negative number of them, the bonus is returned and the sides are not looked
// at. Refused dice give 0, not the bonus: 2 dice without sides plus 3 yield 0.
TEST(TreasureTest, DiceRefuseTooManyAndSidelessDice) {
  testsupport::PrintCapture cap;
  EXPECT_EQ(DiceRoll(0, 0, 5), 5);
  EXPECT_EQ(DiceRoll(-3, 6, 5), 5);
  const int fifty = DiceRoll(50, 6, 0);
  EXPECT_GE(fifty, 50);
  EXPECT_LE(fifty, 300);
  EXPECT_EQ(cap.Text(), "");
  EXPECT_EQ(DiceRoll(51, 6, 0), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (DiceRoll): Amount 51 > max of 50"));
  EXPECT_EQ(DiceRoll(2, 0, 3), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (DiceRoll): Type 0 > min of 1 when amount < 1"));
  EXPECT_EQ(DiceRoll(1, 1, 2147483647), -2147483648);  // kept to its low bits, not overflowed
}

// Each file must print exactly one line, and a load that fails partway must not hand back the
// tables read so far.
TEST(TreasureTest, MalformedFilesFailWithTheirMessage) {
  struct Case {
    const char* file;
    const char* line;
  } cases[] = {
      {"list-without-size.dat", "Invalid syntax in LIST command"},
      {"list-negative.dat", "Could not init list"},
      {"table-before-list.dat", "List not defined"},
      {"table-without-size.dat", "Invalid syntax in TABLE command"},
      {"table-negative-size.dat", "Could not init table"},
      {"table-id-zero.dat", "Could not add table to list"},
      {"table-beyond-list.dat", "Could not add table to list"},
      {"entry-before-table.dat", "Table not defined"},
      {"more-entries-than-size.dat", "Could not add entry to table"},
      {"entry-short.dat", "Could not read entry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testsupport::PrintCapture cap;
    auto list = std::make_unique<CTreasureList>();  // what was there goes
    EXPECT_EQ(LoadTreasureDefs(&list, Fixture(c.file).c_str()), 0);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(cap.Lines(),
              std::vector<std::string>{std::string("ERROR (LoadTreasureDefs): ") + c.line});
  }
}

}  // namespace
