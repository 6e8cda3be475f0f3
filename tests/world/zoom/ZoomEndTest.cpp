// The end of a zoom battle: victory once the counted enemies are killed, with the leader's
// group treasure (into the hold of the vehicle it leaves) and the items left on the zoom map;
// the retreat with its escape roll, the group that withdraws or chases the party, a split party
// leaving member by member; and a way back that fails without leaking what it carried.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ForcedRolls.h"
#include "ZoomGame.h"
#include "data/characters/PCRecord.h"
#include "data/treasure/TreasureTable.h"
#include "framework/VPList.h"
#include "world/PlacedObjects.h"
#include "world/items/Containers.h"
#include "world/party/Party.h"
#include "world/zoom/ZoomMaps.h"

namespace worldtest {
namespace {

using Lines = std::vector<std::string>;

class ZoomEndTest : public ::testing::Test, public ZoomGame {
 protected:
  ZoomEndTest() { WriteZoomDefs({"MAP: 7\n"}); }

  // The battle against the leader begun, the pack on the zoom map.
  void Begin() {
    StartOnParent();
    ASSERT_EQ(game.StartZoomBattle(kLeaderX, kLeaderY, Leader(), 1), 1);
    ASSERT_EQ(game.curMap->mapID, kZoomMap) << cap.Text();
    mark_ = cap.Lines().size();
  }
  // The lines printed since the battle began.
  Lines Since() {
    const Lines lines = cap.Lines();
    return Lines(lines.begin() + long(mark_), lines.end());
  }
  void EveryoneAttacksAll() {
    for (int slot = 1; slot <= game.creatures->GetSize(); ++slot)
      if (CCreatureObj* creature = AtPosition(game.creatures.get(), slot))
        creature->attackTargets = kAttackTargetsSet | kAttacksAll;
  }
  int32_t Coins() {
    const CItemObj* coins = game.activeChar->inventory->entries->Get(kCoins);
    return coins ? coins->count : 0;
  }
  // The n lines printed after the line.
  Lines After(const std::string& line, size_t n) {
    const Lines lines = Since();
    auto at = std::find(lines.begin(), lines.end(), line);
    if (at == lines.end()) return {};
    const size_t from = size_t(at - lines.begin()) + 1;
    return Lines(lines.begin() + long(from),
                 lines.begin() + long(std::min(lines.size(), from + n)));
  }
  // The leader a boat whose hold takes n coins of one weight unit each.
  void LeaveABoatWithRoomFor(int32_t n) {
    CCreatureDef* rat = game.creatureDefs->Get(kRat);
    rat->boardFlags = kBoardLeavesVehicle;
    rat->boardValue1 = kBoat;
    game.vehicleDefs->Get(kBoat)->cargoCapacity = n * 1000;
    game.itemDefs->Get(kCoins)->weight = 1000;
  }
  bool Printed(const std::string& line) {
    for (const std::string& printed : Since())
      if (printed == line) return true;
    return false;
  }

