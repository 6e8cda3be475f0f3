// The world turn of a party together: every living member eats from its own pack, each member on
// the map is poisoned and sleeps on its own, the dead leave the map, another member takes over
// from a fallen active character, and the death of the last ends the game; the split party's
// tiles are drawn slot 1 on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ItemFixture.h"
#include "TurnGame.h"
#include "data/characters/PCRecord.h"
#include "display/MDisplay.h"
#include "display/Tile.h"
#include "framework/Print.h"
#include "framework/TypedArrays.h"
#include "framework/VPList.h"
#include "world/party/Party.h"

namespace worldtest {
namespace {

using Lines = std::vector<std::string>;
constexpr uint16_t kCompanionTile = kGlass;

// The hero in slot 1, Tamsin in slot 2 and Orm, long dead and off the map, in slot 3; the game
// flags are the hero's.
class PartyTurnsTest : public ::testing::Test, public TurnGame {
 protected:
  PartyTurnsTest() {
    auto* list = new CVPList;
    EXPECT_EQ(list->Init(3), 1);
    list->Set(1, game.activeChar.get());
    list->Set(2, Member("Tamsin", kHeroHP, 0));
    list->Set(3, Member("Orm", 0, 1));
    game.party = list;
    game.PARTY = 3;
    game.POISONRATE = 0;
    pc().gameFlags = std::make_unique<CBList>();
    EXPECT_EQ(pc().gameFlags->Init(4), 1);
  }
  CPCRecord* Member(const char* name, int hp, uint8_t offMap) {
    auto* member = new CPCRecord;
    EXPECT_EQ(member->Init(), 1);
    member->inventory = testsupport::MakeInventory(game.itemDefs.get());
    member->creature->def->name.Replace(name);
    member->creature->def->maxHP = kHeroHP;
    member->creature->def->tile = kCompanionTile;
    member->creature->hp = int16_t(hp);
    member->creature->stateOff = offMap;
    member->creature->x = member->creature->y = kStart;
    return member;
  }
  CPCRecord& Slot(int slot) const { return *GetPartyMember(game.party, slot); }
  CCreatureObj& Figure(int slot) const { return *Slot(slot).creature; }
  Lines During(int turns) {
    const size_t before = cap.Lines().size();
    for (int turn = 0; turn < turns; ++turn) EXPECT_EQ(game.DoGameTurn(), 1);
    const Lines lines = cap.Lines();
    return Lines(lines.begin() + long(before), lines.end());
  }
  CItemObj* Bread(int slot, int32_t count) const {
    CItemObj* stack = Slot(slot).inventory->GetCreateItemObj(kBread);
    stack->count = count;
    return stack;
  }
};

TEST_F(PartyTurnsTest, EveryLivingMemberEatsAtTheFoodRate) {
  CItemObj* meals[] = {Bread(1, 3), Bread(2, 3), Bread(3, 3)};
  game.foodRate = 2;
  During(1);
  EXPECT_EQ(meals[0]->count + meals[1]->count, 6);
  During(1);
  EXPECT_EQ(meals[0]->count, 2);
  EXPECT_EQ(meals[1]->count, 2);
  EXPECT_EQ(meals[2]->count, 3);  // the dead eat nothing
}

TEST_F(PartyTurnsTest, EachMemberEatsFromItsOwnPackAndCarriesLessOfIt) {
  game.weightOn = 1;
  game.itemDefs->Get(kBread)->weight = 500;
  game.itemDefs->Get(kRations)->weight = 250;
  CItemObj* bread = Bread(1, 4);
  CItemObj* rations = Slot(2).inventory->GetCreateItemObj(kRations);
  rations->count = 6;
  for (const auto& [slot, carried] : {std::pair{1, 2000u}, std::pair{2, 1500u}}) {
    Slot(slot).weight = carried;
    Slot(slot).maxWeight = 10000;
  }
  game.foodRate = 1;
  const Lines lines = During(3);
  EXPECT_EQ(bread->count, 1);
  EXPECT_EQ(Slot(1).weight, 500u);
  EXPECT_EQ(rations->count, 3);
  EXPECT_EQ(Slot(2).weight, 750u);
  for (const std::string& line : lines) EXPECT_EQ(line.find("VerifyWeight"), std::string::npos);
}

TEST_F(PartyTurnsTest, EachMemberIsPoisonedAndSleepsOnItsOwn) {
  game.POISONRATE = 0;
  Figure(2).poisoned = kPoison;
  Figure(2).asleep = kSleep;
  Figure(2).sleepSaveTarget = 255;  // no save wakes it
  Slot(2).pcFlags = kPCAsleep;
  CPCRecord* hero = game.activeChar.get();
  EXPECT_EQ(During(1), (Lines{"Poison damage: 2", "Tamsin is asleep!"}));
  EXPECT_EQ(Figure(2).hp, kHeroHP - kPoisonDamage);
  EXPECT_EQ(hero->creature->hp, kHeroHP);
  EXPECT_EQ(game.activeChar.get(), hero);
  // The hero holds no sleep flag: its sleep effect alone does not hold it.
  hero->creature->asleep = kSleep;
  EXPECT_EQ(During(1), (Lines{"Poison damage: 2", "Tamsin is asleep!"}));
}

TEST_F(PartyTurnsTest, AMemberWithoutHitPointsDiesAndLeavesTheMap) {
  Figure(2).poisoned = kPoison;
  Figure(2).hp = kPoisonDamage;
  Figure(2).legsParalysed = 5;
  EXPECT_EQ(During(1), (Lines{"Poison damage: 2", "Tamsin is dead!"}));
  EXPECT_EQ(Figure(2).stateOff, 1);
  EXPECT_EQ(Figure(2).poisoned, 0);
  EXPECT_EQ(Figure(2).legsParalysed, 0);
  EXPECT_EQ(game.inPlay, 1);
  EXPECT_EQ(During(1), Lines{});  // once off the map, nothing more
}

TEST_F(PartyTurnsTest, TheNextLivingMemberTakesOverFromAFallenActiveCharacter) {
  CBList* flags = pc().gameFlags.get();
  hero().poisoned = kPoison;
  hero().hp = kPoisonDamage;
  EXPECT_EQ(During(1), (Lines{"Poison damage: 2", "Hero is dead!", "Tamsin:"}));
  EXPECT_EQ(game.activeChar.get(), &Slot(2));
  EXPECT_EQ(Slot(2).gameFlags.get(), flags);
  EXPECT_EQ(Slot(1).gameFlags, nullptr);
  EXPECT_EQ(game.pcTile, kCompanionTile);
  EXPECT_EQ(game.inPlay, 1);
}

TEST_F(PartyTurnsTest, TheDeathOfTheLastLivingMemberEndsTheGame) {
  for (int slot : {1, 2}) {
    Figure(slot).poisoned = kPoison;
    Figure(slot).hp = 1;
  }
  Keys("key SPACE\n");  // the end's pause
  const Lines printed = During(1);
  EXPECT_EQ(game.inPlay, 0);
  EXPECT_EQ(control.endMenuRequest, 1);
  EXPECT_NE(std::find(printed.begin(), printed.end(), "Tamsin is dead!"), printed.end());
  EXPECT_EQ(game.CheckPartyDeath(), 1);
}

TEST_F(PartyTurnsTest, TheMembersTilesAreDrawnWithSlotOneOnTop) {
  Figure(3).stateOff = 0;  // the dead on the map are drawn too
  Figure(3).def->tile = kWall;
  Figure(3).x = kStart + 1;
  ASSERT_EQ(overhead.CreateSTMap(), 1);
  EXPECT_EQ(game.DrawPartyTiles(), 1);
  ASSERT_EQ(overhead.CreateSFMap(), 1);
  int column = 0, row = 0;
  ASSERT_EQ(overhead.MapToView(&column, &row, kStart, kStart), 1);
  EXPECT_EQ(overhead.GetViewTile(column, row), tiles.GetByID(kHero));
  EXPECT_EQ(overhead.GetViewTile(column + 1, row), tiles.GetByID(kWall));
}

TEST_F(PartyTurnsTest, APowerOnThePartyLeavesEveryRecordOwnedOnce) {
  // A former member standing as a creature: its own definition owns its record.
  CCreatureObj* former = Put(game.creatures, 1, kRat, 2, 2);
  auto* def = new CCreatureDef;
  def->pcRecord = new CPCRecord;
  def->defFlags = kDefOwnsPCRecord;
  former->def = def;
  former->stateFlags |= kStatePrivateDef;
  // A companion's definition left owning its record, as a damaged save could leave it.
  Figure(2).def->defFlags = kDefOwnsPCRecord;
  CPowerDef* poison = const_cast<CPowerDef*>(game.GetEffectPower(kPoison));
  ASSERT_NE(poison, nullptr);
  EXPECT_EQ(game.ApplyPowerToParty(poison, nullptr), 1);
  for (int slot : {1, 2}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(Figure(slot).def->pcRecord, &Slot(slot));
    EXPECT_EQ(Figure(slot).def->defFlags & kDefOwnsPCRecord, 0);
  }
  EXPECT_EQ(Figure(3).def->pcRecord, nullptr);  // the dead are passed over
  // The game goes with its party and its creatures, each record freed once (ASan tells).
}

}  // namespace
}  // namespace worldtest
