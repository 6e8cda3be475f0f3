// Moving the party: one step and what stops or slows it, a locked view, the step's direction,
// the facing's offset and the square a command acts on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MovementGame.h"
#include "framework/Print.h"

namespace {

using namespace worldtest;

class MovementTest : public ::testing::Test, public MovementGame {
 protected:
  // Where the overhead view is centred.
  std::pair<int, int> ViewAt() const {
    int x = 0, y = 0;
    overhead.GetPosition(&x, &y);
    return {x, y};
  }
  // The active character aboard a boat whose WIND value is wind.
  void Aboard(uint8_t wind) {
    game.vehicleDefs->Get(kBoat)->wind = wind;
    game.activeChar->vehicle = game.CreateVehicle(kBoat);
    ASSERT_NE(game.activeChar->vehicle, nullptr);
  }
};

constexpr int kEastX = kStart + 1;  // the cell east of the start

TEST_F(MovementTest, WhatStopsAStep) {
  const struct {
    const char* what;
    uint16_t tile;
    uint16_t item;  // 0 none
    uint16_t moveClass;
    uint8_t mode;
    int result;
  } cases[] = {
      {"water for a land walker", kWater, 0, kTerrainLand, 1, 3},
      {"a boat on the water", kWater, kBoatItem, kTerrainLand, 1, 2},
      {"coins keep EMPTY out", kFloor, kCoins, kTerrainEmpty, 1, 3},
      {"an empty floor lets EMPTY in", kFloor, 0, kTerrainEmpty, 1, 2},
      {"a torch drawn as a wall", kFloor, kTorch, kTerrainLand, 1, 3},
      {"ALL walks through walls", kWall, 0, kTerrainAll, 1, 2},
      {"tile 0 overhead", 0, 0, kTerrainLand, 1, 3},
      {"tile 0 overhead, class ALL", 0, 0, kTerrainAll, 1, 2},
      {"tile 0 in first person", 0, 0, kTerrainLand, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.RemoveMapObject(kObjectItem, 1, true);
    SetTile(kEastX, kStart, c.tile);
    if (c.item) {
      Put(game.items, 1, c.item, kEastX, kStart);
      game.ApplyItemList();
    }
    Figure().moveClass = c.moveClass;
    game.displayMode = c.mode;
    game.pcX = game.pcY = kStart;
    game.borderDir = 0;
    game.lastMoveKind = 0;
    EXPECT_EQ(game.MovePC(1, 0), c.result);
    EXPECT_EQ(game.pcX, c.result == 2 ? kEastX : kStart);
    EXPECT_EQ(game.pcY, kStart);
    EXPECT_EQ(game.borderDir, 1);  // set whether the step is taken or not
    EXPECT_EQ(game.lastMoveKind, c.result == 2 ? 2 : 0);
  }
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(MovementTest, AStepMovesTheViewAndAsksForARedraw) {
  game.redrawPending = 0;
  EXPECT_EQ(game.MovePC(-1, 1), 2);
  EXPECT_EQ(game.pcX, kStart - 1);
  EXPECT_EQ(game.pcY, kStart + 1);
  EXPECT_EQ(ViewAt(), std::pair(kStart - 1, kStart + 1));
  EXPECT_EQ(game.borderDir, 2);
  EXPECT_EQ(game.lastMoveKind, 3);
  EXPECT_EQ(game.redrawPending, 1);
  EXPECT_EQ(game.delayTurns, 0);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(MovementTest, SlowGroundAddsDelayTurns) {
  // The mire costs 1, the swamp 3. A location drawn as mire stands on the swamp.
  CLocationDef* hut = game.locationDefs->Get(kDoor);
  hut->tile = kMire;
  const struct {
    const char* what;
    uint16_t ground;
    bool location;
    uint8_t locationFlags;
    int slow;
  } cases[] = {
      {"swamp", kSwamp, false, 0, kSwampSlow},
      {"mire", kMire, false, 0, kMireSlow},
      {"mire over swamp: the larger", kSwamp, true, 0, kSwampSlow},
      {"NOBASETILE mire over swamp: its own", kSwamp, true, kLocationNoBaseTile, kMireSlow},
      {"NOBASETILE mire over floor: the larger", kFloor, true, kLocationNoBaseTile, kMireSlow},
      {"floor", kFloor, false, 0, 0},
  };
  Figure().moveClass = kWalkers;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.RemoveMapObject(kObjectLocation, 1, true);
    SetTile(kEastX, kStart, c.ground);
    hut->locationFlags = c.locationFlags;
    if (c.location) {
      Put(game.locations, 1, kDoor, kEastX, kStart);
      game.ApplyLocationList();
    }
    game.pcX = game.pcY = kStart;
    game.delayTurns = game.fastTurns = 0;
    PrintNewLine();
    const size_t before = cap.Lines().size();
    EXPECT_EQ(game.MovePC(1, 0), 2);
    EXPECT_EQ(game.delayTurns, c.slow);
    EXPECT_EQ(game.fastTurns, c.slow);
    const std::vector<std::string> lines = cap.Lines();
    EXPECT_EQ(lines.size(), before + (c.slow ? 1 : 0));
    if (c.slow) {
      EXPECT_EQ(lines.back(), "--SLOW MOVEMENT!");
    }
  }
  // Without terrain info nothing is slow.
  game.terrainInfo.reset();
  SetTile(kEastX, kStart, kSwamp);
  game.pcX = kStart;
  game.delayTurns = 0;
  EXPECT_EQ(game.MovePC(1, 0), 2);
  EXPECT_EQ(game.delayTurns, 0);
}

TEST_F(MovementTest, ASplitPartysLivingMemberBlocksItsCell) {
  CVPList party;
  ASSERT_EQ(party.Init(2), 1);
  CPCRecord other;
  ASSERT_EQ(other.Init(), 1);
  other.creature->x = kEastX;
  other.creature->y = kStart;
  other.creature->hp = 4;
  party.Set(2, &other);
  game.party = &party;
  // Together the party shares its cell; split, the member stands in the way.
  EXPECT_EQ(game.MovePC(1, 0), 2);
  game.pcX = kStart;
  game.splitSlot = 1;
  EXPECT_EQ(game.MovePC(1, 0), 3);
  other.creature->hp = 0;
  EXPECT_EQ(game.MovePC(1, 0), 2);
  game.party = nullptr;
}

TEST_F(MovementTest, TheWindDrivesAVehicle) {
  const struct {
    uint8_t wind, windDir;
    int result;
    uint8_t slow;
  } cases[] = {
      {1, 5, 3, 0}, {3, 5, 3, 0}, {2, 5, 3, 0},  // calm
      {2, 2, 3, 0}, {1, 2, 2, 1}, {3, 2, 2, 1},  // blowing east, the step's way
      {2, 4, 2, 0}, {1, 0, 2, 0}, {0, 5, 2, 0},  // another way, no wind, not wind-driven
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "WIND " << int(c.wind) << " windDir " << int(c.windDir));
    Aboard(c.wind);
    game.windDir = c.windDir;
    game.pcX = kStart;
    game.delayTurns = 0;
    game.borderDir = 0;
    EXPECT_EQ(game.MovePC(1, 0), c.result);
    EXPECT_EQ(game.delayTurns, c.slow);
    EXPECT_EQ(game.borderDir, c.result == 3 ? 0 : 1);  // a becalmed boat does not even turn
  }
}

TEST_F(MovementTest, ALockedViewShiftsAtItsEdge) {
  // The view of 11 x 11 cells centred on the start shows the party at its centre cell.
  game.screenLocking = 1;
  game.lockViewX = game.lockViewY = 5;
  game.lockViewW = game.lockViewH = kViewCells - 1;
  // Inside the view the party's view cell follows the step and the view stays.
  EXPECT_EQ(game.MovePC(1, 0), 2);
  EXPECT_EQ(game.pcX, kEastX);
  EXPECT_EQ(game.lockViewX, 6);
  EXPECT_EQ(ViewAt(), std::pair(kStart, kStart));
  SetTile(kEastX + 1, kStart, kWater);
  EXPECT_EQ(game.MovePC(1, 0), 3);
  EXPECT_EQ(game.lockViewX, 6);
  EXPECT_EQ(cap.Text(), "");
  // At the view's east edge the view moves on to the target's column; the party stays.
  game.lockViewX = kViewCells - 1;
  EXPECT_EQ(game.MovePC(1, 0), 1);  // blocked or not
  EXPECT_EQ(game.pcX, kEastX);
  EXPECT_EQ(ViewAt(), std::pair(kEastX + 1, kStart));
  EXPECT_EQ(game.lockViewX, 4);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{" VIEW SHIFT", "CMD:"}));
  // At its north edge, by the row.
  game.lockViewY = 0;
  EXPECT_EQ(game.MovePC(0, -1), 1);
  EXPECT_EQ(game.pcY, kStart);
  EXPECT_EQ(ViewAt(), std::pair(kEastX + 1, kStart - 1));
  EXPECT_EQ(game.lockViewY, 6);
}