  size_t mark_ = 0;
};

TEST_F(ZoomEndTest, TheLastCountedKillWinsAndTheFieldsItemsLieWhereTheFightBegan) {
  Begin();
  ASSERT_NE(game.CreateApplyItem(kTorch, 1, 1), nullptr);
  game.killCount = int16_t(game.zoomProvoked - 1);
  EXPECT_EQ(ZoomAttackResult(game, 0), 2);  // one left
  ++game.killCount;
  EXPECT_EQ(ZoomAttackResult(game, 0), 1);
  EXPECT_EQ(Since(), (Lines{"Victory!", "You gain: Gold coin: 5"}));
  EXPECT_EQ(game.curMap->mapID, kMapA);
  EXPECT_EQ(game.pcX * 10 + game.pcY, kPartyX * 10 + kPartyY);
  EXPECT_EQ(Leader(), nullptr);
  EXPECT_EQ(Coins(), kGroupCoins);
  const CItemObj* torch = game.GetItemAt(kPartyX, kPartyY, false);
  ASSERT_NE(torch, nullptr);
  EXPECT_EQ(torch->defId, kTorch);
  EXPECT_EQ(game.zoomProvoked, 0);
  EXPECT_EQ(game.arrivalCheck, 0);
}

// A leader that leaves its vehicle loads the group treasure into the hold, as much as fits.
TEST_F(ZoomEndTest, TheGroupTreasureGoesIntoTheHoldOfTheVehicleTheLeaderLeaves) {
  game.treasureEx = std::make_unique<CTreasureExList>();
  ASSERT_EQ(game.treasureEx->Init(1), 1);
  auto table = std::make_unique<CTreasureTable>();
  ASSERT_EQ(table->Init(1), 1);
  auto coins = std::make_unique<CTreasureExEntry>();
  coins->type = kTreasureFixedItem;
  coins->id = kCoins;
  coins->amount = kGroupCoins;
  ASSERT_EQ(table->Add(0, std::move(coins)), 1);
  ASSERT_EQ(game.treasureEx->Set(1, table.release()), 1);
  LeaveABoatWithRoomFor(3);
  Begin();
  game.killCount = game.zoomProvoked;
  EXPECT_EQ(ZoomAttackResult(game, 0), 1);
  EXPECT_EQ(Since(), (Lines{"Victory!", "Cargo:", "2 Gold coin placed on the ground",
                            "You gain: Gold coin: 3"}));
  EXPECT_EQ(GetCargoItemCount(game.GetVehicleAt(kLeaderX, kLeaderY, false), kCoins), 3);
  EXPECT_EQ(Coins(), 0);
  const CItemObj* ground = game.GetItemAt(kPartyX, kPartyY, false);
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->count, 2);
}

// The plain tables know no hold: the treasure goes to the character.
TEST_F(ZoomEndTest, APlainGroupTreasureGoesToTheCharacterPastTheHold) {
  LeaveABoatWithRoomFor(3);
  Begin();
  game.killCount = game.zoomProvoked;
  EXPECT_EQ(ZoomAttackResult(game, 0), 1);
  EXPECT_EQ(Since(), (Lines{"Victory!", "Cargo:", "You gain: Gold coin: 5"}));
  EXPECT_EQ(GetCargoItemCount(game.GetVehicleAt(kLeaderX, kLeaderY, false), kCoins), 0);
  EXPECT_EQ(Coins(), kGroupCoins);
}

TEST_F(ZoomEndTest, ItemsHaveNowhereToLieUnderACreatureAndAreLost) {
  StartOnParent();
  ASSERT_NE(game.CreateApplyCreature(kGhost, kPartyX, kPartyY, 0), nullptr);
  ASSERT_EQ(game.StartZoomBattle(kLeaderX, kLeaderY, Leader(), 1), 1);
  ASSERT_NE(game.CreateApplyItem(kTorch, 1, 1), nullptr);
  game.creatureDefs->Get(kRat)->egTreasure = 0;
  game.killCount = game.zoomProvoked;
  EXPECT_EQ(ZoomAttackResult(game, 0), 1);
  EXPECT_EQ(game.GetItemAt(kPartyX, kPartyY, false), nullptr);
  EXPECT_EQ(game.items->CountUsed(), 0);
}

TEST_F(ZoomEndTest, AWayBackThatFailsLeaksNothing) {
  Begin();
  ASSERT_NE(game.CreateApplyItem(kTorch, 1, 1), nullptr);
  game.PopExitPoint();
  game.killCount = game.zoomProvoked;
  EXPECT_EQ(ZoomAttackResult(game, 0), 0);

  Begin();
  game.PopExitPoint();
  Keys("key Y");
  EveryoneAttacksAll();
  game.creatures->Get(1)->attackTargets = 0;  // it pursues: the escape is rolled, and found
  ASSERT_TRUE(NextRollIs(100));
  EXPECT_EQ(game.ZoomRetreat(0), 0);
}

TEST_F(ZoomEndTest, OnlyCreaturesThatAttackEveryoneLetThePartyGoWithoutARoll) {
  Begin();
  EveryoneAttacksAll();
  Keys("key Y");
  ASSERT_EQ(game.ZoomRetreat(0), 1);
  const Lines lines = Since();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3),
            (Lines{"", "Are you sure you wish to retreat? YES", "The rat group chases you!"}));
  EXPECT_EQ(game.curMap->mapID, kMapA);
  EXPECT_EQ(game.pcX * 10 + game.pcY, kPartyX * 10 + kPartyY);
  EXPECT_EQ(game.zoomProvoked, 0);
  EXPECT_NE(Leader(), nullptr);
  EXPECT_EQ(game.zmEncList, nullptr);  // nobody of the group left to follow
}

TEST_F(ZoomEndTest, DecliningTheRetreatStaysInTheBattle) {
  Begin();
  Keys("key N");
  ASSERT_EQ(game.ZoomRetreat(0), 1);
  EXPECT_EQ(Since(), (Lines{"", "Are you sure you wish to retreat? NO", "CMD:"}));
  EXPECT_EQ(game.curMap->mapID, kZoomMap);
}

