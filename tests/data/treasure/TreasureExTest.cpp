/*
 * Exercises treasure tables whose entries are items, fixed items or references to other tables.
 * Tables are read from whole files into a list, read from and written to blocks inside another
 * file, or filled by hand through Init and Add. In a SELECT table the stored chances are running
 * totals, which a single roll is compared with, whereas the text form keeps each entry's own
 * chance. Tests that need a certain roll seed the shared random generator through the headless
 * clock, so they must seed again before each pick.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/treasure/TreasureExFile.h"
#include "data/treasure/TreasureTable.h"
#include "framework/DataFileReader.h"
#include "framework/FileOps.h"
#include "framework/Random.h"
#include "platform/Headless.h"

namespace {

std::string Fixture(const std::string& name) {
  return std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/treasureex/" + name;
}

// Seeds the generator (second x millisecond of the local time) so that the next
// RandomInt(1, max) gives the wanted value.
void SeedForRoll(int max, int wanted) {
  for (int second = 0; second < 60; ++second) {
    for (int ms = 0; ms < 1000; ++ms) {
      // One step of the generator, worked out in advance, with bits 16 to 30 as the random value.
      // For second 0 and millisecond 0 the state is 2531011, whose upper part is 38, so a maximum
      // of 100 gives the roll 39. The unsigned arithmetic makes the wrap at 32 bits well defined.
      // Multiplier, increment and shift must agree with the real generator, or the search finds
      // seeds for the wrong rolls.
      const uint32_t state = uint32_t(second * ms) * 214013u + 2531011u;
      if (1 + int((state >> 16) & 0x7FFF) % max != wanted) continue;
      plat::headless::Reset();
      plat::LocalTime t;
      t.second = second;
      t.millisecond = ms;
      plat::headless::SetLocalTime(t);
      // Comes last because it takes its seed from the clock set just above.
      SeedRandom();
      return;
    }
  }
  FAIL() << "no seed gives " << wanted;
}

// The other fields keep their defaults, which make a plain item entry without dice or amount.
std::unique_ptr<CTreasureExEntry> Entry(int16_t chance, uint16_t id) {
  auto e = std::make_unique<CTreasureExEntry>();
  e->chance = chance;
  e->id = id;
  return e;
}

TEST(TreasureExTest, FileTablesAndTheirEntries) {
  testsupport::TempDir dir;
  // Covers the three entry kinds: E: has chance, item, dice count, sides and amount, A: has only
  // item and amount, and S: has a chance and a table id. The E: line inside the block comment must
  // be skipped; if it were read, the entry after it would be the third in a table of 2 and the
  // load would fail.
  dir.Write("treasureex.dat",
            "LIST: 4\n"
            "TABLE: 1 3\n"
            "E: 50 7 2 6 1  # chance, item, dice, amount\n"
            "A: 8 25\n"
            "S: 0 3\n"
            "TABLE: 3 2 SELECT\n"
            "E: 40 9 0 0 0\n"
            "/* E: 99 99 0 0 0\n"
            "*/ comments as in every token file\n"
            "E: 60 10 0 0 2\n"
            "TABLE: 4 1 2\n"
            "S: 5 1\n");
  testsupport::PrintCapture cap;
  std::unique_ptr<CTreasureExList> list = LoadTreasureExFile(dir.File("treasureex.dat").c_str());
  ASSERT_NE(list, nullptr);
  const CTreasureTable* ind = list->Get(1);
  ASSERT_NE(ind, nullptr);
  EXPECT_EQ(ind->type, kTreasureIND);
  EXPECT_EQ(ind->GetCount(), 3);
  const CTreasureExEntry* e = ind->GetEntry(0);
  EXPECT_EQ(e->type, kTreasureItem);
  EXPECT_EQ(e->chance, 50);
  EXPECT_EQ(e->id, 7);
  EXPECT_EQ(e->diceCount, 2);
  EXPECT_EQ(e->diceSides, 6);
  EXPECT_EQ(e->amount, 1);
  EXPECT_EQ(ind->GetEntry(1)->type, kTreasureFixedItem);
  EXPECT_EQ(ind->GetEntry(1)->amount, 25);
  EXPECT_EQ(ind->GetEntry(2)->type, kTreasureSubTable);
  // Table 3 is defined further down in the file, so a reference is kept as an id and cannot be
  // checked while its line is read.
  EXPECT_EQ(ind->GetEntry(2)->id, 3);
  EXPECT_EQ(ind->GetEntry(2)->amount, 0);  // values missing from the line stay at their defaults
  EXPECT_EQ(ind->GetEntry(3), nullptr);
  EXPECT_EQ(ind->GetEntry(-1), nullptr);
  const CTreasureTable* select = list->Get(3);
  EXPECT_EQ(select->type, kTreasureSELECT);
  // The file gives 40 and 60; the second entry holds the running total of 100.
  EXPECT_EQ(select->GetEntry(1)->chance, 100);
  EXPECT_EQ(list->Get(4)->type, kTreasureSELECT);  // the type as a number
  EXPECT_EQ(cap.Text(), "");
}

