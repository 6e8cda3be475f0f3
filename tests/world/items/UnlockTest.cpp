// UNLOCK: a door item opened with its own key, its definition's or any key; the refusals, a
// locked door drawn in the ground, and a cell beyond a map edge that does not wrap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatGame.h"
#include "ItemFixture.h"
#include "data/rules/Effects.h"

namespace {

using namespace worldtest;
using testsupport::Hold;
using Lines = std::vector<std::string>;

constexpr int kX = kStart + 1, kY = kStart;

class UnlockTest : public ::testing::Test, public CombatGame {
 protected:
  // The door's own key is looked at first. With 0 the key named by the item definition counts, and
  // with 0 there as well any general key will do.
  CItemObj* Door(uint16_t ownKey) {
    CItemObj* door = game.CreateApplyItem(kLockedDoor, kX, kY);
    EXPECT_NE(door, nullptr);
    if (door) door->refId = ownKey;
    return door;
  }
  Lines Unlock(int x = kX, int y = kY) {
    // DoUnlock returns 1 whether the door opens or not, so the tests tell the two apart by the
    // printed lines and by DoorStands.
    return Printed([&] { EXPECT_EQ(game.DoUnlock(x, y), 1); });
  }
  // True for any item on the cell, not just a door.
  bool DoorStands() { return game.GetItemAt(kX, kY, false) != nullptr; }
  int32_t Held(uint16_t item) { return pc().inventory->GetItemCount(item); }
};

TEST_F(UnlockTest, AGeneralKeyIsUsedUp) {
  // With no key named by the door or its definition, a general key is spent: one of the two held
  // is left.
  game.itemDefs->Get(kLockedDoor)->refId = 0;
  Door(0);
  Hold(*pc().inventory, kKey, 2);
  EXPECT_EQ(Unlock().back(), "CMD:");
  EXPECT_FALSE(DoorStands());
  EXPECT_EQ(game.items->Get(1), nullptr);
  EXPECT_EQ(Overlay(kX, kY), 0);
  EXPECT_EQ(Held(kKey), 1);
}

TEST_F(UnlockTest, TheKeyTheDoorNamesStaysWithTheCharacter) {
  Door(0);
  Hold(*pc().inventory, kIronKey, 1);
  EXPECT_EQ(Unlock(), (Lines{"Unlocked with Iron key", "CMD:"}));
  EXPECT_FALSE(DoorStands());
  EXPECT_EQ(Held(kIronKey), 1);
}

TEST_F(UnlockTest, TheDoorsOwnKeyComesBeforeItsDefinitions) {
  // The same kKey that is used up on an unnamed lock stays with the character here, because this
  // door names it.
  Door(kKey);
  Hold(*pc().inventory, kIronKey, 1);
  EXPECT_EQ(Unlock(), (Lines{"NO KEY WILL FIT!", "CMD:"}));
  EXPECT_TRUE(DoorStands());
  Hold(*pc().inventory, kKey, 1);
  EXPECT_EQ(Unlock().front(), "Unlocked with Key");
  EXPECT_EQ(Held(kKey), 1);
}

TEST_F(UnlockTest, UnlockingAngersTheDoorsGroupAndCostsReputation) {
  CCreatureObj* guard = Creature(1, kRat, 2, 2);
  guard->aiState = aistate::STATIC;
  // The guard shares group 4 with the door's defenderGroup, which is what turns it from STATIC to
  // ATTACK.
  guard->groupId = 4;
  Door(0)->defenderGroup = 4;
  Hold(*pc().inventory, kIronKey, 1);
  Unlock();
  EXPECT_EQ(guard->aiState, aistate::ATTACK);
  EXPECT_EQ(game.curMapData->PCREP, -1);
}

TEST_F(UnlockTest, RefusalsLeaveTheDoorAndTheTurn) {
  // The wall's effect becomes a locked door drawn in the ground.
  auto* lock = new CGEffect;
  lock->type = kEffectLDOOR;
  // GetAt counts from 0 and Set from 1. The old effect is deleted first, while the list still
  // holds its pointer.
  delete game.effects->GetAt(kWallEffect - 1);
  game.effects->Set(kWallEffect, lock);
  // Beyond the west edge the wall is shown but nothing is there.
  auto* fill = new CMapBorder;
  fill->fillMode = kBorderFillTile;
  fill->fillTile = kWall;
  map->SetBorder(kSideW, fill);
  const struct {
    const char* what;
    uint16_t definitionKey;
    bool door;
    int x, y;
    const char* refusal;
  } cases[] = {
      {"a door that takes any key, without one", 0, true, kX, kY, "NO KEY!"},
      {"a door that takes its key, without it", kIronKey, true, kX, kY, "NO KEY WILL FIT!"},
      {"a locked door in the ground", 0, false, kStart, kStart - 2, "NO KEY WILL FIT!"},
      {"open ground", 0, false, kX, kY, "NOTHING TO UNLOCK THERE!"},
      {"beyond the west edge, a row before the grid", 0, false, -1, 0, "NOTHING TO UNLOCK THERE!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.itemDefs->Get(kLockedDoor)->refId = c.definitionKey;
    // The door carries over between rows, since a refusal leaves it standing; it is created or
    // removed only when a row needs the other state.
    if (c.door && !DoorStands()) Door(0);
    if (!c.door && DoorStands()) game.RemoveMapObject(kObjectItem, 1, true);
    EXPECT_EQ(Unlock(c.x, c.y), (Lines{c.refusal, "CMD:"}));
    EXPECT_EQ(DoorStands(), c.door);
  }
  // An item that is not a door, on the same cell, is no more unlockable than open ground.
  CItemObj* coins = game.CreateApplyItem(kCoins, kX, kY);
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(Unlock(), (Lines{"NOTHING TO UNLOCK THERE!", "CMD:"}));
}

}  // namespace
