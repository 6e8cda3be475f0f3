// The split party: each member acts in slot order on its own cell, the world takes one turn per
// cycle, members that cannot act are stepped over with the loop guard, the party left behind
// follows those who went, and the split ends with the members in a line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "PartyGame.h"
#include "data/characters/PCRecord.h"
#include "data/maps/MapGameData.h"
#include "display/Tile.h"
#include "display/TileMap.h"
#include "framework/TextDisplay.h"
#include "framework/TypedArrays.h"
#include "framework/VPList.h"
#include "world/GameUIControl.h"
#include "world/party/Party.h"

namespace worldtest {
namespace {

using Lines = std::vector<std::string>;

// The party split with the hero acting, each member on its own cell along a row.
class SplitTurnsTest : public ::testing::Test, public PartyGame {
 protected:
  SplitTurnsTest() {
    game.POISONRATE = 0;
    game.splitSlot = 1;
    game.preSplitSlot = 1;
    game.uiControl = &control;
    for (int slot = 1; slot <= 4; ++slot) Place(slot, kStart + slot - 1, kStart + 2);
    game.pcX = kStart;
    game.pcY = kStart + 2;
  }
  // The lines printed by turns ended one after another.
  Lines Turns(int turns) {
    const size_t before = cap.Lines().size();
    for (int turn = 0; turn < turns; ++turn) EXPECT_EQ(game.EndPlayerTurnPM(), 1);
    const Lines lines = cap.Lines();
    return Lines(lines.begin() + long(before), lines.end());
  }
  void Asleep(int slot) {
    Figure(slot).asleep = kSleep;
    Figure(slot).sleepSaveTarget = 255;  // no save wakes it
    Slot(slot).pcFlags |= kPCAsleep;
  }
  int CountIn(const Lines& lines, const std::string& line) {
    int count = 0;
    for (const std::string& printed : lines) count += printed == line;
    return count;
  }

