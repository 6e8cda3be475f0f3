/*
 * Checks the list of point modifiers that a roll draws on. AddOrReplace fills it with at most one
 * modifier per group, UsePoints spends the points and drops what reaches 0, and the removal and
 * limit calls work on the points that remain. Make builds a list from plain rows and Read copies
 * it back, so each test compares whole lists, order included. The last tests cover the bare node
 * links, the listings and the creation of the record's list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "data/characters/PointCounters.h"

namespace {

// A value copy of one list node, in the order MT, GR, PTS, UM used by the rows below.
struct Mod {
  uint8_t MT;
  uint16_t GR;
  int16_t PTS;
  uint8_t UM;
  bool operator==(const Mod&) const = default;
};

// GoogleTest finds this by the argument's type and uses it in failure messages. The casts are
// needed because a uint8_t would be printed as a character.
std::ostream& operator<<(std::ostream& out, const Mod& m) {
  return out << "{" << int(m.MT) << " " << m.GR << " " << m.PTS << " " << int(m.UM) << "}";
}

// Expects result 1, a newly added modifier, for each row. Rows therefore need distinct groups: a
// repeated one would give 2 or 3 and fail here.
std::unique_ptr<CPointCounterModList> Make(const std::vector<Mod>& mods) {
  auto list = std::make_unique<CPointCounterModList>();
  for (const Mod& m : mods)
    EXPECT_EQ(CPointCounterModList::AddOrReplace(list.get(), m.MT, m.GR, m.PTS, m.UM), 1);
  return list;
}

std::vector<Mod> Read(const CPointCounterModList& list) {
  std::vector<Mod> mods;
  for (const CPointCounterMod* m = list.first; m; m = m->next)
    mods.push_back({m->MT, m->GR, m->PTS, m->UM});
  return mods;
}

TEST(PointCountersTest, ARollSpendsWhatItsModifiersMayGive) {
  struct Case {
    const char* what;
    std::vector<Mod> mods;
    int roll;
    int bonus;
    std::vector<Mod> after;
  } cases[] = {
      {"ALL gives to AB up to its use maximum",
       {{kModALL, 1, 3, 2}},
       kModAB,
       2,
       {{kModALL, 1, 1, 2}}},
      {"ALL gives nothing to AC and stays", {{kModALL, 1, 3, 2}}, kModAC, 0, {{kModALL, 1, 3, 2}}},
      {"a penalty is spent toward 0", {{kModREF, 1, -5, 2}}, kModREF, -2, {{kModREF, 1, -3, 2}}},
      {"what is left below the maximum goes whole", {{kModAB, 1, 1, 4}}, kModAB, 1, {}},
      {"UM 0 never gives and stays", {{kModAB, 1, 3, 0}}, kModAB, 0, {{kModAB, 1, 3, 0}}},
      {"another type is left alone", {{kModFORT, 1, 3, 2}}, kModWILL, 0, {{kModFORT, 1, 3, 2}}},
      {"modifiers at 0 go, applied or not",
       {{kModAC, 1, 0, 2}, {kModAB, 2, 2, 2}, {kModWILL, 3, 4, 1}, {kModFORT, 4, 0, 1}},
       kModAB,
       2,
       {{kModWILL, 3, 4, 1}}},
      {"several modifiers add up",
       {{kModALL, 1, 3, 1}, {kModAB, 2, -1, 5}},
       kModAB,
       0,
       {{kModALL, 1, 2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto list = Make(c.mods);
    // Each matching modifier gives up to UM points, keeping its sign, and moves that far toward 0:
    // -5 with UM 2 gives -2 and keeps -3. In the last case ALL gives +1 and AB -1, so the bonus is
    // 0 although both were spent; ALL is left with 2 and AB, now at 0, is gone.
    EXPECT_EQ(CPointCounterModList::UsePoints(list.get(), c.roll), c.bonus);
    EXPECT_EQ(Read(*list), c.after);
  }
  EXPECT_EQ(CPointCounterModList::UsePoints(nullptr, kModAB), 0);
}

TEST(PointCountersTest, AGroupHoldsOneModifierTheStrongerOneStays) {
  struct Case {
    const char* what;
    Mod given;
    int result;
    Mod after;
  } cases[] = {
      {"a higher UM replaces even with fewer points", {kModAB, 7, 2, 3}, 2, {kModAB, 7, 2, 3}},
      {"a lower UM keeps the old one", {kModAB, 7, 9, 1}, 3, {kModALL, 7, 3, 2}},
      {"the same UM with as many points keeps it", {kModAB, 7, -3, 2}, 3, {kModALL, 7, 3, 2}},
      {"the same UM with more points replaces it", {kModAB, 7, -4, 2}, 2, {kModAB, 7, -4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The group alone decides what a new modifier competes with: the given AB meets the ALL of
    // group 7. UM is compared first, then the size of the points without their sign, so -4 beats 3
    // while -3 merely equals it.
    auto list = Make({{kModALL, 7, 3, 2}, {kModAC, 8, 1, 1}});
    // Results are 1 for added, 2 for replaced, 3 for the old one kept and 0 for no list.
    EXPECT_EQ(CPointCounterModList::AddOrReplace(list.get(), c.given.MT, c.given.GR, c.given.PTS,
                                                 c.given.UM),
              c.result);
    // A replacement keeps the group's place in the order, so group 8 still comes second.
    EXPECT_EQ(Read(*list), (std::vector<Mod>{c.after, {kModAC, 8, 1, 1}}));
  }
  // A new group goes last.
  auto list = Make({{kModALL, 7, 3, 2}, {kModAC, 8, 1, 1}, {kModAB, 9, 1, 1}});
  EXPECT_EQ(Read(*list).back(), (Mod{kModAB, 9, 1, 1}));
  EXPECT_EQ(CPointCounterModList::AddOrReplace(nullptr, kModAB, 1, 1, 1), 0);
}

TEST(PointCountersTest, RemovalsByPointsAndBySign) {
  const std::vector<Mod> mods = {{kModAB, 1, -5, 1},
                                 {kModAB, 2, 4, 1},
                                 {kModAB, 3, -2, 1},
                                 {kModAB, 4, 2, 1},
                                 {kModAB, 5, -1, 1}};
  struct Case {
    int limit;
    int result;
    uint16_t gone;  // group removed, 0 none
  } byPoints[] = {{-3, 1, 3}, {-1, 1, 5}, {3, 1, 4}, {1, 2, 0}, {0, 2, 0}};
  for (const Case& c : byPoints) {
    SCOPED_TRACE(c.limit);
    auto list = Make(mods);
    // Takes out one modifier with the limit's sign whose points do not go beyond the limit. For -3
    // the -5 is too strong and the -2 of group 3 goes, while the -1 stays. For 1 the smallest
    // positive is 2, so nothing fits and the result is 2; a limit of 0 has no sign to match.
    EXPECT_EQ(CPointCounterModList::RemoveByPoints(list.get(), c.limit), c.result);
    std::vector<Mod> expected;
    for (const Mod& m : mods)
      if (m.GR != c.gone) expected.push_back(m);
    EXPECT_EQ(Read(*list), expected);
  }
  EXPECT_EQ(CPointCounterModList::RemoveByPoints(nullptr, -3), 2);

  auto list = Make(mods);
  EXPECT_EQ(CPointCounterModList::RemoveAllBySign(list.get(), 0), 2);
  // Just the sign of the argument matters: -4 also removes the -5, the -2 and the -1 together.
  // Asking again finds none and gives 2.
  EXPECT_EQ(CPointCounterModList::RemoveAllBySign(list.get(), -4), 1);
  EXPECT_EQ(Read(*list), (std::vector<Mod>{{kModAB, 2, 4, 1}, {kModAB, 4, 2, 1}}));
  EXPECT_EQ(CPointCounterModList::RemoveAllBySign(list.get(), -1), 2);
  EXPECT_EQ(CPointCounterModList::RemoveAllBySign(list.get(), 1), 1);
  EXPECT_EQ(list->first, nullptr);
}

TEST(PointCountersTest, LimitPointsCountsTheOtherGroups) {
  const auto list = Make({{kModAB, 1, -4, 1}, {kModAC, 2, 3, 1}});
  struct Case {
    int wanted, maximum;
    uint16_t excluded;
    int allowed;
  } cases[] = {
      {3, 10, 0, 3},                 // 7 + 3 fits
      {4, 10, 0, 3},                 // 3 of room
      {4, 7, 0, 0},                  // no room
      {4, 6, 0, 0},  {6, 10, 1, 6},  // group 1's 4 points do not count
      {8, 10, 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wanted << " " << c.maximum << " " << c.excluded);
    // Sizes are summed without their signs, so -4 and 3 take up 7. With a maximum of 10 a wish for
    // 4 is cut to 3, and with 6 the answer is 0 rather than -1. Leaving out group 1 keeps 3 in the
    // sum, and 3 + 6 still fits.
    EXPECT_EQ(CPointCounterModList::LimitPoints(list.get(), c.wanted, c.maximum, c.excluded),
              c.allowed);
  }
  // No list means nothing is taken up yet, but the maximum still cuts 4 to 3.
  EXPECT_EQ(CPointCounterModList::LimitPoints(nullptr, 4, 3, 0), 3);
}

TEST(PointCountersTest, NodesAreLinkedAndUnlinkedWhereAsked) {
  auto list = Make({});
  CPointCounterMod* a = CPointCounterModList::AddAfter(list.get(), nullptr);
  CPointCounterMod* c = CPointCounterModList::AddAfter(list.get(), a);
  // Inserted after a as well, so it lands in front of the c added before it.
  CPointCounterMod* b = CPointCounterModList::AddAfter(list.get(), a);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(Read(*list), (std::vector<Mod>(3, Mod{0, 0, 0, 0})));
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->next, c);
  CPointCounterModList::RemoveAfter(list.get(), a);
  EXPECT_EQ(a->next, c);
  // Null stands for the place before the head, so this removes the first node and a is no longer
  // valid.
  CPointCounterModList::RemoveAfter(list.get(), nullptr);
  EXPECT_EQ(list->first, c);
  CPointCounterModList::RemoveAfter(list.get(), c);  // nothing after the last
  EXPECT_EQ(list->first, c);
}

TEST(PointCountersTest, ListingsNameTheTypes) {
  testsupport::PrintCapture cap;
  // Type 9 has no name, yet it is accepted into the list; it shows up as UNDEF in the listings.
  auto list = Make({{kModALL, 3, 4, 2}, {9, 5, -1, 1}});
  CPointCounterModList::Display(list.get());
  CPointCounterModList::DebugDisplay(list.get());
  CPointCounterModList empty;
  // An empty list and a null one print nothing, not even the heading.
  CPointCounterModList::Display(&empty);
  CPointCounterModList::Display(nullptr);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "Point modifiers:",
                             " Type: ALL  Points: 4  Use Max: 2",
                             " Type: UNDEF  Points: -1  Use Max: 1",
                             "0: MT: ALL  GR: 3  PTS: 4  UM: 2",
                             "1: MT: UNDEF  GR: 5  PTS: -1  UM: 1",
                         }));
  EXPECT_STREQ(GetModTypeNameOrUndef(kModWILL), "WILL");
  // Type 0 is a known type with its own name, unlike 9 above.
  EXPECT_STREQ(GetModTypeNameOrUndef(0), "NONE");
}

TEST(PointCountersTest, TheRecordsListIsMadeOnce) {
  testsupport::PrintCapture cap;
  EXPECT_EQ(CheckCreatePointCMList(nullptr), 0);
  std::unique_ptr<CPointCounterModList> list;
  EXPECT_EQ(CheckCreatePointCMList(&list), 1);
  ASSERT_NE(list, nullptr);
  // The second call has to succeed and keep this very list, or modifiers already in it would be
  // lost.
  CPointCounterModList* made = list.get();
  EXPECT_EQ(CheckCreatePointCMList(&list), 1);
  EXPECT_EQ(list.get(), made);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (CheckCreatePointCMList): Missing param(s)"});
}

}  // namespace
