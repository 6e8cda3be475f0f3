/*
 * Tests two small rule tables, the resistance groups and the bodies in space, through their
 * loaders and lookups. Each test writes a data file into a temporary DATA1 folder, which the
 * fixture class makes reachable by changing the current folder, and loads it by number. Loaders
 * answer with null on failure, lookups with null when nothing fits. The fixture's capture is
 * active throughout, and some tests put a second one on top to compare a single step's output.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/rules/Resistances.h"
#include "data/rules/SpaceTable.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;
using testsupport::TempDir;

class ResistanceSpaceTest : public ::testing::Test {
 protected:
  ResistanceSpaceTest() : cd_(dir_.path()) {}
  void Write(const std::string& name, const std::string& text) {
    dir_.Write("DATA1/" + name, text);
  }

  // cd_ needs the path of dir_, so dir_ must stay the first member.
  TempDir dir_;
  ChangeDir cd_;
  PrintCapture cap_;
};

// RG: takes a group id and its size, E: an entry id and a chance, and IMMUNE: adds ids with a
// chance of 100. Group 2 is thus filled exactly: 5, 6, 7 and 8 make up its size of 4.
TEST_F(ResistanceSpaceTest, GroupsAndLookups) {
  Write("resistance.dat",
        "LIST: 4\n"
        "RG: 2 4\nE: 5 100\nE: 6 0\nIMMUNE: 7 8\n"
        "RG: 3 1\nE: 5 40\n"
        "RG: 3 2\nE: 9 30\n");  // replaces the first group 3
  std::unique_ptr<CResistanceList> list = LoadResistanceDat(1);
  ASSERT_TRUE(list);
  const CResistanceEntry* sure = FindResistanceEntry(list.get(), 2, 5);
  ASSERT_NE(sure, nullptr);
  EXPECT_EQ(sure->chance, 100);
  EXPECT_EQ(FindResistanceEntry(list.get(), 2, 8)->chance, 100);
  // The second RG: 3 discards the first one entirely, so entry 5 is gone and only 9 is left.
  EXPECT_EQ(FindResistanceEntry(list.get(), 3, 5), nullptr);
  EXPECT_EQ(FindResistanceEntry(list.get(), 3, 9)->chance, 30);
  EXPECT_EQ(FindResistanceEntry(list.get(), 1, 5), nullptr);
  EXPECT_EQ(FindResistanceEntry(list.get(), 0, 5), nullptr);
  EXPECT_EQ(FindResistanceEntry(list.get(), 2, 0), nullptr);
  EXPECT_EQ(FindResistanceEntry(nullptr, 2, 5), nullptr);
  // The misses above are silent: an unused group, group 0, entry 0 and a null list. Only a group
  // beyond the list size prints, with its zero-based position, so this check has to come first.
  EXPECT_TRUE(cap_.Lines().empty());
  EXPECT_EQ(FindResistanceEntry(list.get(), 5, 5), nullptr);
  EXPECT_EQ(cap_.Lines(),
            std::vector<std::string>{"ERROR (CVPList::Get): Position out of range: 4"});

  const CResistanceEntry* never = FindResistanceEntry(list.get(), 2, 6);
  for (int i = 0; i < 50; ++i) {
    // Chances of 100 and 0 have a fixed outcome, so repeating the random roll cannot make the test
    // fail by luck; any single wrong result shows a bound that is off by one.
    EXPECT_TRUE(RollResistance(sure));
    EXPECT_FALSE(RollResistance(never));
  }
  EXPECT_FALSE(RollResistance(nullptr));

  PrintCapture cap;
  EXPECT_EQ(PrintResistanceGroup(list.get(), 2), 1);
  EXPECT_EQ(PrintResistanceGroup(list.get(), 1), 0);
  EXPECT_EQ(PrintResistanceGroup(nullptr, 2), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"5: 100, 6: 0, 7: 100, 8: 100"});
}

TEST_F(ResistanceSpaceTest, BadResistanceFiles) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const std::string failed = "ERROR (LoadResistanceList): Failed";
  // The cases mark the limits: a group needs an open list, ids and sizes start at 1, a chance may
  // not exceed 100, and entries must fit the group's size. The general failure line comes last,
  // after a more exact one where there is one.
  const Case cases[] = {
      {"RG: 1 1\n", {"ERROR (LoadResistanceList): Could not get list", failed}},
      {"LIST: 1\nRG: 1 1\nIMMUNE: 4 9\n",
       {"ERROR (LoadResistanceList): Size 1 exceeded for group 1", failed}},
      {"LIST: 1\nRG: 2 1\n", {"ERROR (LoadResistanceList): Could not add group 2 to list", failed}},
      {"LIST: 1\nE: 4 50\n", {failed}},
      {"LIST: 1\nIMMUNE: 4\n", {failed}},
      {"LIST: 1\nRG: 0 1\n", {failed}},
      {"LIST: 1\nRG: 1 0\n", {failed}},
      {"LIST: 1\nRG: 1 999999999\n", {failed}},
      {"LIST: 1\nRG: 1 1\nE: 0 50\n", {failed}},
      {"LIST: 1\nRG: 1 1\nE: 4 101\n", {failed}},
      {"LIST: 1\nRG: 1 1\nE: 4\n", {failed}},
      {"LIST: 1\nRG: 1 2\nIMMUNE: 4 x\n", {failed}},
  };
  for (const Case& c : cases) {
    PrintCapture cap;
    Write("resistance.dat", c.text);
    EXPECT_EQ(LoadResistanceDat(1), nullptr) << c.text;
    EXPECT_EQ(cap.Lines(), c.lines) << c.text;
  }
  // No file: nothing to say outside the debug output.
  PrintCapture cap;
  EXPECT_EQ(LoadResistanceDat(2), nullptr);
  EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(ResistanceSpaceTest, SpaceBodies) {
  Write("space.dat",
        "LIST: 4\n"
        "E: 10 -20 30 1 \"Verdance\" 7\n"
        "E: 1 2\n"  // too few numbers: dropped
        "E: 10 -20 30 2 \"<NULL>\" 8\n"
        "E: 0 0 0 2\n");
  std::unique_ptr<CSpaceTable> table = LoadSpaceDat(1);
  ASSERT_TRUE(table);
  // Four E: lines but three bodies: the short one is dropped without failing the load or using up
  // a slot.
  EXPECT_EQ(table->CountUsed(), 3);
  // Two bodies share this position, and the one read first is returned.
  CSpaceEntry* first = FindSpaceEntryByPos(table.get(), 10, -20, 30);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->name.Get(), "Verdance");
  EXPECT_EQ(first->kind, kSpaceOrbit);
  EXPECT_EQ(first->map, 7);
  EXPECT_EQ(FindSpaceEntryByID(table.get(), 8)->name.Get(), nullptr);
  // The last line gives neither name nor map, so its map number is 0 and the search for 0 finds
  // it.
  EXPECT_EQ(FindSpaceEntryByID(table.get(), 0)->kind, kSpaceDestroy);
  EXPECT_EQ(FindSpaceEntryByID(table.get(), 9), nullptr);
  EXPECT_EQ(FindSpaceEntryByPos(table.get(), 10, -20, 31), nullptr);
  EXPECT_EQ(FindSpaceEntryByID(nullptr, 7), nullptr);

  PrintCapture cap;
  Write("space.dat", "LIST: 1\nE: 1 1 1 1 \"A\" 1\nE: 2 2 2 1 \"B\" 2\n");
  // One body too many fails the whole load; the body that did fit is not returned either.
  EXPECT_EQ(LoadSpaceDat(1), nullptr);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (LoadSpaceFile): More bodies than the LIST: size 1"});
}

}  // namespace
