// The party list's walks: counting members, finding one on a cell, bringing back those off the
// map and clearing delays; no party list counts as an empty one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/PCRecord.h"
#include "framework/VPList.h"
#include "world/Game.h"
#include "world/Party.h"

namespace {

// Four slots: slot 3 empty; slot 1 living on (2, 3), slot 2 dead on (2, 3), slot 4 living off
// the map on (2, 3) and waiting; all delayed.
class PartyTest : public ::testing::Test {
 protected:
  PartyTest() {
    EXPECT_EQ(list.Init(4), 1);
    for (int slot : {1, 2, 4}) {
      auto member = std::make_unique<CPCRecord>();
      EXPECT_EQ(member->Init(), 1);
      CCreatureObj& figure = *member->creature;
      figure.x = 2;
      figure.y = 3;
      figure.hp = slot == 2 ? 0 : 5;
      figure.stateOff = slot == 4;
      figure.delay = 2;
      if (slot == 4) member->pcFlags = kPCWaiting;
      list.Set(slot, member.get());
      members.push_back(std::move(member));
    }
    game.party = &list;
  }
  CCreatureObj& Figure(int slot) const {
    return *static_cast<CPCRecord*>(list.Get(slot))->creature;
  }

  CVPList list;
  std::vector<std::unique_ptr<CPCRecord>> members;
  CGame game;
};

TEST_F(PartyTest, CountsByMode) {
  const struct { int mode, count; } cases[] = {{1, 3}, {2, 2}, {3, 1}, {0, 1}, {4, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(CountPartyMembers(&list, c.mode), c.count);
    EXPECT_EQ(CountPartyMembers(nullptr, c.mode), 0);
  }
  // A usable member that waits counts in every mode but 3.
  Figure(4).stateOff = 0;
  EXPECT_EQ(CountPartyMembers(&list, 0), 2);
  EXPECT_EQ(CountPartyMembers(&list, 3), 1);
}

TEST_F(PartyTest, TheMemberOnACellIsTheFirstUsableOne) {
  EXPECT_EQ(game.GetPartyMemberAt(2, 3), list.Get(1));
  EXPECT_EQ(game.IsPartyMemberAt(2, 3), 1);
  EXPECT_EQ(game.IsPartyMemberAt(3, 2), 0);
  // Neither the dead one nor the one off the map stands there.
  Figure(1).hp = 0;
  EXPECT_EQ(game.GetPartyMemberAt(2, 3), nullptr);
  Figure(4).stateOff = 0;
  EXPECT_EQ(game.GetPartyMemberAt(2, 3), list.Get(4));
  game.party = nullptr;
  EXPECT_EQ(game.IsPartyMemberAt(2, 3), 0);
}

TEST_F(PartyTest, OffTheMapMembersReturnAndDelaysClear) {
  Figure(2).stateOff = 1;
  ReturnOffMapMembers(&list);
  EXPECT_EQ(Figure(4).stateOff, 0);
  EXPECT_EQ(Figure(2).stateOff, 1);  // the dead stay off the map
  ClearPartyDelays(&list);
  for (int slot : {1, 2, 4}) EXPECT_EQ(Figure(slot).delay, 0);
  ReturnOffMapMembers(nullptr);
  ClearPartyDelays(nullptr);
}

}  // namespace
