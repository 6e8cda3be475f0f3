// The target creature and the script target object let go of what they name when it is
// destroyed, so that the rest of a running script finds nothing rather than freed memory.
#include <gtest/gtest.h>

#include "CombatGame.h"

namespace {

using namespace worldtest;

class ScriptReferencesTest : public ::testing::Test, public CombatGame {};

TEST_F(ScriptReferencesTest, AKilledCreatureIsNamedNoMore) {
  CCreatureObj* rat = Creature(1, kRat, kStart + 1, kStart);
  rat->aiState = aistate::ATTACK;
  CCreatureObj* other = Creature(2, kRat, kStart + 2, kStart);
  // Killed as the target creature, and as the source of a power's script.
  CPowerScriptObject about{other, rat};
  game.scriptCreature = rat;
  game.scriptObject.SetPowerTarget(&about);
  rat->hp = 0;
  Printed([&] { EXPECT_EQ(game.CheckKillOrRetreat(rat, nullptr), 2); });
  EXPECT_EQ(game.scriptCreature, nullptr);
  EXPECT_TRUE(game.scriptObject.IsEmpty());
  // Another creature's removal leaves them alone.
  game.scriptCreature = other;
  CCreatureObj* third = Creature(3, kRat, kStart + 3, kStart);
  EXPECT_EQ(game.RemoveCreature(third), 1);
  EXPECT_EQ(game.scriptCreature, other);
}

TEST_F(ScriptReferencesTest, ADeletedObjectLeavesTheSlotAHiddenOneStays) {
  CItemObj* torch = game.CreateApplyItem(kTorch, 3, 3);
  ASSERT_NE(torch, nullptr);
  game.scriptObject.SetMapItem(torch);
  EXPECT_EQ(game.RemoveMapObject(kObjectItem, torch->id, false), 1);
  EXPECT_EQ(game.scriptObject.MapItem(), torch);
  EXPECT_EQ(game.RemoveMapObject(kObjectItem, torch->id, true), 0);  // already off its cell
  EXPECT_TRUE(game.scriptObject.IsEmpty());

  CVehicleObj* boat = game.CreateApplyVehicle(kBoat, 4, 4);
  ASSERT_NE(boat, nullptr);
  game.scriptObject.SetVehicle(boat);
  EXPECT_EQ(game.RemoveMapObject(kObjectVehicle, boat->id, true), 1);
  EXPECT_TRUE(game.scriptObject.IsEmpty());
}

TEST_F(ScriptReferencesTest, ACreatureOfAnotherListIsNotRemovedInItsPlace) {
  CCreatureObj* rat = Creature(1, kRat, kStart + 1, kStart);
  // A creature kept from the map before, with the id and cell of this map's rat.
  std::unique_ptr<CCreatureObj> kept = game.CreateCreature(kRat, 0);
  ASSERT_NE(kept, nullptr);
  kept->id = rat->id;
  game.SetCreaturePos(kept.get(), rat->x, rat->y);
  game.scriptCreature = kept.get();
  EXPECT_EQ(game.RemoveCreature(kept.get()), 0);
  EXPECT_EQ(game.creatures->Get(1), rat);
  EXPECT_EQ(game.GetCreatureAt(rat->x, rat->y, false), rat);
  EXPECT_EQ(game.scriptCreature, kept.get());
  game.scriptCreature = nullptr;
}

}  // namespace
