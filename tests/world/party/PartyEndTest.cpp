// The end of a split party's stay on a map: when the last living member here falls while others
// have already gone, the survivors follow the first of them the way it went.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LocationGame.h"
#include "data/characters/PCRecord.h"
#include "data/maps/MapGameData.h"
#include "display/TileMap.h"
#include "framework/VPList.h"
#include "world/party/Party.h"

namespace worldtest {
namespace {

using Lines = std::vector<std::string>;

// The hero in slot 1 and two companions on map 7, split.
class PartyEndTest : public ::testing::Test, public LocationGame {
 protected:
  PartyEndTest() {
    StartAt(kFrom, 5, 5);
    auto* list = new CVPList;
    EXPECT_EQ(list->Init(3), 1);
    list->Set(1, game.activeChar.get());
    list->Set(2, Member("Tamsin"));
    list->Set(3, Member("Orm"));
    game.party = list;
    game.PARTY = 3;
    game.splitSlot = 1;
    game.curMapData->PARTYSPLIT = 3;  // members may leave one by one
  }
  CPCRecord* Member(const char* name) {
    auto* member = new CPCRecord;
    EXPECT_EQ(member->Init(), 1);
    member->creature->def->name.Replace(name);
    member->creature->def->maxHP = 10;
    member->creature->hp = 10;
    member->creature->x = member->creature->y = 6;
    return member;
  }
  CCreatureObj& Figure(int slot) const { return *GetPartyMember(game.party, slot)->creature; }
  // The east border leads to map 8's cell 1 5.
  void LinkEastBorder() {
    auto* east = new CMapBorder;
    east->linkType = kBorderLink;
    east->targetMap = kTo;
    east->x = 1;
    east->y = 5;
    game.curMap->SetBorder(kSideE, east);
  }
};

TEST_F(PartyEndTest, TheSurvivorsFollowThroughTheEastBorder) {
  // Tamsin and Orm went east to map 8; the hero, the last one here, falls now.
  LinkEastBorder();
  for (int slot = 2; slot <= 3; ++slot) Figure(slot).stateOff = 1;
  game.partyExit = 2;
  Figure(1).hp = 0;
  Keys("key Space\n");
  EXPECT_EQ(game.EndPartyTurn(), 3);
  const Lines printed = Printed();
  ASSERT_GE(printed.size(), 2u);
  EXPECT_EQ(printed[1], "The party remaining here is dead!");
  for (const std::string& line : printed) EXPECT_EQ(line.rfind("ERROR", 0), std::string::npos);
  EXPECT_EQ(MapID(), kTo);
  EXPECT_EQ(game.pcX * 100 + game.pcY, 105);
}

TEST_F(PartyEndTest, TheSurvivorsUseTheDoorTheFirstLivingLeaverWentThrough) {
  // The hero died on the map first; then Tamsin went through the door; Orm falls now.
  Figure(1).hp = 0;
  Figure(1).stateOff = 1;
  CLocationObj* door = PlaceLocation(1, kDoor, 2, 3);
  door->linkMap = kTo;
  door->targetX = 5;
  door->targetY = 9;
  Figure(2).x = 2;
  Figure(2).y = 3;
  Figure(2).stateOff = 1;
  game.partyExit = 5;
  Figure(3).hp = 0;
  Keys("key Space\n");
  EXPECT_EQ(game.EndPartyTurn(), 2);
  const Lines printed = Printed();
  ASSERT_GE(printed.size(), 2u);
  EXPECT_EQ(printed[0], "Orm is dead!");
  EXPECT_EQ(printed[1], "The party remaining here is dead!");
  for (const std::string& line : printed) EXPECT_EQ(line.rfind("ERROR", 0), std::string::npos);
  EXPECT_EQ(MapID(), kTo);
  EXPECT_EQ(game.activeChar.get(), GetPartyMember(game.party, 2));
}

TEST_F(PartyEndTest, TheLastOneHereFallingInTheCycleOfAnExitSendsTheSurvivorsAfterIt) {
  // Orm fell long ago; Tamsin, the last to act in the cycle, leaves by the east border, and the
  // hunger of the cycle's end kills the hero, who stayed.
  LinkEastBorder();
  Figure(3).hp = 0;
  Figure(3).stateOff = 1;
  Figure(1).def->maxHP = 10;
  Figure(1).hp = 1;
  game.foodRate = 1;
  game.NOFOODDAMAGE = 50;
  game.SetActiveChar(GetPartyMember(game.party, 2));
  game.pcX = 15;
  game.pcY = 5;
  Keys("key Y\nkey Space\n");
  EXPECT_EQ(game.MovePC(1, 0), 1);
  const Lines printed = Printed();
  for (const std::string& line : printed) EXPECT_EQ(line.rfind("ERROR", 0), std::string::npos);
  EXPECT_NE(std::find(printed.begin(), printed.end(), "The party remaining here is dead!"),
            printed.end());
  EXPECT_EQ(MapID(), kTo);
  EXPECT_EQ(game.splitSlot, 0);
  EXPECT_EQ(game.activeChar.get(), GetPartyMember(game.party, 2));
}

}  // namespace
}  // namespace worldtest
