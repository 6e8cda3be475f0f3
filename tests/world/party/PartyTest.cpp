// The party list's walks: counting members, finding one on a cell, the next usable member, the
// leader and the stacked members, the list printed, bringing back those off the map and
// clearing delays; no party list counts as an empty one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KeyAnswers.h"
#include "PrintCapture.h"
#include "data/characters/PCRecord.h"
#include "framework/VPList.h"
#include "world/Game.h"
#include "world/party/Party.h"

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
  // The list and its members are the fixture's.
  ~PartyTest() override { game.party = nullptr; }
  CCreatureObj& Figure(int slot) const {
    return *static_cast<CPCRecord*>(list.Get(slot))->creature;
  }
  CPCRecord* Member(int slot) const { return static_cast<CPCRecord*>(list.Get(slot)); }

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

TEST_F(PartyTest, TheNextUsableMemberIsSoughtOnceAroundTheList) {
  testsupport::PrintCapture cap;
  const struct {
    int start;
    int result;
    int found;  // slot, 0 for none
    uint8_t wrapped;
  } cases[] = {
      {1, 1, 1, 0},
      {2, 1, 1, 1},  // the dead, the empty slot and the one off the map passed over
      {5, 1, 1, 1},  // above the size: from slot 1 again
      {0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    CPCRecord* member = nullptr;
    uint8_t slot = 0, wrapped = 0;
    EXPECT_EQ(GetNextPartyMember(&list, c.start, &member, &slot, &wrapped), c.result);
    EXPECT_EQ(member, c.found ? Member(c.found) : nullptr);
    if (c.found) {
      EXPECT_EQ(slot, c.found);
    }
    EXPECT_EQ(wrapped, c.wrapped);
  }
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"ERROR (GetNextPartyMember): Invalid party position 0"}));
  // Nobody usable: no member, after every slot was seen.
  Figure(1).hp = 0;
  CPCRecord* member = Member(1);
  uint8_t slot = 0, wrapped = 0;
  EXPECT_EQ(GetNextPartyMember(&list, 1, &member, &slot, &wrapped), 1);
  EXPECT_EQ(member, nullptr);
}

TEST_F(PartyTest, TheActiveCharacterCountsAmongTheMembersNotWaiting) {
  game.activeChar.reset(Member(1));
  EXPECT_EQ(CountPartyMembers(&list, 3), 1);
  Member(1)->pcFlags = kPCWaiting;
  EXPECT_EQ(CountPartyMembers(&list, 3), 0);
  static_cast<void>(game.activeChar.release());
}

TEST_F(PartyTest, TheLeaderIsAMainCharacterThenTheHigherLevelThenTheEarlierSlot) {
  const struct {
    const char* what;
    uint16_t ids[3];  // slots 1, 2 and 4
    int levels[3];
    int leader;
  } cases[] = {
      {"the only main character, though of level 1", {5, 0, 6}, {9, 1, 9}, 2},
      {"main characters: the higher level, dead or not", {0, 0, 6}, {1, 3, 9}, 2},
      {"equals: the earlier slot", {4, 0, 0}, {1, 2, 2}, 2},
      {"no main character: the higher level", {4, 5, 6}, {1, 2, 3}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int slots[] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
      Member(slots[i])->charID = c.ids[i];
      Member(slots[i])->level = c.levels[i];
    }
    EXPECT_EQ(GetPartyLeader(&list), Member(c.leader));
  }
  EXPECT_EQ(GetPartyLeader(nullptr), nullptr);
}

TEST_F(PartyTest, AMemberOnTheCellOfAnEarlierUsableOneIsStacked) {
  testsupport::PrintCapture cap;
  EXPECT_EQ(CheckStackedPM(&list, 1), 1);
  EXPECT_EQ(CheckStackedPM(&list, 0), 1);
  Figure(4).stateOff = 0;
  EXPECT_EQ(CheckStackedPM(&list, 4), 2);  // on slot 1's cell
  EXPECT_EQ(CheckStackedPM(&list, 2), 2);  // a dead member stands where it fell
  Figure(1).x = 7;
  EXPECT_EQ(CheckStackedPM(&list, 4), 1);  // slot 2 is dead: no one to move with
  Figure(1).hp = 0;
  Figure(1).x = 2;
  EXPECT_EQ(CheckStackedPM(&list, 4), 1);
  EXPECT_EQ(cap.Text(), "");
  EXPECT_EQ(CheckStackedPM(&list, 3), 0);
  EXPECT_EQ(CheckStackedPM(&list, 5), 0);
  EXPECT_EQ(CheckStackedPM(nullptr, 2), 0);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"ERROR (CheckStackedPM): Could not get char 3",
                                      "ERROR (CheckStackedPM): Invalid pos 5 greater than list "
                                      "size 4",
                                      "ERROR (CheckStackedPM): Missing param(s)"}));
}

TEST_F(PartyTest, TheListNamesEachMemberAndTheLongFormItsConditions) {
  for (int slot : {1, 2, 4}) {
    const std::string name = "M" + std::to_string(slot);
    Member(slot)->creature->def->name.Replace(name.c_str());
    Member(slot)->creature->def->maxHP = 8;
  }
  CCreatureObj& fourth = Figure(4);
  fourth.armsParalysed = fourth.legsParalysed = 1;
  fourth.asleep = fourth.poisoned = 3;
  Member(4)->sp = 2;
  Member(4)->spMax = 6;
  // A record without a figure.
  CPCRecord empty;
  list.Set(3, &empty);
  testsupport::PrintCapture cap;
  DisplayPartyList(&list, 0);
  DisplayPartyList(&list, 1);
  list.Set(3, nullptr);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"1: M1", "2: M2", "3: UNDEFINED", "4: M4", "1: M1  HP 5/8",
                                      "DELAYED", "2: M2  HP 0/8", "DEAD", "3: UNDEFINED",
                                      "4: M4  HP 5/8  SP 2/6", "OFFMAP", "DELAYED", "CAN'T ATTACK",
                                      "CAN'T MOVE", "ASLEEP", "POISONED"}));
}

TEST_F(PartyTest, ADirectionIsAnArrowOrSpace) {
  testsupport::PrintCapture cap;
  worldtest::KeyAnswers answers;
  answers.Type("key UP\nkey RIGHT\nkey DOWN\nkey LEFT\nkey SPACE\nkey X\nkey ENTER\n");
  for (int expected = 0; expected <= 4; ++expected) {
    uint8_t direction = 9;
    EXPECT_EQ(GetDirectionIndexInput(&direction), 1);
    EXPECT_EQ(direction, expected);
  }
  uint8_t direction = 9;
  EXPECT_EQ(GetDirectionIndexInput(&direction), 0);
  EXPECT_EQ(GetDirectionIndexInput(&direction), 0);
  EXPECT_EQ(direction, 9);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"NORTH", "EAST", "SOUTH", "WEST", "HERE", "NONE!", "NONE!"}));
}

}  // namespace
