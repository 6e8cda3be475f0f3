/*
 * Tests the list lines of the character section: morale, point modifiers, resistances and flags.
 * Most tests load a single line through LoadCharacter and look at the list it leaves in the
 * record; the others save a record or call the writers directly on an open file. A malformed
 * morale, modifier or resistance line fails the load and leaves its list null, while a flag number
 * out of range is merely reported. On the way out, a list that is absent counts as success and
 * writes nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PCFileFixture.h"
#include "data/characters/PCFileLists.h"
#include "framework/FileOps.h"
#include "framework/TypedArrays.h"

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PCFileListsTest : public PCFileFixture {};

TEST_F(PCFileListsTest, MoraleFillsAsManyCategoriesAsItCounts) {
  struct Case {
    const char* line;
    int total;
    std::vector<int16_t> categories;
  };
  // The first number is the total and the second the count of categories. The array takes its
  // length from the count, so four categories with two values given read as 3, 4, 0, 0. The total
  // is held as a signed 16-bit value, which turns 65535 into -1.
  const Case cases[] = {
      {"MORALE: 12 3 4 4 4", 12, {4, 4, 4}},
      {"MORALE: 12 2 4 4 4", 12, {4, 4}},  // the values past the count are left
      {"MORALE: 7 4 3 4", 7, {3, 4, 0, 0}},
      {"MORALE: 65535 1 -1", -1, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(LoadCharacter(c.line), 1);
    EXPECT_EQ(loaded->moraleTotal, c.total);
    const CCountedArray& categories = *loaded->moraleCategories;
    ASSERT_EQ(categories.GetCount(), int(c.categories.size()));
    const int16_t* values = categories.DataAs<int16_t>();
    EXPECT_EQ(std::vector<int16_t>(values, values + categories.GetCount()), c.categories);
  }
  EXPECT_EQ(cap.Text(), "");
  // A count of 0 and a count left out are treated alike: neither leaves an empty array behind.
  for (const char* line : {"MORALE: 12 0 4", "MORALE: 12", "MORALE:"}) {
    SCOPED_TRACE(line);
    testsupport::PrintCapture lines;
    EXPECT_EQ(LoadCharacter(line), 0);
    EXPECT_EQ(loaded->moraleCategories, nullptr);
    EXPECT_EQ(lines.Text(), "ERROR (LoadPCMoraleOpenFile): PC morale requires at least 1 category");
  }
}

TEST_F(PCFileListsTest, ModifiersArePartedBySemicolonWords) {
  // A modifier ends at a word that starts with a semicolon, so the empty stretch and the closing
  // ";x" add nothing. MT also takes a number, 1 being kModALL, and fields not named stay 0. UM
  // keeps one byte: 300 - 256 = 44.
  ASSERT_EQ(LoadCharacter("POINTCM: MT AB GR 3 PTS -5 UM 2 ; ; MT 1 UM 300 ;x"), 1);
  std::vector<std::vector<int>> mods;
  for (const CPointCounterMod* m = loaded->pointMods->first; m; m = m->next)
    mods.push_back({m->MT, m->GR, m->PTS, m->UM});
  EXPECT_EQ(mods, (std::vector<std::vector<int>>{{kModAB, 3, -5, 2}, {kModALL, 0, 0, 44}}));
  // A bare keyword creates a list without modifiers, which differs from the null left by a line
  // that fails.
  ASSERT_EQ(LoadCharacter("POINTCM:"), 1);
  ASSERT_NE(loaded->pointMods, nullptr);
  EXPECT_EQ(loaded->pointMods->first, nullptr);
  EXPECT_EQ(cap.Text(), "");

  struct Case {
    const char* line;
    const char* message;
  };
  // One bad token discards the whole line: in the second row GR 2 was read properly, yet no list
  // is kept.
  const Case faults[] = {
      {"POINTCM: MT AB BONUS 2", "ERROR (LoadPCMListOpenFile MT): Invalid token: BONUS"},
      {"POINTCM: GR 2 ; UM", "ERROR (LoadPCMListOpenFile UM): Missing parameter"},
      {"POINTCM: MT", "ERROR (LoadPCMListOpenFile MT): Missing parameter"},
  };
  for (const Case& c : faults) {
    SCOPED_TRACE(c.line);
    testsupport::PrintCapture lines;
    EXPECT_EQ(LoadCharacter(c.line), 0);
    EXPECT_EQ(loaded->pointMods, nullptr);
    EXPECT_EQ(lines.Text(), c.message);
  }
}

TEST_F(PCFileListsTest, APointDefinitionDrawsFromThePoolItsREFNames) {
  // REF counts entries from 1, so REF 1 is the PPOOL at the head of the list. It is resolved to a
  // pointer, and the check on def->pool compares the address, not merely the values.
  ASSERT_EQ(LoadCharacter("RESIST: PPOOL PT 40 UC 1 TR 2 ; PDEF RI 7 CH 75 UPT 5 REF 1 ; "
                          "ITEM RI 4 CH 50 I 3 REP 2 CRG 1"),
            1);
  const CPCResEntry* pool = loaded->resists->first;
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->kind, kPCResPointPool);
  EXPECT_EQ(pool->PT(), 40);
  EXPECT_EQ(pool->UC(), 1);
  EXPECT_EQ(pool->TR(), 2);
  const CPCResEntry* def = pool->next;
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->kind, kPCResPointDef);
  EXPECT_EQ(def->pool, pool);
  EXPECT_EQ(def->UPT(), 5);
  EXPECT_EQ(def->CH, 75);
  const CPCResEntry* item = def->next;
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->kind, kPCResItem);
  // An ITEM entry draws from no pool.
  EXPECT_EQ(item->pool, nullptr);
  EXPECT_EQ(item->I, 3);
  EXPECT_EQ(item->REP, 2);
  EXPECT_EQ(item->CRG, 1);
  EXPECT_EQ(cap.Text(), "");
}

// A REF that names no pool would leave a point definition spending from nothing, or from an
// entry that is not one.
TEST_F(PCFileListsTest, AFaultyResistanceEntryFailsTheLoad) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"RESIST: PPOOL PT 5 ; PDEF RI 1 REF 3",
       "ERROR (LoadPCResListOpenFile REF): Missing or invalid parameter"},
      {"RESIST: ITEM RI 2 ; PDEF RI 1 REF 1",
       "ERROR (LoadPCResListOpenFile REF): Missing or invalid parameter"},
      {"RESIST: PDEF RI 1 REF 1",
       "ERROR (LoadPCResListOpenFile REF): Missing or invalid parameter"},
      {"RESIST: PDEF RI 1 REF 0",
       "ERROR (LoadPCResListOpenFile REF): Missing or invalid parameter"},
      {"RESIST: PDEF RI 1 REF", "ERROR (LoadPCResListOpenFile REF): Missing or invalid parameter"},
      {"RESIST: PDEF I 3", "ERROR (LoadPCResListOpenFile): Invalid token: I"},
      {"RESIST: ITEM UPT 3", "ERROR (LoadPCResListOpenFile): Invalid token: UPT"},
      {"RESIST: SHIELD RI 3", "ERROR (LoadPCResListOpenFile): Invalid token: SHIELD"},
      {"RESIST: ITEM RI", "ERROR (LoadPCResListOpenFile RI): Missing parameter"},
      {"RESIST: PPOOL UC", "ERROR (LoadPCResListOpenFile UC): Missing parameter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    testsupport::PrintCapture lines;
    EXPECT_EQ(LoadCharacter(c.line), 0);
    EXPECT_EQ(loaded->resists, nullptr);
    EXPECT_EQ(lines.Text(), c.message);
  }
}

TEST_F(PCFileListsTest, AFlagOutsideTheListIsReportedAndReadingGoesOn) {
  // The line gives the size, then pairs of flag number and value. Of these, 9 lies past the 8
  // flags and is the one reported; the empty text and the 3 without a value pass silently. The HP
  // line shows that reading went on.
  ASSERT_EQ(LoadCharacter("FLAGS: 8; 1 5; 9 1;; 8 258; 3\nHP: 4 4"), 1);
  const CBList& flags = *loaded->gameFlags;
  ASSERT_EQ(flags.GetSize(), 8);
  uint8_t first = 0, last = 0, third = 0;
  flags.Get(1, &first);
  flags.Get(8, &last);
  flags.Get(3, &third);
  EXPECT_EQ(first, 5);
  // 258 - 256 = 2.
  EXPECT_EQ(last, 2);  // the low byte
  EXPECT_EQ(third, 0);
  EXPECT_EQ(loaded->creature->hp, 4);
  EXPECT_EQ(cap.Text(), "ERROR (LoadCreateBListOpenFile): Could not load 9");
}

// A modifier without a value reads back as none: it is not written, nor is a separator for it.
TEST_F(PCFileListsTest, AModifierWithoutAValueIsLeftOut) {
  ASSERT_EQ(LoadCharacter("POINTCM: MT 0 ; MT AB PTS 1 ; UM 0"), 1);
  const std::string text = Saved(*loaded);
  // The first and last modifiers hold only zeros, so the line must neither begin nor end with a
  // semicolon.
  EXPECT_NE(text.find("\nPOINTCM: MT AB PTS 1\n"), std::string::npos);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(PCFileListsTest, MoraleWithoutCategoriesIsReportedAndSavingGoesOn) {
  // Init accepts a count of 0, so such a record can exist in memory. Since the loader refuses a
  // count of 0, writing the line would produce a file that could not be loaded.
  pc.moraleCategories = std::make_unique<CCountedArray>();
  ASSERT_NE(pc.moraleCategories->Init(0, sizeof(int16_t)), nullptr);
  pc.charID = 3;
  const std::string text = Saved(pc);
  EXPECT_EQ(text.find("MORALE"), std::string::npos);
  // The ID line is still written, which shows that saving did not stop at the morale error.
  EXPECT_NE(text.find("ID: 3\n"), std::string::npos);
  EXPECT_EQ(cap.Text(), "ERROR (SavePCMoraleOpenFile): Categories list size invalid");
}

TEST_F(PCFileListsTest, WritersWriteNothingForAbsentListsAndRefuseMissingParameters) {
  FilePtr file(AOpenFile("lists.dat", "w"));
  // This record has no morale categories, which is the morale writer's form of an absent list.
  EXPECT_EQ(SavePCMoraleOpenFile(file.get(), &pc, "MORALE"), 1);
  EXPECT_EQ(SavePCMListOpenFile(file.get(), nullptr, "POINTCM"), 1);
  EXPECT_EQ(SavePCResListOpenFile(file.get(), nullptr, "RESIST"), 1);
  EXPECT_EQ(SavePCFlags(file.get(), nullptr, "FLAGS"), 1);
  // The file has to be closed before it is read back, or text still in the stream's buffer would
  // not be seen.
  file.reset();
  EXPECT_EQ(testsupport::ReadFile(dir_.File("lists.dat")), "");
  EXPECT_EQ(cap.Text(), "");

  // These lists exist but are empty, so the null file is the one parameter that can cause the
  // refusal.
  CPointCounterModList mods;
  CPCResList resists;
  EXPECT_EQ(SavePCMoraleOpenFile(nullptr, &pc, "MORALE"), 0);
  EXPECT_EQ(SavePCMListOpenFile(nullptr, &mods, "POINTCM"), 0);
  EXPECT_EQ(SavePCResListOpenFile(nullptr, &resists, "RESIST"), 0);
  EXPECT_EQ(LoadPCMoraleOpenFile(nullptr, &pc), 0);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (SavePCMoraleOpenFile): Missing parameter(s)",
                             "ERROR (SavePCMListOpenFile): Missing parameter(s)",
                             "ERROR (SavePCResListOpenFile): Missing parameter(s)",
                             "ERROR (LoadPCMoraleOpenFile): Missing parameter(s)",
                         }));
}

}  // namespace
