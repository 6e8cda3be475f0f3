/*
 * Checks weighted random encounter tables: how a text file becomes a CEncTable, how PickEncounter
 * chooses from it, and which files give no table. The fixture writes a table into a temporary
 * folder that is the current directory, loads it by number and captures the messages printed on
 * the way. Random picks are made repeatable through the headless clock, which must be set before
 * SeedRandom reads it. A table counts its encounters from one pick to the next, so the order of
 * the calls within a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/zoom/EncTable.h"
#include "framework/Random.h"
#include "platform/Headless.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;
using testsupport::TempDir;

// The seed is second x millisecond of the local time.
void Seed(int second, int millisecond) {
  plat::LocalTime t;
  t.second = second;
  t.millisecond = millisecond;
  plat::headless::SetLocalTime(t);
  SeedRandom();
}

// Seeds the generator so that its first RandomInt(1, span) gives the roll.
void SeedForRoll(int span, int roll) {
  // Tries up to 60,000 clock values until one gives the wanted roll. This steers a pick only if
  // the pick's first draw uses the same span, so callers pass the table's total weight.
  for (int second = 0; second < 60; ++second) {
    for (int ms = 0; ms < 1000; ++ms) {
      Seed(second, ms);
      if (RandomInt(1, span) != roll) continue;
      // The trial above used up the first number, so the same seed is set again for the caller to
      // draw it.
      Seed(second, ms);
      return;
    }
  }
  // FAIL leaves only this function. The calling test goes on with whatever seed was tried last.
  FAIL() << "no seed gives " << roll;
}

class EncTableTest : public ::testing::Test {
 protected:
  EncTableTest() : cd_(dir_.path()) { plat::headless::Reset(); }

  std::unique_ptr<CEncTable> Load(const std::string& text) {
    dir_.Write("DATA1/enctab3.dat", text);
    std::unique_ptr<CEncTable> table;
    const int loaded = LoadEncTableByID(&table, 1, 3);
    // The return value and the pointer must agree, also for the texts that are meant to give no
    // table.
    EXPECT_EQ(loaded != 0, table != nullptr);
    return table;
  }

  TempDir dir_;
  ChangeDir cd_;
  PrintCapture cap_;
};

TEST_F(EncTableTest, FileEntriesAndSettings) {
  // ENCTABLE gives the number of entries, the period, the chance and the maximum count. The TCAP
  // line ahead of it has no entry to apply to and is ignored without a message.
  std::unique_ptr<CEncTable> table = Load(
      "# comment\nTCAP: LAND\n"
      "ENCTABLE: 3 2 50 4\n"
      "ENC: 10 CREATURE 7\nTCAP: LAND\nTEMPDEF\n"
      "ENC: 30 TRIGGER 8\nTCAP:  5\n"
      "ENC: 60 6 9\n"
      "FILL\nAGRO: 260\n");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->GetEntryCount(), 3);
  EXPECT_EQ(table->GetTotalWeight(), 100);
  EXPECT_EQ(table->fill, 1);
  // Only the low byte of the 260 is kept: 260 - 256 = 4.
  EXPECT_EQ(table->aiDistance, 4);
  const CEncEntry* last = table->GetLastEntry();
  EXPECT_EQ(last->cumulativeWeight, 100);
  // A type may also be given as a number, which is taken as it stands.
  EXPECT_EQ(last->objectType, 6);
  EXPECT_EQ(last->id, 9);
  EXPECT_EQ(last->terrain, 0);
  table->SetEncCount(0);
  // 10 is the highest roll that still belongs to the first entry. kEncPickNow waits for neither
  // the period of 2 nor the chance of 50, so this single call must pick.
  SeedForRoll(100, 10);
  CEncEntry* first = table->PickEncounter(kEncPickNow);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->objectType, 1);
  EXPECT_EQ(first->id, 7);
  EXPECT_EQ(first->terrain, 5);
  EXPECT_EQ(first->flags, kEncTempDef);
  EXPECT_TRUE(cap_.Lines().empty());
}

TEST_F(EncTableTest, RollsPickByCumulativeWeight) {
  std::unique_ptr<CEncTable> table =
      Load("ENCTABLE: 3 0 100 1000\nENC: 10 CREATURE 1\nENC: 30 CREATURE 2\nENC: 60 CREATURE 3\n");
  ASSERT_TRUE(table);
  struct Case {
    int roll, id;
  };
  // Weights of 10, 30 and 60 add up to limits of 10, 40 and 100. The rolls test both ends of each
  // range: 11 is the first to reach entry 2, and 40 is the last.
  for (Case c : {Case{1, 1}, {10, 1}, {11, 2}, {40, 2}, {41, 3}, {100, 3}}) {
    SeedForRoll(100, c.roll);
    const CEncEntry* entry = table->PickEncounter(kEncPickNow);
    ASSERT_NE(entry, nullptr) << c.roll;
    EXPECT_EQ(entry->id, c.id) << c.roll;
  }
  EXPECT_EQ(table->GetEncCount(), 6);
}

TEST_F(EncTableTest, PeriodChanceAndMaximum) {
  std::unique_ptr<CEncTable> table = Load("ENCTABLE: 1 3 100 2\nENC: 5 CREATURE 1\n");
  ASSERT_TRUE(table);
  // With a period of 3, two calls give nothing and the third picks. The second round shows that
  // the waiting starts again after a pick.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(table->PickEncounter(kEncPickNormal), nullptr);
    EXPECT_EQ(table->PickEncounter(kEncPickNormal), nullptr);
    EXPECT_NE(table->PickEncounter(kEncPickNormal), nullptr) << round;
  }
  EXPECT_EQ(table->GetEncCount(), 2);
  // At the maximum only mode 2 still picks.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(table->PickEncounter(kEncPickNormal), nullptr);
  // The count has reached the maximum of 2, which stops kEncPickNow too. kEncPickAlways ignores it
  // and takes the count to 3.
  EXPECT_EQ(table->PickEncounter(kEncPickNow), nullptr);
  EXPECT_NE(table->PickEncounter(kEncPickAlways), nullptr);
  EXPECT_EQ(table->GetEncCount(), 3);
  table->DecEncCount();
  EXPECT_EQ(table->GetEncCount(), 2);

  // A chance of 0 lets no tried pick through.
  std::unique_ptr<CEncTable> never = Load("ENCTABLE: 1 0 0 2\nENC: 5 CREATURE 1\n");
  ASSERT_TRUE(never);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(never->PickEncounter(kEncPickNormal), nullptr);
  // The chance does not apply to kEncPickNow, so a table that never picks in the normal way still
  // gives an entry here.
  EXPECT_NE(never->PickEncounter(kEncPickNow), nullptr);
  EXPECT_TRUE(cap_.Lines().empty());
}

TEST_F(EncTableTest, DroppedEntriesAndEmptyTables) {
  std::unique_ptr<CEncTable> table = Load(
      "ENCTABLE: 2 0 100 9\nENC: 10 CREATURE 1\nENC: 10 CREATURE 2\nENC: 10 CREATURE 3\n"
      "TEMPDEF\nTCAP: WATER\n");
  ASSERT_TRUE(table);
  EXPECT_EQ(cap_.Lines(),
            std::vector<std::string>{"ERROR (Random encounter table loader): Could not add entry"});
  // The dropped weight is not counted, so every roll finds an entry; the flags of a dropped
  // entry go nowhere.
  EXPECT_EQ(table->GetTotalWeight(), 20);
  EXPECT_EQ(table->GetLastEntry()->flags, 0);
  EXPECT_EQ(table->GetLastEntry()->terrain, 0);
  for (int i = 0; i < 30; ++i) EXPECT_NE(table->PickEncounter(kEncPickAlways), nullptr);

  // A second capture, because cap_ already holds the message about the dropped entry.
  PrintCapture cap;
  // A negative weight leaves the total at 0, so no roll can find an entry, not even with
  // kEncPickAlways, and the count does not move.
  std::unique_ptr<CEncTable> empty = Load("ENCTABLE: 2 0 100 9\nENC: -5 CREATURE 1\n");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->GetTotalWeight(), 0);
  EXPECT_EQ(empty->PickEncounter(kEncPickAlways), nullptr);
  EXPECT_EQ(empty->PickEncounter(kEncPickNormal), nullptr);
  EXPECT_EQ(empty->GetEncCount(), 0);
  EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(EncTableTest, EncounterCountStaysInsideItsLimits) {
  std::unique_ptr<CEncTable> table = Load("ENCTABLE: 1 0 100 2\nENC: 5 CREATURE 1\n");
  ASSERT_TRUE(table);
  table->SetEncCount(-1);
  EXPECT_EQ(table->GetEncCount(), 0);
  // A value outside 0 to the maximum is reported and moved to the nearer limit, so 7 becomes 2
  // here and -1 became 0 above.
  table->SetEncCount(7);
  EXPECT_EQ(table->GetEncCount(), 2);
  table->SetEncCount(1);
  EXPECT_EQ(table->GetEncCount(), 1);
  EXPECT_EQ(cap_.Lines(),
            (std::vector<std::string>{"ERROR (SetEncCount): Value outside limits (-1 not in 0-2)",
                                      "ERROR (SetEncCount): Value outside limits (7 not in 0-2)"}));
}

TEST_F(EncTableTest, FilesThatGiveNoTable) {
  // An entry without a table, a table without numbers, a negative size, and a keyword that does
  // not start its line because of the leading blank. All of them fail silently.
  for (const char* text :
       {"ENC: 10 CREATURE 1\n", "ENCTABLE:\n", "ENCTABLE: -4 0 0 0\n", " ENCTABLE: 1 1 1 1\n"}) {
    PrintCapture cap;
    EXPECT_FALSE(Load(text)) << text;
    EXPECT_TRUE(cap.Lines().empty()) << text;
  }
  std::unique_ptr<CEncTable> table;
  // No file with this number was written, so the load fails and the pointer stays null.
  EXPECT_EQ(LoadEncTableByID(&table, 1, 99), 0);
  EXPECT_EQ(table, nullptr);
}

TEST(EncTableDemoTest, DemoTableLoadsWithoutAMessage) {
  // This test has no fixture, so it changes to the scenario folder and captures messages by
  // itself.
  ChangeDir cd(ORVEL_SCENARIO_DIR);
  PrintCapture cap;
  std::unique_ptr<CEncTable> table;
  ASSERT_EQ(LoadEncTableByID(&table, 1, 1), 1);
  EXPECT_EQ(table->GetEntryCount(), 2);
  EXPECT_TRUE(cap.Lines().empty()) << cap.Text();
}

}  // namespace