TEST_F(ZoomEndTest, TheEscapeRoll) {
  // Three rats on the north row, the party three rows south: each pursues with 5 + (4 - 3) x
  // 150 x 5 / 100 / 3 = 7, a target of 31. The hero's attributes add 9 and twice its level.
  const struct Case {
    int roll;
    uint8_t verbosity;
    Lines lines;
    bool escaped;
  } cases[] = {
      {100, 2, {"You easily find an escape route (critical success)"}, true},
      {1, 2, {"You have a very difficult time finding an escape route (critical failure)"}, false},
      {20, 3, {"Retreat roll: 20  Modified: 31  Target: 31", "You find an escape route"}, true},
      {19,
       3,
       {"Retreat roll: 19  Modified: 30  Target: 31", "You fail to find an escape route"},
       false},
      {19, 2, {"You fail to find an escape route"}, false},
  };
  UseSound(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    ReleaseMapBuffers(*game.memBufferedMaps);
    game.PopExitPoint();
    game.activeChar->level = 1;
    for (int16_t& attribute : game.activeChar->attrib) attribute = 10;
    Begin();
    game.VERBOSITY = c.verbosity;
    game.inPlay = 0;  // the turns of the delay are not played out
    game.delayTurns = 0;
    const int sounds = PlayedSounds();
    Keys("key Y");
    ASSERT_TRUE(NextRollIs(c.roll));
    ASSERT_EQ(game.ZoomRetreat(0), 1);
    EXPECT_EQ(After("Are you sure you wish to retreat? YES", c.lines.size()), c.lines);
    EXPECT_EQ(game.curMap->mapID, c.escaped ? kMapA : kZoomMap);
    if (!c.escaped) {
      EXPECT_EQ(game.delayTurns, 3);
      EXPECT_EQ(PlayedSounds(), sounds + 1);
    }
    game.inPlay = 1;
  }
}

TEST_F(ZoomEndTest, TheGroupWithdrawsOnceEnoughFellElseItChasesTheParty) {
  for (bool enough : {true, false}) {
    SCOPED_TRACE(enough);
    ReleaseMapBuffers(*game.memBufferedMaps);
    game.PopExitPoint();
    game.zmEncList.reset();
    Begin();
    EveryoneAttacksAll();
    game.creatures->Get(1)->attackTargets = 0;
    game.creatureDefs->Get(kRat)->moveClass = kTerrainWater;  // it cannot follow onto land
    EXPECT_EQ(game.groupRetreatThreshold, 3);
    game.killCount = enough ? 3 : 2;
    Keys("key Y");
    ASSERT_EQ(game.ZoomRetreat(0), 1);
    game.creatureDefs->Get(kRat)->moveClass = kTerrainLand;
    EXPECT_EQ(game.curMap->mapID, kMapA);
    if (enough) {
      EXPECT_TRUE(Printed("The rat group also withdraws"));
      EXPECT_EQ(Leader(), nullptr);
      EXPECT_EQ(game.zmEncList, nullptr);
    } else {
      EXPECT_TRUE(Printed("The rat group chases you!"));
      EXPECT_NE(Leader(), nullptr);
      ASSERT_NE(game.zmEncList, nullptr);
      game.zoomLeader = 1;
      ZMEncTaken taken;
      ASSERT_EQ(game.TakeZMEncInfo(&taken), 1);
      EXPECT_EQ(taken.remaining, 1);  // only the rat that was counted
      ASSERT_NE(taken.info, nullptr);
      EXPECT_EQ(taken.info->origTotal, kPackSize);
    }
  }
}

TEST_F(ZoomEndTest, ASplitPartyRetreatsMemberByMember) {
  auto* list = new CVPList;
  ASSERT_EQ(list->Init(2), 1);
  list->Set(1, game.activeChar.get());
  auto* companion = new CPCRecord;
  ASSERT_EQ(companion->Init(), 1);
  companion->creature->def->name.Replace("Tamsin");
  companion->creature->def->moveClass = kWalkers;
  companion->baseMoveClass = kWalkers;
  companion->creature->hp = 10;
  list->Set(2, companion);
  game.party = list;
  game.PARTY = 2;
  Begin();
  ASSERT_NE(game.splitSlot, 0);
  EveryoneAttacksAll();
  for (int slot = 1; slot <= game.creatures->GetSize(); ++slot)
    if (CCreatureObj* creature = AtPosition(game.creatures.get(), slot))
      creature->aiState = aistate::STATIC;
  CPCRecord* first = game.activeChar.get();
  Keys("key Y");
  ASSERT_EQ(game.ZoomRetreat(0), 1);
  EXPECT_EQ(game.curMap->mapID, kZoomMap);  // the first went alone
  EXPECT_EQ(first->creature->stateOff, 1);
  ASSERT_NE(game.activeChar.get(), first);

  Keys("key Y");
  ASSERT_EQ(game.ZoomRetreat(0), 1);
  EXPECT_EQ(game.curMap->mapID, kMapA);  // the last took the party back
  EXPECT_EQ(game.splitSlot, 0);
  EXPECT_EQ(first->creature->stateOff, 0);
  EXPECT_EQ(companion->creature->stateOff, 0);
}

}  // namespace
}  // namespace worldtest