// Chances of 10, 20 and 70 are stored as 10, 30 and 100. A roll picks the first entry whose total
// is not below it, so 1 to 10 give the first, 11 to 30 the second and 31 to 100 the third. The
// pairs test both ends of each range, and the empty slot 1 must be passed over.
TEST(TreasureExTest, SelectChancesAccumulateAndPickByRoll) {
  CTreasureTable table;
  ASSERT_EQ(table.Init(4), 1);
  table.type = kTreasureSELECT;
  ASSERT_EQ(table.Add(0, Entry(10, 1)), 1);
  ASSERT_EQ(table.Add(2, Entry(20, 2)), 1);  // an empty slot between
  ASSERT_EQ(table.Add(3, Entry(70, 3)), 1);
  EXPECT_EQ(table.GetEntry(0)->chance, 10);
  EXPECT_EQ(table.GetEntry(2)->chance, 30);
  EXPECT_EQ(table.GetEntry(3)->chance, 100);
  EXPECT_EQ(table.GetTotal(), 100);
  for (auto [roll, id] : {std::pair{1, 1}, {10, 1}, {11, 2}, {30, 2}, {31, 3}, {100, 3}}) {
    SCOPED_TRACE(roll);
    SeedForRoll(100, roll);
    ASSERT_NE(table.PickSelect(), nullptr);
    // The pick above used up the seeded roll, so the same seed is set again to get the same entry.
    SeedForRoll(100, roll);
    EXPECT_EQ(table.PickSelect()->id, id);
  }
  // A table that was never given a size has nothing to pick, and must say so with null.
  CTreasureTable empty;
  EXPECT_EQ(empty.PickSelect(), nullptr);
}

