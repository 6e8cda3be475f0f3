// Encounter groups: the file and its references, the amounts of the entries, and a group rolled
// into its kinds.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/zoom/EGroup.h"
#include "framework/Random.h"
#include "platform/Headless.h"

namespace {

using testsupport::PrintCapture;

// SeedRandom takes its seed from the local time, so the headless clock has to be set first. The
// same pair of numbers then gives the same rolls.
void Seed(int second, int millisecond) {
  plat::LocalTime t;
  t.second = second;
  t.millisecond = millisecond;
  plat::headless::SetLocalTime(t);
  SeedRandom();
}

// The kinds and counts of a spec list.
std::map<uint16_t, int> Counts(const ZMSpecList& list) {
  // Slots count from 1 and empty ones are skipped. A kind that appears in several slots is added
  // up.
  std::map<uint16_t, int> counts;
  for (int slot = 1; slot <= list.GetSize(); ++slot)
    if (const ZMEncSpec* spec = list.Get(slot)) counts[spec->id] += spec->count;
  return counts;
}

class EGroupTest : public ::testing::Test {
 protected:
  // Resets the headless platform so that a clock set by an earlier test does not carry over.
  EGroupTest() : cd_(dir_.path()) { plat::headless::Reset(); }

  void Write(int file, const std::string& text) {
    dir_.Write("DATA1/egroup" + std::to_string(file) + ".dat", text);
  }
  // Group id of egroup1.dat, rolled.
  std::map<uint16_t, int> Roll(uint16_t id, int* total) {
    std::unique_ptr<CEGroup> group = LoadEGroup(1, 1, id, 0);
    EXPECT_NE(group, nullptr);
    // A function that returns a value cannot use ASSERT, so a group that did not load is recorded
    // as a failure and ends here with an empty result.
    if (!group) return {};
    std::unique_ptr<ZMSpecList> specs;
    // 99 is the kind given to a primary without an ID line, so a 99 in the results of these tests
    // means that the default was used.
    EXPECT_EQ(ProcessEGroup(&specs, total, *group, 99), 1);
    return specs ? Counts(*specs) : std::map<uint16_t, int>{};
  }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  PrintCapture cap_;
};

TEST_F(EGroupTest, TheExampleGroupRollsItsLeadersTheirCompanionAndTheirChangelings) {
  // The wanted group 7 stands between two others that must be skipped. Its primary is two dice of
  // four sides plus 1, so 3 to 9 of kind 12. One of kind 13 joins at a chance of 50, and 50
  // percent of the primary is replaced by kind 14.
  Write(1,
        "GROUP: 3 1\nP: 9\n"
        "GROUP: 7 3\nP: 2 4 1\nID: 12\nS: S 50 13 1\nS: %- 100 14 50\n"
        "GROUP: 8 1\nP: 5\n");
  int withCompanion = 0;
  std::map<int, int> primaries;
  for (int seed = 0; seed < 200; ++seed) {
    Seed(1, seed + 1);
    int total = 0;
    std::map<uint16_t, int> counts = Roll(7, &total);
    // The subtractive entry takes its creatures out of the primary, so the two kinds together give
    // back the number rolled. A roll of 7 becomes 4 of kind 12 and (350 + 49) / 100 = 3 of kind
    // 14.
    const int primary = counts[12] + counts[14];
    ASSERT_GE(primary, 3);
    ASSERT_LE(primary, 9);
    ++primaries[primary];
    // Half of them, rounded to the nearest and a half down, became the other kind.
    EXPECT_EQ(counts[14], (primary * 50 + 49) / 100);
    withCompanion += counts[13];
    ASSERT_LE(counts[13], 1);
    EXPECT_EQ(total, primary + counts[13]);
  }
  // All seven sums from 3 to 9 must turn up among the 200 seeds.
  EXPECT_EQ(primaries.size(), 7u);
  // A chance of 50 in 200 rolls should give about 100, and the band leaves 40 on either side.
  EXPECT_GT(withCompanion, 60);
  EXPECT_LT(withCompanion, 140);
  EXPECT_EQ(cap_.Text(), "");
}

TEST_F(EGroupTest, EightReferencesAreFollowedAndANinthIsTooMany) {
  // Files 1 to 8 each pass group 5 on to the next file. The reference for group 4 comes first and
  // must be ignored; followed, it would lead back to file 1.
  for (int file = 1; file <= 8; ++file)
    Write(file, "FILEIDREF: 4 1\nFILEIDREF: 5 " + std::to_string(file + 1) + "\n");
  Write(9, "GROUP: 5 1\nP: 6\n");
  int total = 0;
  EXPECT_EQ(Roll(5, &total), (std::map<uint16_t, int>{{99, 6}}));
  EXPECT_EQ(cap_.Text(), "");

  // Only file 9 changes, from the group itself to a ninth reference. The group does exist in file
  // 10, so the limit alone makes the load fail.
  Write(9, "FILEIDREF: 5 10\n");
  Write(10, "GROUP: 5 1\nP: 6\n");
  EXPECT_EQ(LoadEGroup(1, 1, 5, 0), nullptr);
  EXPECT_EQ(cap_.Lines(),
            std::vector<std::string>{"ERROR (LoadEGroup FILEIDREF): Too many nested references"});
}

TEST_F(EGroupTest, OnlyTheWantedGroupIsReadToTheNextGroup) {
  // The lines before the first GROUP would be faults inside a group, so they must not be read. The
  // FILEIDREF for another group also ends group 2: a P: 7 read into it would be a second primary.
  // Of the two groups numbered 2 the first one counts.
  Write(1,
        "ID: 3\nP: 1\nS: oops\n"
        "GROUP: 2 2\nP: 4\nID: 21\n"
        "FILEIDREF: 3 2\nP: 7\n"
        "GROUP: 2 1\nP: 8\n");
  int total = 0;
  EXPECT_EQ(Roll(2, &total), (std::map<uint16_t, int>{{21, 4}}));
  EXPECT_EQ(total, 4);
  // A group that is not in the file and a file that does not exist both give null without a
  // message.
  EXPECT_EQ(LoadEGroup(1, 1, 6, 0), nullptr);
  EXPECT_EQ(LoadEGroup(1, 5, 2, 0), nullptr);
  EXPECT_EQ(cap_.Text(), "");
}

TEST_F(EGroupTest, GroupRules) {
  const struct {
    const char* name;
    // An S line holds the type, the chance, the kind and the amount. A chance of 0 does not keep
    // an entry out: with 4 primaries, S 0 2 1 still adds its one creature, and the 5 are then
    // scaled to 8 and 2.
    const char* group;
    // Scaling divides downwards: 5, 1 and 1 scaled from 7 to 10 give 7, 1 and 1, and the one left
    // over goes to the first kind, making 8. Scaling 10, 1 and 1 from 12 to 4 gives 3, 0 and 0,
    // and each 0 is raised to 1.
    std::map<uint16_t, int> counts;
    // This is the total as reported, which need not be the sum of the counts: with ADJTOTAL: 4 the
    // kinds add up to 5 while the total stays at 4.
    int total;
  } cases[] = {
      {"a primary without ID: takes the default id", "GROUP: 1 1\nP: 2\n", {{99, 2}}, 2},
      {"a subtractive entry larger than the primary leaves one",
       "GROUP: 1 2\nP: 3\nID: 1\nS: S- 100 2 5\n",
       {{1, 1}, {2, 2}},
       3},
      {"a subtractive entry on a primary of one takes nothing",
       "GROUP: 1 2\nP: 1\nID: 1\nS: S- 0 2 5\n",
       {{1, 1}},
       1},
      {"ADJTOTAL scales the counts to the new total",
       "GROUP: 1 2\nP: 4\nID: 1\nS: S 0 2 1\nADJTOTAL: 10\n",
       {{1, 8}, {2, 2}},
       10},
      {"ADJTOTAL gives what the division leaves to the first kind",
       "GROUP: 1 3\nP: 5\nID: 1\nS: S 100 2 1\nS: S 100 3 1\nADJTOTAL: 10\n",
       {{1, 8}, {2, 1}, {3, 1}},
       10},
      {"ADJTOTAL keeps one of every kind, even past the new total",
       "GROUP: 1 3\nP: 10\nID: 1\nS: S 100 2 1\nS: S 100 3 1\nADJTOTAL: 4\n",
       {{1, 3}, {2, 1}, {3, 1}},
       4},
      {"a percent of a single primary is still one",
       "GROUP: 1 2\nP: 1\nID: 1\nS: % 100 2 10\n",
       {{1, 1}, {2, 1}},
       2},
      {"dice of five values have no base",
       "GROUP: 1 2\nP: 1\nID: 1\nS: S 100 2 1 1\n",
       {{1, 1}, {2, 1}},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(1, c.group);
    int total = 0;
    // No seed is set because nothing here depends on luck: the chances are 100 or 0 and the dice
    // have one side.
    EXPECT_EQ(Roll(1, &total), c.counts);
    EXPECT_EQ(total, c.total);
  }
  EXPECT_EQ(cap_.Text(), "");
}

TEST_F(EGroupTest, AGroupOfNoCreaturesGivesNone) {
  Write(1, "GROUP: 1 2\nP: 0\nS: S 100 2 0\n");
  std::unique_ptr<CEGroup> group = LoadEGroup(1, 1, 1, 0);
  ASSERT_NE(group, nullptr);
  std::unique_ptr<ZMSpecList> specs;
  // The -1 shows that a group without creatures leaves the total untouched instead of setting it
  // to 0.
  int total = -1;
  EXPECT_EQ(ProcessEGroup(&specs, &total, *group, 99), 0);
  EXPECT_EQ(specs, nullptr);
  EXPECT_EQ(total, -1);
}

// Each fault frees the group read so far; the sanitizers see that nothing is lost.
TEST_F(EGroupTest, FaultsOfAGroupFailIt) {
  const struct {
    // The second number of GROUP is the room for entries and includes the primary. With 3, a
    // primary and two S lines fill the group, so the third S line is the one that fails.
    const char* group;
    const char* message;
  } cases[] = {
      {"GROUP: 1 0\nP: 2\n", "ERROR (LoadEGroup): List has not been defined"},
      {"GROUP: 1 0\nADJTOTAL: 2\n", "ERROR (LoadEGroup): List has not been defined"},
      {"GROUP: 1 2\nP: 2\nP: 3\n", "ERROR (LoadEGroup): Primary entry already defined"},
      {"GROUP: 1 2\nS: S 100 2 1\n", "ERROR (LoadEGroup): Primary entry not defined"},
      {"GROUP: 1 2\nID: 4\n", "ERROR (LoadEGroup): Primary entry not defined"},
      {"GROUP: 1 2\nP:\n", "ERROR (LoadEGroup/P): Use 1 or 3 params"},
      {"GROUP: 1 2\nP: 2\nADJTOTAL: x\n", "ERROR (LoadEGroup/ADJTOTAL): Use 1 or 3 params"},
      {"GROUP: 1 2\nP: 2\nS: S 100 2\n", "ERROR (LoadEGroup/S): Use 4 or 6 params"},
      {"GROUP: 1 2\nP: 2\nS:\n", "ERROR (LoadEGroup/S): Use 4 or 6 params"},
      {"GROUP: 1 2\nP: 2\nS: X 100 2 1\n", "ERROR (LoadEGroup/S): Invalid type X"},
      {"GROUP: 1 3\nP: 2\nS: S 100 2 1\nS: S 100 3 1\nS: S 100 4 1\n",
       "ERROR (LoadEGroup): Group 1 has room for 3 entries only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    PrintCapture cap;
    Write(1, c.group);
    EXPECT_EQ(LoadEGroup(1, 1, 1, 0), nullptr);
    EXPECT_EQ(cap.Lines(), std::vector<std::string>{c.message});
  }
}

TEST_F(EGroupTest, PercentAmountsRoundToTheNearestWithAHalfDown) {
  const struct {
    // The amount is (primary * percent + 49) / 100, but at least 1. For 3 at 60 percent that is
    // 229 / 100 = 2, for 5 at 50 percent 299 / 100 = 2, and for 4 at 10 percent 89 / 100 = 0,
    // raised to 1.
    int primary, percent, amount;
  } cases[] = {{1, 50, 1}, {3, 50, 1}, {5, 50, 2}, {7, 50, 3}, {3, 60, 2}, {4, 10, 1}};
  for (const auto& c : cases) {
    // Both inputs in one number: 3050 is a primary of 3 at 50 percent.
    SCOPED_TRACE(c.primary * 1000 + c.percent);
    CEGroupEntry entry;
    entry.kind = egkind::PERCENT;
    entry.amount = int16_t(c.percent);
    std::optional<int> primary = c.primary;
    int amount = 0;
    ASSERT_EQ(GetAmount(&primary, entry, false, &amount), 1);
    EXPECT_EQ(amount, c.amount);
  }
}

TEST_F(EGroupTest, AmountsOfThePrimaryAndTheirErrors) {
  CEGroupEntry dice;
  dice.kind = egkind::DICE;
  // Two dice of one side give 2 without any luck, and the base of 3 makes 5.
  dice.diceCount = 2;
  dice.diceSides = 1;
  dice.amount = 3;
  dice.chance = 1;  // a primary is always there
  std::optional<int> primary;
  int amount = 0;
  ASSERT_EQ(GetAmount(&primary, dice, true, &amount), 1);
  EXPECT_EQ(amount, 5);
  // The call for the primary also stores its amount, which percent entries processed later are
  // measured against.
  EXPECT_EQ(primary, 5);

  CEGroupEntry percent;
  percent.kind = egkind::PERCENT;
  percent.amount = 50;
  CEGroupEntry unknown;
  unknown.kind = 9;
  const struct {
    const CEGroupEntry* entry;
    bool primary;
    const char* message;
  } cases[] = {
      {&percent, true, "ERROR (GetAmount): Entry type 3 not allowed for primary entry"},
      {&percent, false, "ERROR (GetAmount): Primary entry not yet processed"},
      {&unknown, false, "ERROR (GetAmount): Entry type 9 not defined"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    PrintCapture cap;
    // An empty primary stands for one not yet processed, which is what the second case must
    // report.
    std::optional<int> none;
    EXPECT_EQ(GetAmount(&none, *c.entry, c.primary, &amount), 0);
    EXPECT_EQ(cap.Lines(), std::vector<std::string>{c.message});
  }
}

TEST_F(EGroupTest, ASubtractivePrimaryIsAnError) {
  // The group is built by hand to set the flag directly on the entry in slot 1, the place of the
  // primary.
  CEGroup group;
  group.entries.Init(1);
  auto* entry = new CEGroupEntry;
  entry->kind = egkind::FIXED;
  entry->amount = 2;
  entry->subtractive = 1;
  group.entries.Set(1, entry);
  std::unique_ptr<ZMSpecList> specs;
  int total = 0;
  EXPECT_EQ(ProcessEGroup(&specs, &total, group, 1), 0);
  EXPECT_EQ(cap_.Lines(),
            std::vector<std::string>{
                "ERROR (ProcessEGroup): Subtractive flag not allowed for primary entry"});
}

}  // namespace
