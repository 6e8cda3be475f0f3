/*
 * Checks how Terrain.dat and TerrainInfo.dat are parsed and how the resulting tables answer
 * lookups. Most tests write a small data file below a temporary working directory, load it through
 * the real loader, then compare both the lookups and the exact lines printed. The order matters:
 * the loaders take no path, so the file must be in DATA1 under the current directory before they
 * run. The last test loads the demo scenario's own tables instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/rules/TerrainGroups.h"
#include "data/rules/TerrainInfo.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;
using testsupport::TempDir;

// Copies the group's classes out by its count, so tests can compare whole vectors. An unknown id
// gives an empty vector, the same as a group with no classes; tests that must tell them apart call
// GetByID.
std::vector<uint16_t> Terrains(CTerrainGroupList* list, uint16_t id) {
  const CTerrainGroup* group = list->GetByID(id);
  if (!group) return {};
  return std::vector<uint16_t>(group->terrains.get(), group->terrains.get() + group->count);
}

class TerrainTablesTest : public ::testing::Test {
 protected:
  TerrainTablesTest() : cd_(dir_.path()) {}
  void Write(const std::string& name, const std::string& text) {
    dir_.Write("DATA1/" + name, text);
  }

  // Members are built in this order and destroyed in reverse: cd_ needs dir_'s path, and it goes
  // while dir_ still exists.
  TempDir dir_;
  ChangeDir cd_;
  PrintCapture cap_;
};

// The TG: line before LIST: leaves no group 7, the 0 in group 1000 is dropped so that 5 0 7
// becomes 5 7, and group 1002 stays inside the block comment.
TEST_F(TerrainTablesTest, GroupsKeepTheirNonZeroClasses) {
  Write("Terrain.dat",
        "QUENDALIRAFILE DATA V1\n# groups\nTG: 7 7\nLIST: 3\n"
        "TG: 1000 5 0 7\nTG: 1001 6\n/*\nTG: 1002 1\n*/\n");
  std::unique_ptr<CTerrainGroupList> list = LoadTerrainDat(1);
  ASSERT_TRUE(list);
  EXPECT_EQ(Terrains(list.get(), 1000), (std::vector<uint16_t>{5, 7}));
  EXPECT_EQ(Terrains(list.get(), 1001), (std::vector<uint16_t>{6}));
  EXPECT_EQ(list->GetByID(1002), nullptr);
  EXPECT_EQ(list->GetByID(7), nullptr);
  EXPECT_TRUE(IsTerrainInGroup(list.get(), 1000, 7));
  EXPECT_FALSE(IsTerrainInGroup(list.get(), 1000, 6));
  EXPECT_FALSE(IsTerrainInGroup(list.get(), 1003, 5));
  EXPECT_FALSE(IsTerrainInGroup(nullptr, 1000, 5));
  EXPECT_TRUE(cap_.Lines().empty());
}