TEST(TreasureExTest, AddRefusesFullTablesAndBadSelectChances) {
  testsupport::PrintCapture cap;
  CTreasureTable table;
  ASSERT_EQ(table.Init(2), 1);
  table.type = kTreasureSELECT;
  // An entry with chance 0 could never be picked from running totals, so SELECT takes only chances
  // above 0. A refused entry leaves both its slot and the total as they were.
  EXPECT_EQ(table.Add(0, Entry(0, 1)), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (Add): Invalid chance for SELECT"));
  EXPECT_EQ(table.GetEntry(0), nullptr);
  EXPECT_EQ(table.GetTotal(), 0);
  EXPECT_EQ(table.Add(0, Entry(-5, 1)), 0);
  EXPECT_EQ(table.Add(0, Entry(30000, 1)), 1);
  // 30000 + 3000 = 33000 does not fit the 16-bit chance in which the running total is kept.
  EXPECT_EQ(table.Add(1, Entry(3000, 2)), 0);  // the total would pass 32767
  EXPECT_EQ(table.Add(2, Entry(1, 3)), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (Add): Too many entries (increase table size)"));
  CTreasureTable ind;
  ASSERT_EQ(ind.Init(1), 1);
  EXPECT_EQ(ind.Add(0, Entry(0, 1)), 1);  // chance 0 is "always" outside SELECT
  EXPECT_EQ(ind.Init(40000), 0);
}

// The chance checks are repeated because one lucky roll would prove little. An entry with neither
// dice nor amount still yields 1, so that a successful chance gives something. Dice with one side
// make the sum certain: 3 * 1 + 4 = 7.
TEST(TreasureExTest, EntryRolls) {
  testsupport::PrintCapture cap;
  CTreasureExEntry always;
  CTreasureExEntry never;
  never.chance = -1;
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(always.RollChance());
    ASSERT_FALSE(never.RollChance());
  }
  CTreasureExEntry plain;
  EXPECT_EQ(plain.RollAmount(), 1);  // no dice, no amount
  plain.amount = 12;
  EXPECT_EQ(plain.RollAmount(), 12);
  CTreasureExEntry dice;
  dice.diceCount = 3;
  dice.diceSides = 1;
  dice.amount = 4;
  EXPECT_EQ(dice.RollAmount(), 7);
  EXPECT_EQ(cap.Text(), "");
}

// Names must match in upper case, and a number is accepted as text. Since the types start at 1,
// the result 0 is free to mean an unknown or absent type.
TEST(TreasureExTest, TableTypes) {
  EXPECT_EQ(ParseTreasureTableType("IND"), 1);
  EXPECT_EQ(ParseTreasureTableType("SELECT"), 2);
  EXPECT_EQ(ParseTreasureTableType("2"), 2);
  EXPECT_EQ(ParseTreasureTableType("select"), 0);
  EXPECT_EQ(ParseTreasureTableType("FOO"), 0);
  EXPECT_EQ(ParseTreasureTableType(nullptr), 0);
}

// Writes the table as a block after a line of its own, then reads it back.
std::string WriteBlock(const CTreasureTable& table, const char* keyword, const std::string& path) {
  FilePtr file(AOpenFile(path.c_str(), "w"));
  std::fputs("OBJ: 1\n", file.get());
  // An EXPECT is used because an ASSERT cannot return from a function that yields a string.
  EXPECT_EQ(SaveTreasureExTable(file.get(), &table, keyword), 1);
  std::fputs("AFTER: 2\n", file.get());
  // The file is closed before it is read back, so that no text is still waiting in the stream's
  // buffer.
  file.reset();
  return testsupport::ReadFile(path);
}

// Saving turns the running totals 10, 30 and 100 back into 10, 20 and 70 by taking away the total
// before each entry. If the totals were written as they are, each save and load would raise them
// further.
TEST(TreasureExTest, BlocksWriteTheOwnChancesAndReadBackTheSameTable) {
  testsupport::TempDir dir;
  CTreasureTable table;
  ASSERT_EQ(table.Init(4), 1);
  table.type = kTreasureSELECT;
  table.Add(0, Entry(10, 5));
  auto second = Entry(20, 6);
  second->amount = 3;
  table.Add(1, std::move(second));
  auto sub = Entry(70, 2);
  sub->type = kTreasureSubTable;
  sub->diceCount = 1;
  sub->diceSides = 4;
  sub->amount = -1;
  table.Add(3, std::move(sub));
  const std::string path = dir.File("block.dat");
  EXPECT_EQ(
      WriteBlock(table, "TRTAB", path),
      "OBJ: 1\nTRTAB: 4 SELECT\nE: 10 5 0 0 0\nE: 20 6 0 0 3\nS: 70 2 1 4 -1\nEND\nAFTER: 2\n");

  CDataFileReader reader;
  ASSERT_EQ(reader.Open(path.c_str()), 1);
  EXPECT_STREQ(reader.NextToken(), "OBJ:");
  reader.SkipLine();
  // The caller reads the keyword itself; the loader begins with the size that follows it.
  EXPECT_STREQ(reader.NextToken(), "TRTAB:");
  std::unique_ptr<CTreasureTable> back = LoadTreasureExTable(&reader);
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(reader.NextToken(), "AFTER:");  // the block ends at its END
  EXPECT_EQ(back->type, kTreasureSELECT);
  EXPECT_EQ(back->GetCount(), 4);
  EXPECT_EQ(back->GetTotal(), 100);
  // The empty slot 2 was not written, so the entry from slot 3 comes back in slot 2. The size of 4
  // is kept, but slot numbers do not survive a save when there are gaps.
  const int chances[] = {10, 30, 100};
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE(slot);
    const CTreasureExEntry* a = back->GetEntry(slot);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->chance, chances[slot]);
  }
  EXPECT_EQ(back->GetEntry(1)->amount, 3);
  EXPECT_EQ(back->GetEntry(2)->type, kTreasureSubTable);
  EXPECT_EQ(back->GetEntry(2)->amount, -1);
  // Written again, the block reads the same.
  EXPECT_EQ(
      WriteBlock(*back, "TRTAB", dir.File("again.dat")),
      "OBJ: 1\nTRTAB: 4 SELECT\nE: 10 5 0 0 0\nE: 20 6 0 0 3\nS: 70 2 1 4 -1\nEND\nAFTER: 2\n");

  CTreasureTable ind;
  ASSERT_EQ(ind.Init(2), 1);
  ind.Add(0, Entry(25, 9));
  auto fixed = Entry(0, 6);
  fixed->type = kTreasureFixedItem;
  fixed->amount = 3;
  ind.Add(1, std::move(fixed));
  // Without a keyword the block is headed TABLE:, and the IND type is left out. The A: line
  // carries no chance.
  EXPECT_EQ(WriteBlock(ind, nullptr, dir.File("ind.dat")),
            "OBJ: 1\nTABLE: 2\nE: 25 9 0 0 0\nA: 6 3\nEND\nAFTER: 2\n");
}

