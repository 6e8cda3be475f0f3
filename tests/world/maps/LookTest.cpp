// LOOK: the blocks of a cell's objects from the top of its stack down, what is never told of,
// the darkness, the base tile of an empty cell and the look script of an item.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CombatGame.h"
#include "data/rules/Effects.h"
#include "world/maps/Look.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// Puts objects on one cell, runs LOOK on it and compares every printed line, the closing "CMD:"
// included, with an exact list. LookGame supplies the cell, the helpers that place objects and the
// capture of the output. The table test makes a new LookGame for each case, as cases change
// definitions; the other tests use the fixture itself as their game. The object placed last lies
// on top and is told first.
constexpr int kX = kStart + 1, kY = kStart;

// A rat with a look text; items and creatures put on the cell east of the party.
struct LookGame : CombatGame {
  LookGame() { game.creatureDefs->Get(kRat)->lookText.Replace("A rat."); }

  CItemObj* Item(uint16_t def, int32_t count) {
    CItemObj* item = game.CreateApplyItem(def, kX, kY);
    EXPECT_NE(item, nullptr);
    if (item) item->count = count;
    return item;
  }
  CCreatureObj* Rat() { return Creature(1, kRat, kX, kY); }
  Lines Look(int result = 1) {
    return Printed([&] { EXPECT_EQ(LOOK(game, kX, kY), result); });
  }
};

class LookTest : public ::testing::Test, public LookGame {};

TEST_F(LookTest, TheCellIsToldFromTheTopOfItsStackDown) {
  const struct {
    const char* what;
    std::function<void(LookGame&)> place;
    Lines expected;
  } cases[] = {
      {"a creature on top of an item",
       [](LookGame& t) {
         t.Item(kCoins, 5);
         t.Rat();
       },
       {"Rat", "A rat.", "HP: 100%", "-- Gold coin (5)", "CMD:"}},
      {"a hidden item under it",
       [](LookGame& t) {
         t.game.itemDefs->Get(kSword)->itemFlags |= kItemHidden;
         t.Item(kSword, 1);
         t.Rat();
       },
       {"Rat", "A rat.", "HP: 100%", "CMD:"}},
      {"an item whose tile is HIDDEN",
       [](LookGame& t) {
         auto* hidden = new CGEffect;
         hidden->type = kEffectHIDDEN;
         // GetAt counts from 0 and Set from 1, so both lines mean the same slot; the old effect is
         // deleted by hand before the new one replaces it.
         delete t.game.effects->GetAt(kWallEffect - 1);
         t.game.effects->Set(kWallEffect, hidden);
         t.Item(kLockedDoor, 1);  // drawn as a wall
         // The coins lie on top of the hidden door, which adds neither a block nor a "-- "
         // separator below them.
         t.Item(kCoins, 1);
       },
       {"Gold coin", "CMD:"}},
      {"a wounded ally, asleep",
       [](LookGame& t) {
         CCreatureObj* rat = t.Rat();
         rat->hp = 5;
         rat->attackTargets = kAttacksPCEnemies;
         rat->asleep = kSleep;
         // The state would give "Behavior: Attacking" for a waking, hostile rat; here that line
         // must be missing. The 5 hit points told as 25% imply a full value of 20.
         rat->aiState = aistate::ATTACK;
       },
       {"Rat", "A rat.", "HP: 25%", "Ally", "Sleeping", "CMD:"}},
      {"a guard who stays, then one whose legs are held",
       [](LookGame& t) {
         t.Rat()->aiState = aistate::STATIC;
         CCreatureObj* held = t.Creature(2, kRat, kX, kY);
         held->aiState = aistate::STATIC;
         // Both rats are STATIC, but held legs are told in place of "Staying in place". The held
         // rat was placed second, so its block comes first.
         held->legsParalysed = 2;
       },
       {"Rat", "A rat.", "HP: 100%", "Movement immobilized", "-- Rat", "A rat.", "HP: 100%",
        "Behavior: Staying in place", "CMD:"}},
      {"a creature that attacks",
       [](LookGame& t) { t.Rat()->aiState = aistate::ATTACK; },
       {"Rat", "A rat.", "HP: 100%", "Behavior: Attacking", "CMD:"}},
      {"an item's weight while weights count",
       [](LookGame& t) {
         t.game.weightOn = 1;
         // 25 coins of weight 10 make 250, told as 0.25: the printed unit is a thousand of the
         // definition's.
         t.game.itemDefs->Get(kCoins)->weight = 10;
         t.Item(kCoins, 25);
       },
       {"Gold coin (25)", "Weight: 0.25", "CMD:"}},
      {"nothing but the ground", [](LookGame&) {}, {"Floor", "CMD:"}},
      {"darkness",
       [](LookGame& t) {
         t.Rat();
         t.game.dark = 1;
       },
       {"DARKNESS!", "CMD:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LookGame t;
    c.place(t);
    EXPECT_EQ(t.Look(), c.expected);
  }
}

TEST_F(LookTest, AnNPCsLookTextComesBeforeTheCreatures) {
  CCreatureObj* rat = Rat();
  CNPCDef npc;
  npc.lookText.Replace("Her pet rat.");
  rat->npc = &npc;
  EXPECT_EQ(Look(), (Lines{"Rat", "Her pet rat.", "HP: 100%", "CMD:"}));
  // The NPC definition is a local that dies before the fixture's game does, so the rat must not
  // keep pointing to it.
  rat->npc = nullptr;
}

TEST_F(LookTest, TextsFromTheDataAreNoFormats) {
  // Used as a printf format, %s and %n would read arguments that were not passed, and %n would
  // write through one.
  game.creatureDefs->Get(kRat)->name.Replace("Rat %s%n");
  game.creatureDefs->Get(kRat)->lookText.Replace("100% %d");
  Rat();
  EXPECT_EQ(Look(), (Lines{"Rat %s%n", "100% %d", "HP: 100%", "CMD:"}));
}

TEST_F(LookTest, ALookScriptRunsWithTheItemAndItsParameter) {
  dir.Write("DATA1/script5.dat", "SCRIPT: 1\n10 Message \"looked\"\n");
  CItemObj* item = Item(kCoins, 1);
  item->itemFlags |= kItemObjLookScript;
  item->refId = 5;
  game.itemDefs->Get(kCoins)->param = 7;
  EXPECT_EQ(Look(), (Lines{"Gold coin", "looked", "CMD:"}));
  EXPECT_EQ(game.scriptObject.Item(), item);
  EXPECT_EQ(game.scriptParam, 0);

  item->refId = 6;  // no such script
  EXPECT_EQ(Look(0).back(), "ERROR (LOOK): Script 6 failed");
  item->refId = 0;
  // The item's block is already printed when the missing script ID is found, and the failure ends
  // the output without "CMD:".
  EXPECT_EQ(Look(0), (Lines{"Gold coin", "ERROR (LOOK): Script ID missing"}));
}

}  // namespace