TEST_F(MovementTest, DiagonalStepsCountAsNorthEastOrSouth) {
  const struct {
    int dx, dy;
    uint8_t direction;
  } cases[] = {{0, -1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {1, 1, 1},
               {0, 1, 2},  {-1, 1, 2}, {-1, 0, 3},  {0, 0, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    EXPECT_EQ(game.GetStepDirection(c.dx, c.dy), c.direction);
  }
}

TEST_F(MovementTest, TheFacingsOffset) {
  const struct {
    uint8_t facing;
    int n, dx, dy;
  } cases[] = {{0, 1, 0, -1}, {1, 2, 2, 0}, {2, 3, 0, 3}, {3, 1, -1, 0}, {255, 4, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.facing));
    game.facing = c.facing;
    int dx = 9, dy = 9;
    game.GetFacingOffset(&dx, &dy, c.n);
    EXPECT_EQ(dx, c.dx);
    EXPECT_EQ(dy, c.dy);
  }
}

TEST_F(MovementTest, TheTargetSquareAheadOrInADirection) {
  int x = -9, y = -9;
  // First person: the cell ahead, no key read.
  game.displayMode = 2;
  game.facing = 3;
  EXPECT_EQ(game.PromptTargetSquare(&x, &y), 1);
  EXPECT_EQ(x, kStart - 1);
  EXPECT_EQ(y, kStart);
  // Overhead: a direction from a key; Space and other keys cancel.
  game.displayMode = 1;
  const struct {
    const char* keys;
    int result, x, y;
    const char* printed;
  } cases[] = {
      {"key DOWN", 1, kStart, kStart + 1, "-SOUTH"},
      {"key SPACE", 0, 0, 0, "-NOT HERE!"},
      {"key Q", 0, 0, 0, "-NOTHING!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Keys(c.keys);
    const std::vector<std::string> before = cap.Lines();
    x = y = 0;
    EXPECT_EQ(game.PromptTargetSquare(&x, &y), c.result);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    const std::vector<std::string> after = cap.Lines();
    EXPECT_EQ(after.back(), c.printed);
    PrintNewLine();
  }
}

TEST_F(MovementTest, TheTargetSquareBeyondTheMapsEdges) {
  // At the north-west corner: north has a FILL border, west a WRAP link, south nothing.
  auto border = [](uint8_t linkType) {
    auto* record = new CMapBorder;
    record->fillMode = kBorderFillTile;
    record->linkType = linkType;
    return record;
  };
  map->SetBorder(kSideN, border(kBorderBlocked));
  map->SetBorder(kSideW, border(kBorderWrap));
  game.displayMode = 2;
  game.pcX = game.pcY = 0;
  int x = -9, y = -9;
  game.facing = 0;
  EXPECT_EQ(game.PromptTargetSquare(&x, &y), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"NOT HERE!"});
  EXPECT_EQ(x, -9);
  game.facing = 3;
  EXPECT_EQ(game.PromptTargetSquare(&x, &y), 1);
  EXPECT_EQ(x, kMapSize - 1);
  EXPECT_EQ(y, 0);
  // A side without a border record gives the cell off the map as it is.
  game.pcY = kMapSize - 1;
  game.facing = 2;
  EXPECT_EQ(game.PromptTargetSquare(&x, &y), 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, kMapSize);
}

}  // namespace