TEST(TreasureExTest, BlockFaults) {
  testsupport::TempDir dir;
  testsupport::PrintCapture cap;
  CTreasureTable empty;
  FilePtr file(AOpenFile(dir.File("out.dat").c_str(), "w"));
  EXPECT_EQ(SaveTreasureExTable(file.get(), &empty, nullptr), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (SaveTreasureExTable): Invalid table; size is 0"));
  EXPECT_EQ(SaveTreasureExTable(nullptr, &empty, nullptr), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (SaveTreasureExTable): Missing parameter(s)"));
  EXPECT_EQ(LoadTreasureExTable(nullptr), nullptr);
  EXPECT_TRUE(cap.HasLine("ERROR (LoadTreasureExTable): Missing parameter(s)"));

  // A bad type or size in the block's heading gives one message, while a fault in its body is
  // followed by a second line from the definitions reader. A TABLE: line inside a block fails
  // because a block has no list to put it in.
  struct Case {
    const char* block;
    std::vector<std::string> lines;
  } cases[] = {
      {"TRTAB: 2\nE: 1 1 0 0 0\nE: 2 2 0 0 0\nE: 3 3 0 0 0\nEND\n",
       {"ERROR (Add): Too many entries (increase table size)",
        "ERROR (LoadTreasureExDefs): Failed"}},
      {"TRTAB: 2 BIG\nEND\n", {"ERROR (LoadTreasureExDefs): Invalid table type: BIG"}},
      {"TRTAB: 0\nEND\n", {"ERROR (LoadTreasureExTable): Invalid table size"}},
      {"TRTAB: 2\nTABLE: 1 1\nEND\n",
       {"ERROR (LoadTreasureExDefs): List not defined", "ERROR (LoadTreasureExDefs): Failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    dir.Write("block.dat", c.block);
    // This inner capture gets the lines of its own case, although the outer one is still alive.
    testsupport::PrintCapture lines;
    CDataFileReader reader;
    ASSERT_EQ(reader.Open(dir.File("block.dat").c_str()), 1);
    // Steps past the keyword, as a caller of the block loader has to.
    reader.NextToken();
    EXPECT_EQ(LoadTreasureExTable(&reader), nullptr);
    EXPECT_EQ(lines.Lines(), c.lines);
  }
}

// The lines are compared as a whole, so both their order and the absence of further messages
// count. A file without a list is the one case that does not end with the general failure line.
TEST(TreasureExTest, MalformedFilesFailWithTheirMessage) {
  const std::string failed = "ERROR (LoadTreasureExDefs): Failed";
  struct Case {
    const char* file;
    std::vector<std::string> lines;
  } cases[] = {
      {"no-list.dat", {"ERROR (LoadTreasureExDefs): Could not get list"}},
      {"select-chance-zero.dat", {"ERROR (Add): Invalid chance for SELECT", failed}},
      {"select-total-too-large.dat", {"ERROR (Add): Invalid chance for SELECT", failed}},
      {"unknown-type.dat", {"ERROR (LoadTreasureExDefs): Invalid table type: FOO", failed}},
      {"table-id-zero.dat", {failed}},
      {"table-size-zero.dat", {failed}},
      {"table-beyond-list.dat",
       {"ERROR (LoadTreasureExDefs): Could not add table to list", failed}},
      {"entry-before-table.dat", {"ERROR (LoadTreasureExDefs): Table not defined", failed}},
      {"entry-without-values.dat",
       {"ERROR (LoadTreasureExDefs): Invalid syntax for entry", failed}},
      {"more-entries-than-size.dat",
       {"ERROR (Add): Too many entries (increase table size)", failed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testsupport::PrintCapture cap;
    EXPECT_EQ(LoadTreasureExFile(Fixture(c.file).c_str()), nullptr);
    EXPECT_EQ(cap.Lines(), c.lines);
  }
  testsupport::PrintCapture cap;
  EXPECT_EQ(LoadTreasureExDefs(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"ERROR (LoadTreasureExDefs): Missing parameter(s)", failed}));
  // A list given to a reading that fails goes with it.
  auto given = std::make_unique<CTreasureExList>();
  ASSERT_EQ(given->Init(1), 1);
  EXPECT_EQ(LoadTreasureExDefs(nullptr, &given, nullptr), 0);
  EXPECT_EQ(given, nullptr);
}

}  // namespace