  CGameUIControl control;
};

TEST_F(SplitTurnsTest, EachMemberActsInSlotOrder) {
  // The prompt stays open on its line.
  EXPECT_EQ(Turns(4), (Lines{"TURN: Tamsin", "CMD: TURN: Orm", "CMD: TURN: Bryn", "CMD: TURN: Hero",
                             "CMD:"}));
  EXPECT_EQ(game.activeChar.get(), &Slot(1));
  EXPECT_EQ(game.splitSlot, 1);
}

TEST_F(SplitTurnsTest, AMemberOnAnEarlierMembersCellMovesWithIt) {
  Place(3, kStart + 1, kStart + 2);  // Orm on Tamsin's cell
  EXPECT_EQ(Turns(3), (Lines{"TURN: Tamsin", "CMD: TURN: Bryn", "CMD: TURN: Hero", "CMD:"}));
}

TEST_F(SplitTurnsTest, ADelayedMemberUsesADelayTurnAndPassesOn) {
  Figure(2).delay = 2;
  EXPECT_EQ(Turns(1), (Lines{"TURN: Tamsin", "Tamsin is delayed!", "TURN: Orm", "CMD:"}));
  EXPECT_EQ(Figure(2).delay, 1);
}

TEST_F(SplitTurnsTest, TheTurnLoopQuestionComesAfterPartyTimesEightSteps) {
  // Each step of a delayed member uses one of its delay turns, which counts the steps.
  constexpr int kDelay = 100;
  const struct {
    const char* keys;
    int steps;
  } cases[] = {{"key Y\n", 33}, {"key N\nkey Y\n", 65}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    game.inPlay = 1;
    for (int slot = 1; slot <= 4; ++slot) Figure(slot).delay = kDelay;
    game.delayTurns = kDelay;
    Keys(c.keys);
    Turns(1);
    int used = 0;
    for (int slot = 1; slot <= 4; ++slot) {
      // The one acting holds its delay in the game.
      const bool acting = &Slot(slot) == game.activeChar.get();
      used += kDelay - (acting ? game.delayTurns : Figure(slot).delay);
    }
    EXPECT_EQ(used, c.steps);
    EXPECT_EQ(cap.Lines().back(), "Turn looping has reached 32; quit? YES");
    EXPECT_EQ(game.inPlay, 0);
    EXPECT_EQ(control.endMenuRequest, 1);
    EXPECT_EQ(control.saveAllowed, 0);
  }
}

TEST_F(SplitTurnsTest, ASleepingMemberIsSteppedOver) {
  Asleep(2);
  EXPECT_EQ(Turns(1), (Lines{"TURN: Tamsin", "Tamsin is asleep!", "TURN: Orm", "CMD:"}));
}

TEST_F(SplitTurnsTest, WhenEveryoneWaitsTheBitsClearAtTheWrap) {
  for (int slot = 1; slot <= 4; ++slot) Slot(slot).pcFlags |= kPCWaiting;
  EXPECT_EQ(Turns(1), (Lines{"TURN: Tamsin", "TURN: Orm", "TURN: Bryn", "TURN: Hero", "CMD:"}));
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(Slot(slot).pcFlags & kPCWaiting, 0);
}

TEST_F(SplitTurnsTest, APostTurnTriggerThatNamesNoTriggerIsReported) {
  game.curMapData->PSTTRIGGER = 9;
  const Lines lines = Turns(1);
  EXPECT_EQ(lines.front(), "ERROR (EndPlayerTurnPM): Invalid trigger 9");
  EXPECT_EQ(lines.back(), "CMD:");
}

TEST_F(SplitTurnsTest, TheExchangedValuesFollowEachMember) {
  Turns(2);  // Orm acts: Tamsin's values wait in her record
  CPCRecord& tamsin = Slot(2);
  tamsin.creature->def->tile = kFloor;
  tamsin.lastMove = 3;
  tamsin.terrainWait = 4;
  tamsin.terrainEffect = 5;
  tamsin.terrainCount = 6;
  tamsin.terrainCount2 = 7;
  Place(2, kStart + 1, kStart + 3);
  game.pcTile = kGlass;
  game.terrainDelay = 9;
  Turns(3);  // Bryn, the hero, then Tamsin again
  EXPECT_EQ(game.activeChar.get(), &tamsin);
  EXPECT_EQ(game.pcTile, kFloor);
  EXPECT_EQ(game.terrainDelay, 4);
  EXPECT_EQ(game.terrainEffect, 5);
  EXPECT_EQ(game.terrainPoints, 6);
  EXPECT_EQ(game.terrainRatePoints, 7);
  EXPECT_EQ(game.pcX, kStart + 1);
  EXPECT_EQ(game.pcY, kStart + 3);
  EXPECT_EQ(game.lastMoveKind, 0);    // a member that may act starts afresh
  EXPECT_EQ(Slot(3).terrainWait, 9);  // Orm's, parked as his turn ended
  EXPECT_EQ(Slot(1).creature->def->tile, kHero);
}

TEST_F(SplitTurnsTest, TheWorldTakesOneTurnPerCycle) {
  CItemObj* bread = nullptr;
  for (int slot = 4; slot >= 1; --slot) {
    bread = Slot(slot).inventory->GetCreateItemObj(kBread);
    bread->count = 5;
  }
  game.foodRate = 1;
  Turns(3);
  EXPECT_EQ(bread->count, 5);
  Turns(1);
  EXPECT_EQ(bread->count, 4);
  Turns(4);
  EXPECT_EQ(bread->count, 3);
}

TEST_F(SplitTurnsTest, TheSplitLinesTheMembersUpAcrossTheDirection) {
  // A fifth member joins the four.
  auto* five = new CVPList;
  ASSERT_EQ(five->Init(5), 1);
  for (int slot = 1; slot <= 4; ++slot) five->Set(slot, &Slot(slot));
  five->Set(5, Member("Cai"));
  delete game.party;
  game.party = five;
  using Cells = std::vector<std::pair<int, int>>;
  const struct {
    const char* what;
    uint8_t direction;
    int x, y;
    Cells cells;
  } cases[] = {
      {"north on open ground", 0, 10, 12, {{10, 12}, {9, 12}, {11, 12}, {8, 12}, {12, 12}}},
      {"north at the north edge", 0, 10, 0, {{10, 0}, {9, 0}, {11, 0}, {8, 0}, {12, 0}}},
      {"east", 1, 10, 12, {{10, 12}, {10, 11}, {10, 13}, {10, 10}, {10, 14}}},
      {"here", 4, 10, 12, {{10, 12}, {10, 12}, {10, 12}, {10, 12}, {10, 12}}},
      // The wall west of the party cell closes that side for every later member.
      {"the first cell west is a wall", 0, 11, 8, {{11, 8}, {11, 8}, {12, 8}, {11, 8}, {13, 8}}},
      {"at the west edge the line stops", 0, 1, 12, {{1, 12}, {0, 12}, {2, 12}, {1, 12}, {3, 12}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.splitSlot = 0;
    game.pcX = c.x;
    game.pcY = c.y;
    EXPECT_EQ(game.SplitParty(c.direction), 1);
    EXPECT_EQ(game.splitSlot, 1);
    EXPECT_EQ(game.preSplitSlot, 1);
    Cells cells;
    for (int slot = 1; slot <= 5; ++slot) cells.emplace_back(Figure(slot).x, Figure(slot).y);
    EXPECT_EQ(cells, c.cells);
  }
  EXPECT_EQ(game.SplitParty(0), 2);  // already split
}

TEST_F(SplitTurnsTest, TheSplitStartsWithTheFirstUsableMember) {
  game.splitSlot = game.preSplitSlot = 0;
  game.pcX = game.pcY = kStart;
  CBList* flags = pc().gameFlags.get();
  hero().hp = 0;
  EXPECT_EQ(game.SplitParty(0), 1);
  EXPECT_EQ(game.splitSlot, 2);
  EXPECT_EQ(game.preSplitSlot, 1);
  EXPECT_EQ(game.activeChar.get(), &Slot(2));
  EXPECT_EQ(Slot(2).gameFlags.get(), flags);
}

TEST_F(SplitTurnsTest, UnsplitNeedsTheMembersInALine) {
  const struct {
    const char* what;
    int x2, y2, x3, y3, x4, y4;
    int valid;
  } cases[] = {
      {"a line east", 11, 10, 12, 10, 13, 10, 1},
      {"a line north", 10, 9, 10, 8, 10, 7, 1},
      {"a gap in the line", 11, 10, 13, 10, 13, 10, 0},
      {"one too far", 11, 10, 12, 10, 14, 10, 0},
      {"stacked closer than the line", 11, 10, 11, 10, 11, 10, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Place(1, 10, 10);
    Place(2, c.x2, c.y2);
    Place(3, c.x3, c.y3);
    Place(4, c.x4, c.y4);
    EXPECT_EQ(game.UnsplitPartyValid(), c.valid);
  }
}

TEST_F(SplitTurnsTest, UnsplitCountsWhoLeftTheMapAndWrappingBorders) {
  // A line east of the hero; Bryn has just left by the west border, and counts where he stood.
  for (int slot = 1; slot <= 3; ++slot) Place(slot, 3 + slot, 10);
  Place(4, 0, 10);
  Figure(4).stateOff = 1;
  EXPECT_EQ(game.UnsplitPartyValid(), 0);
  // Two cells from the west border, which wraps: they may meet across it wherever they stand.
  for (int slot = 1; slot <= 3; ++slot) Place(slot, 1 + slot, 10);
  Figure(4).stateOff = 0;
  Place(4, kMapSize - 1, 10);
  EXPECT_EQ(game.UnsplitPartyValid(), 0);
  auto* wrap = new CMapBorder;
  wrap->linkType = kBorderWrap;
  map->SetBorder(kSideW, wrap);
  EXPECT_EQ(game.UnsplitPartyValid(), 1);
}

TEST_F(SplitTurnsTest, UnsplitWithTwoOthersStraightSouth) {
  Figure(4).hp = 0;
  const struct {
    int y2, y3;
    int valid;
  } cases[] = {{kStart + 1, kStart + 2, 1}, {kStart + 2, kStart + 2, 0}};
  for (const auto& c : cases) {
    Place(1, kStart, kStart);
    Place(2, kStart, c.y2);
    Place(3, kStart, c.y3);
    EXPECT_EQ(game.UnsplitPartyValid(), c.valid) << c.y2 << " " << c.y3;
  }
}

TEST_F(SplitTurnsTest, RejoiningGathersTheDelayAndTheFirstActiveMember) {
  Turns(1);  // Tamsin acts
  Figure(3).delay = 4;
  Figure(4).delay = 2;
  game.delayTurns = 1;
  game.RestoreActiveChar();
  game.CollectPartyDelay();
  EXPECT_EQ(game.splitSlot, 0);
  EXPECT_EQ(game.preSplitSlot, 0);
  EXPECT_EQ(game.activeChar.get(), &Slot(1));
  EXPECT_NE(Slot(1).gameFlags, nullptr);
  EXPECT_EQ(game.delayTurns, 4);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(Figure(slot).delay, 0);
}

TEST_F(SplitTurnsTest, RejoiningBlanksTheSpellPointsOfAHeroWithoutSpells) {
  TextDisplay side;
  consoletest::OpenConsole(side, 12, 6, 6, 0, 400);
  game.sideText = &side;
  game.sbField4 = sbfield::SP;
  Slot(2).sp = Slot(2).spMax = 9;
  MakeMemberActive(game, &Slot(2));
  ASSERT_EQ(consoletest::Trimmed(side, 4), "S.P.=0009");
  game.RestoreActiveChar();
  EXPECT_EQ(game.activeChar.get(), &Slot(1));
  EXPECT_EQ(consoletest::Trimmed(side, 4), "");
  game.sideText = nullptr;
}

TEST_F(SplitTurnsTest, DangerIsANearFoeInSight) {
  game.attackClosest = 1;
  game.pcX = game.pcY = kStart;
  const struct {
    const char* what;
    int x, y;
    uint8_t targets;
    int16_t range;
    int danger;
  } cases[] = {
      {"in the open at 10, range 0", kStart - 10, kStart, kAttacksPCs, 0, 1},
      {"in the open at 10, range 10", kStart - 10, kStart, kAttacksPCs, 10, 0},
      {"behind the wall", kStart, kStart - 3, kAttacksPCs, 0, 0},
      {"friendly", kStart - 10, kStart, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CCreatureObj* rat = Creature(1, kRat, c.x, c.y);
    rat->attackTargets = c.targets;
    EXPECT_EQ(game.IsDangerNearby(c.range), c.danger);
  }
}

}  // namespace
}  // namespace worldtest
