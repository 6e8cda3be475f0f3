/*
 * Checks the searches for castable spells and the loader of the spell file. A search takes the
 * spell list, an array of ids with its count, and the spell points at hand; a spell is castable
 * when its id is in the array and its cost is within the points. The search tests build their list
 * in memory, while the file tests write DATA1/cspells.dat to a temporary folder and load it.
 * Output is captured because the listings and the error reports are both printed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/rules/CSpells.h"

namespace {

// The spells of a list made in the test, ids from 1.
struct Spells {
  explicit Spells(std::vector<std::pair<const char*, int>> named) {
    list.Init(int(named.size()));
    for (size_t i = 0; i < named.size(); ++i) {
      auto* spell = new CCSpell;
      spell->name.Replace(named[i].first);
      spell->cost = uint8_t(named[i].second);
      // Slots start at 1 and the vector at 0, so the third pair becomes spell 3. Init above must
      // already have made room for it.
      list.Set(int(i) + 1, spell);
    }
  }
  CCSpell* operator[](int id) const { return list.Get(id); }
  CCSpells list;
};

// The order is that of the id array, not of the list. With 6 points Thunderclap (12) drops out, so
// Kindle is number 1 and Mend number 2.
TEST(CSpellsTest, CastableSpellsAreNumberedInIdListOrder) {
  Spells s({{"Kindle", 5}, {"Thunderclap", 12}, {"Mend", 3}});
  const uint16_t ids[] = {2, 1, 3};
  testsupport::PrintCapture cap;
  EXPECT_EQ(ListCastableSpells(&s.list, ids, 3, 6), 2);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"1: Kindle (5 SP)", "2: Mend (3 SP)"}));
  // This capture opens while the first is still alive and takes the lines printed from here on.
  // The listing by id shows Mend under its id 3 instead of its number 2.
  testsupport::PrintCapture byId;
  EXPECT_EQ(ListCastableSpellsByID(&s.list, ids, 3, 6, 1), 2);
  EXPECT_EQ(byId.Lines(), (std::vector<std::string>{"1: Kindle (5 SP)", "3: Mend (3 SP)"}));
  EXPECT_EQ(GetNthCastableSpell(&s.list, ids, 3, 6, 1), s[1]);
  EXPECT_EQ(GetNthCastableSpell(&s.list, ids, 3, 6, 2), s[3]);
  EXPECT_EQ(GetNthCastableSpell(&s.list, ids, 3, 6, 3), nullptr);
  // The index is the place in the id array, from 0: Mend, the second castable spell, stands at 2.
  // With 12 points Thunderclap counts too and becomes the first, at 0.
  EXPECT_EQ(GetNthCastableSpellIndex(&s.list, ids, 3, 6, 2), 2);
  EXPECT_EQ(GetNthCastableSpellIndex(&s.list, ids, 3, 6, 1), 1);
  EXPECT_EQ(GetNthCastableSpellIndex(&s.list, ids, 3, 6, 0), -1);
  EXPECT_EQ(GetNthCastableSpellIndex(&s.list, ids, 3, 12, 1), 0);
}

// Points are cut to 16 bits and read as signed: 65541 becomes 5, just enough for Kindle, and 65535
// becomes -1, too little even for a spell that costs 0.
TEST(CSpellsTest, SpellPointsAreASigned16BitNumber) {
  Spells s({{"Free", 0}, {"Kindle", 5}});
  const uint16_t ids[] = {1, 2};
  testsupport::PrintCapture cap;
  EXPECT_EQ(GetCastableSpellByID(&s.list, ids, 2, 0, 1), s[1]);  // cost 0 with 0 points
  EXPECT_EQ(GetNthCastableSpellIndex(&s.list, ids, 2, -1, 1), -1);
  EXPECT_EQ(GetCastableSpellByID(&s.list, ids, 2, 65536 + 5, 2), s[2]);
  EXPECT_EQ(GetCastableSpellByID(&s.list, ids, 2, 65535, 1), nullptr);  // -1 points
  EXPECT_EQ(cap.Text(), "");
}

TEST(CSpellsTest, ById) {
  Spells s({{"Kindle", 5}, {"Thunderclap", 12}, {"Mend", 3}});
  const uint16_t ids[] = {1, 3};
  EXPECT_EQ(GetCastableSpellByID(&s.list, ids, 2, 20, 3), s[3]);
  EXPECT_EQ(GetCastableSpellByID(&s.list, ids, 2, 20, 2), nullptr);  // not in the ids
  EXPECT_EQ(GetCastableSpellByID(&s.list, ids, 2, 4, 1), nullptr);   // too dear
  EXPECT_EQ(GetCastableSpellByID(&s.list, ids, 1, 20, 3), nullptr);  // beyond the count
}

// Without a dot the text may be the beginning of a name, in upper or lower case, and the first
// match in id order wins: "thun" gives Thunderclap, not Thunder. With a dot the whole name must
// match, so "Thund." finds none.
TEST(CSpellsTest, NamesMatchByBeginningOrWholeWithADot) {
  Spells s({{"Thunderclap", 2}, {"Thunder", 2}, {"Mend", 9}});
  const uint16_t ids[] = {1, 2, 3};
  struct Case {
    const char* text;
    int id;  // 0: none
  } cases[] = {
      {"thun", 1},     {"THUNDERCLAP", 1},
      {"Thunder.", 2}, {"thunderclap.", 1},
      {"Thund.", 0},   {"Mend", 0},  // too dear
      {"x", 0},        {"", 0},
      {".", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Id 0 marks the cases without a result and is not looked up, since the slots start at 1.
    EXPECT_EQ(FindCastableSpellByName(&s.list, ids, 3, 5, c.text), c.id ? s[c.id] : nullptr);
  }
  EXPECT_EQ(FindCastableSpellByName(&s.list, ids, 3, 5, nullptr), nullptr);
}

// Null lists, null ids and counts of zero or less give 0, -1 or null and print nothing.
TEST(CSpellsTest, MissingInputsGiveNothingQuietly) {
  Spells s({{"Kindle", 1}});
  const uint16_t ids[] = {1};
  testsupport::PrintCapture cap;
  EXPECT_EQ(ListCastableSpells(nullptr, ids, 1, 9), 0);
  EXPECT_EQ(ListCastableSpells(&s.list, nullptr, 1, 9), 0);
  EXPECT_EQ(ListCastableSpells(&s.list, ids, 0, 9), 0);
  EXPECT_EQ(GetNthCastableSpell(&s.list, ids, -1, 9, 1), nullptr);
  EXPECT_EQ(GetNthCastableSpellIndex(nullptr, ids, 1, 9, 1), -1);
  EXPECT_EQ(FindCastableSpellByName(&s.list, nullptr, 1, 9, "K"), nullptr);
  EXPECT_EQ(GetCastableSpellByID(nullptr, ids, 1, 9, 1), nullptr);
  EXPECT_EQ(cap.Text(), "");
  // An id beyond the list is skipped too, but not quietly. The message counts from 0, so id 7
  // shows up as position 6.
  const uint16_t outside[] = {7, 1};
  EXPECT_EQ(GetNthCastableSpell(&s.list, outside, 2, 9, 1), s[1]);  // 7 passed over
  EXPECT_TRUE(cap.HasLine("ERROR (CVPList::Get): Position out of range: 6"));
}

class CSpellFileTest : public ::testing::Test {
 protected:
  // The loader finds its file relative to the current directory, so cd_ is built from the folder,
  // which has to be declared first.
  CSpellFileTest() : cd_(dir_.path()) {}
  std::unique_ptr<CCSpellList> Load(const std::string& text) {
    dir_.Write("DATA1/cspells.dat", text);
    return LoadCSpellList(1);
  }
  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
};

// The block comment hides spell 2, which leaves its slot empty in a list of three. The name
// "<NULL>" is read as no name at all, a null pointer, and SP: takes the first of its numbers.
TEST_F(CSpellFileTest, SpellsAndTheirValues) {
  testsupport::PrintCapture cap;
  std::unique_ptr<CCSpellList> list = Load(
      "# spells\n"
      "LIST: 3\n"
      "SPELL: 1 \"Marsh light\"\n"
      "  SP: 260\n"
      "  REFID: 11\n"
      "  BVALUE: 4\n"
      "/*\n"
      "SPELL: 2 \"Hidden\"\n"
      "*/\n"
      "SPELL: 3 \"<NULL>\" extra words are passed over\n"
      "  SP: 1 2 3\n");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->spells.GetSize(), 3);
  const CCSpell* light = list->spells.Get(1);
  ASSERT_NE(light, nullptr);
  EXPECT_STREQ(light->name.Get(), "Marsh light");
  EXPECT_EQ(light->cost, 4);  // low 8 bits of 260
  EXPECT_EQ(light->refId, 11);
  EXPECT_EQ(light->baseValue, 4);
  EXPECT_EQ(list->spells.Get(2), nullptr);
  EXPECT_EQ(list->spells.Get(3)->name.Get(), nullptr);
  EXPECT_EQ(list->spells.Get(3)->cost, 1);
  EXPECT_EQ(list->cachedScriptId, 0);
  EXPECT_EQ(list->cachedScript, nullptr);
  EXPECT_EQ(cap.Text(), "");
  EXPECT_EQ(LoadCSpellList(2), nullptr);  // no such file
}