// LIST: counts groups, not ids: ids far above the count fit while the groups do.
TEST_F(TerrainTablesTest, ListCountsGroupsWhateverTheirIds) {
  struct Case {
    const char* text;
    std::vector<uint16_t> in1001;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"LIST: 2\nTG: 1000 5\nTG: 1001 6\n", {6}, {}},
      {"LIST: 1\nTG: 1000 5\nTG: 1001 6\n",
       {},
       {"ERROR (LoadTerrainGroupFile): Group 1001 is beyond the LIST: size 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Built anew for each case, so one case's expected lines are not mixed with another's.
    PrintCapture cap;
    Write("Terrain.dat", c.text);
    std::unique_ptr<CTerrainGroupList> list = LoadTerrainDat(1);
    ASSERT_TRUE(list);
    EXPECT_EQ(Terrains(list.get(), 1000), std::vector<uint16_t>{5});
    // For the refused group this compares two empty vectors, since Terrains finds no group 1001.
    EXPECT_EQ(Terrains(list.get(), 1001), c.in1001);
    EXPECT_EQ(cap.Lines(), c.lines);
  }
}

TEST_F(TerrainTablesTest, GroupHoldsAtMost256Classes) {
  std::string line = "LIST: 1\nTG: 1000";
  for (int i = 1; i <= 300; ++i) line += " " + std::to_string(i);
  Write("Terrain.dat", line + "\n");
  std::unique_ptr<CTerrainGroupList> list = LoadTerrainDat(1);
  ASSERT_TRUE(list);
  const std::vector<uint16_t> terrains = Terrains(list.get(), 1000);
  // The size is asserted first because back() on an empty vector is undefined. The classes are 1
  // to 300 in order, so a last one of 256 shows that the first 256 were kept.
  ASSERT_EQ(terrains.size(), 256u);
  EXPECT_EQ(terrains.back(), 256);
}

TEST_F(TerrainTablesTest, BadTerrainFiles) {
  struct Case {
    const char* text;
    bool loads;
    std::vector<std::string> lines;
  };
  const std::string nothing = "WARNING: Nothing usable in file: DATA1\\Terrain.dat";
  // A negative LIST: fails without a line, while one too large for 32 bits still loads its group.
  // A group whose classes are all 0 counts as having none, and with no other group the load fails.
  const Case cases[] = {
      {"TG: 1000 5\n", false, {nothing}},
      {"", false, {nothing}},
      {"\x7f"
       "ELF\x02\x01\x01\xff\xfe\n",
       false,
       {nothing}},
      {"LIST: -1\n", false, {}},
      {"LIST: 2\nTG: 1000 0 0\n",
       false,
       {"ERROR (LoadTerrainGroupFile): Group 1000 has no terrain classes"}},
      {"LIST: 2\nTG:\n", false, {"ERROR (LoadTerrainGroupFile): TG: without a group id"}},
      // Groups beyond the list are refused; the first ones stay.
      {"LIST: 1\nTG: 1000 5\nTG: 1001 6\n",
       true,
       {"ERROR (LoadTerrainGroupFile): Group 1001 is beyond the LIST: size 1"}},
      {"LIST: 99999999999\nTG: 1000 5\n", true, {}},
  };
  for (const Case& c : cases) {
    PrintCapture cap;
    Write("Terrain.dat", c.text);
    std::unique_ptr<CTerrainGroupList> list = LoadTerrainDat(1);
    EXPECT_EQ(list != nullptr, c.loads) << c.text;
    EXPECT_EQ(cap.Lines(), c.lines) << c.text;
    if (list) {
      // Each case that loads defines group 1000 with class 5 alone.
      EXPECT_EQ(Terrains(list.get(), 1000), std::vector<uint16_t>{5}) << c.text;
    }
  }
}

TEST_F(TerrainTablesTest, TerrainInfoValues) {
  Write("TerrainInfo.dat",
        "LIST: 3\n"
        "T: 1000 3\nE: 120 4\n"  // two entries never filled
        "T: 0 1\nE: 130 9\n"     // any group
        "T: 1001 2\nE: 140 300\nE: 0 2\n");
  std::unique_ptr<CTerrainInfoTable> table = LoadTerrainGroupInfo(1);
  ASSERT_TRUE(table);
  EXPECT_EQ(GetTerrainGroupValue(table.get(), 1000, 120), 4);
  // Unfilled entries do not answer: the group of any id does.
  EXPECT_EQ(GetTerrainGroupValue(table.get(), 1000, 130), 9);
  // Group 1001's entry for terrain 0 does not answer here: it covers every terrain, but only for
  // its own group.
  EXPECT_EQ(GetTerrainGroupValue(table.get(), 1000, 150), 0);
  // Groups are searched in file order: the id-0 group answers before 1001's own entry.
  EXPECT_EQ(GetTerrainGroupValue(table.get(), 1001, 130), 9);
  // The value is kept modulo 256, so 300 reads back as 44.
  EXPECT_EQ(GetTerrainGroupValue(table.get(), 1001, 140), 300 % 256);
  EXPECT_EQ(GetTerrainGroupValue(table.get(), 1001, 150), 2);  // terrain 0: every terrain
  EXPECT_EQ(GetTerrainGroupValue(table.get(), 1000, 99), 0);
  // Id 999 gets 0 although the id-0 group lists terrain 130 with 9, so that group does not answer
  // for every id.
  EXPECT_EQ(GetTerrainGroupValue(table.get(), 999, 130), 0);
  EXPECT_EQ(GetTerrainGroupValue(nullptr, 1000, 120), 0);
  EXPECT_TRUE(cap_.Lines().empty());
}

TEST_F(TerrainTablesTest, BadTerrainInfoFiles) {
  struct Case {
    const char* text;
    const char* line;
  };
  // A T: line without numbers still defines a group, but one with no room, so the E: after it
  // reports an overrun and not a missing object.
  const Case cases[] = {
      {"LIST: 1\nT: 1000 1\nT: 1001 1\n",
       "ERROR (LoadTerrainGroupInfo): Could not add terrain group capability (array overrun)"},
      {"LIST: 1\nE: 100 1\n",
       "ERROR (LoadTerrainGroupInfo): Capability object has not been defined"},
      {"LIST: 1\nT: 1000 1\nE: 100 1\nE: 101 1\n",
       "ERROR (LoadTerrainGroupInfo): Could not add terrain group entry (array overrun)"},
      {"LIST: 1\nT:\nE: 100 1\n",
       "ERROR (LoadTerrainGroupInfo): Could not add terrain group entry (array overrun)"},
  };
  for (const Case& c : cases) {
    PrintCapture cap;
    Write("TerrainInfo.dat", c.text);
    // Any of these errors discards the whole table, unlike Terrain.dat, where a group beyond the
    // list is refused and the earlier ones stay.
    EXPECT_EQ(LoadTerrainGroupInfo(1), nullptr) << c.text;
    EXPECT_EQ(cap.Lines(), std::vector<std::string>{c.line}) << c.text;
  }
}

TEST(TerrainDemoTest, HeroWalksOnLandNotOnWater) {
  ChangeDir cd(ORVEL_SCENARIO_DIR);
  PrintCapture cap;
  std::unique_ptr<CTerrainGroupList> groups = LoadTerrainDat(1);
  std::unique_ptr<CTerrainInfoTable> info = LoadTerrainGroupInfo(1);
  // Both tables must exist before the lookups: a null one would answer false or 0, and the checks
  // for false would pass for the wrong reason.
  ASSERT_TRUE(groups && info);
  EXPECT_TRUE(cap.Lines().empty()) << cap.Text();
  constexpr uint16_t kWalker = 1000, kBoat = 1001, kLand = 5, kWater = 6, kSwamp = 100;
  EXPECT_TRUE(IsTerrainInGroup(groups.get(), kWalker, kLand));
  EXPECT_FALSE(IsTerrainInGroup(groups.get(), kWalker, kWater));
  EXPECT_TRUE(IsTerrainInGroup(groups.get(), kBoat, kWater));
  EXPECT_FALSE(IsTerrainInGroup(groups.get(), kBoat, kLand));
  EXPECT_GT(GetTerrainGroupValue(info.get(), kWalker, kSwamp), 0);
}

}  // namespace