TEST_F(CSpellFileTest, TheCachedScriptGoesWithTheList) {
  dir_.Write("DATA1/script4.dat", "SCRIPT: 1\n10 NOOP\n");
  std::unique_ptr<CCSpellList> list = Load("LIST: 1\nSPELL: 1 \"Kindle\"\n");
  ASSERT_NE(list, nullptr);
  // The list owns its cached script from here on and frees it when it is destroyed. The test has
  // no check for that itself: a leak or a double free shows only under the sanitizers.
  list->cachedScript.reset(LoadScriptByID(1, 4));
  list->cachedScriptId = 4;
  ASSERT_NE(list->cachedScript, nullptr);
}  // freed under the sanitizers

// Unlike a faulty P: or script in a trigger list, each of these faults ends the load: no list
// comes back and exactly one line is printed.
TEST_F(CSpellFileTest, MalformedFilesFailWithTheirMessage) {
  struct Case {
    const char* file;
    const char* line;
  } cases[] = {
      {"spell-without-line.dat", "ERROR (LoadCSpellList SPELL): Could not read line"},
      {"spell-without-name.dat", "ERROR (LoadCSpellList SPELL): Argument underrun"},
      {"spell-name-unquoted.dat", "ERROR (LoadCSpellList SPELL): Argument underrun"},
      {"spell-id-zero.dat", "ERROR (LoadCSpellList SPELL): Could not add object to list"},
      {"spell-beyond-list.dat", "ERROR (LoadCSpellList SPELL): Could not add object to list"},
      {"no-list.dat", "ERROR (LoadCSpellList SPELL): Could not add object to list"},
      {"cost-before-spell.dat", "ERROR (LoadCSpellList SP): Spell object not defined"},
      {"refid-without-line.dat", "ERROR (LoadCSpellList REFID): Could not read line"},
      {"bvalue-not-a-number.dat", "ERROR (LoadCSpellList BVALUE): Argument underrun"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string text =
        testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/cspells/" + c.file);
    // The fixture's text is written again as cspells.dat, since the loader takes a scenario number
    // and no path. An empty text would not bring the case's fault to the loader.
    ASSERT_FALSE(text.empty());
    testsupport::PrintCapture cap;
    EXPECT_EQ(Load(text), nullptr);
    EXPECT_EQ(cap.Lines(), std::vector<std::string>{c.line});
  }
}

}  // namespace
