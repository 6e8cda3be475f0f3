// A creature's movement: the cells each movement rule tries, the detours it remembers, the wind,
// the slow-down and the step of a move-effect creature onto the party.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CombatGame.h"
#include "display/Tile.h"
#include "world/Game.h"
#include "world/creatures/CreatureMoves.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;
using Cell = std::pair<int, int>;

constexpr int kX = 5, kY = 5;

class CreatureMovesTest : public ::testing::Test, public CombatGame {
 protected:
  CreatureMovesTest() {
    for (uint16_t def : {kRat, kWisp}) game.creatureDefs->Get(def)->moveClass = kTerrainLand;
    rat = Creature(1, kRat, kX, kY);
    rat->aiState = aistate::ATTACK;
  }
  void Wall(Cell cell) {
    const uint16_t tile = kWall;
    map->grid->SetCell(&tile, cell.first, cell.second);
  }
  // A creature standing on the cell keeps the rat out without terrain.
  void Occupy(Cell cell) { Creature(2, kRat, cell.first, cell.second); }
  Cell At() const { return {rat->x, rat->y}; }

  CCreatureObj* rat = nullptr;
};

TEST_F(CreatureMovesTest, TheCellsEachRuleTakes) {
  // Toward a target east (dx 1) or south-east (dx 1, dy 1), farther along x.
  const struct {
    const char* name;
    uint8_t rule;
    uint8_t diagonal;
    int dy;
    std::vector<Cell> walls;
    int result;
    Cell cell;
  } cases[] = {
      {"diagonal first", 1, 1, 1, {}, 2, {6, 6}},
      {"x before y", 1, 0, 1, {}, 2, {6, 5}},
      {"y when x is blocked", 1, 0, 1, {{6, 5}}, 2, {5, 6}},
      {"rule 0 as rule 1", 0, 0, 1, {{6, 5}}, 2, {5, 6}},
      {"rule 7 as rule 1", 7, 0, 1, {{6, 5}}, 2, {5, 6}},
      {"nothing open", 1, 0, 1, {{6, 5}, {5, 6}}, 1, {5, 5}},
      {"rule 2 either axis", 2, 0, 1, {{6, 5}}, 2, {5, 6}},
      {"rule 2 no sidestep", 2, 0, 0, {{6, 5}}, 1, {5, 5}},
      {"rule 3 sidesteps", 3, 0, 0, {{6, 5}, {5, 4}}, 2, {5, 6}},
      {"rule 3 other sidestep", 3, 0, 0, {{6, 5}, {5, 6}}, 2, {5, 4}},
      {"rule 4 detours", 4, 0, 0, {{6, 5}, {5, 4}}, 2, {5, 6}},
      {"rule 4 steps back", 4, 0, 0, {{6, 5}, {5, 4}, {5, 6}}, 2, {4, 5}},
      {"rule 5 no sidestep after terrain", 5, 0, 0, {{6, 5}}, 1, {5, 5}},
      {"rule 6 sidesteps", 6, 0, 0, {{6, 5}, {5, 4}}, 2, {5, 6}},
      {"rule 6 boxed in", 6, 0, 0, {{6, 5}, {5, 4}, {5, 6}}, 1, {5, 5}},
  };
  for (const auto& c : cases) {
    for (int y = 3; y <= 7; ++y)
      for (int x = 3; x <= 7; ++x) {
        const uint16_t tile = kFloor;
        map->grid->SetCell(&tile, x, y);
      }
    for (const Cell& wall : c.walls) Wall(wall);
    game.RemoveCellObject(rat->x, rat->y, kObjectCreature, 1);
    game.SetCreaturePos(rat, kX, kY);
    EXPECT_EQ(game.PushCreatureToMap(rat), 1);
    rat->aiDir = 0;
    rat->delay = 0;
    game.aiMoveType = c.rule;
    game.aiDiagonal = c.diagonal;
    EXPECT_EQ(NPCMoveByRule(game, rat, 1, c.dy, 3, c.dy ? 2 : 0), c.result) << c.name;
    EXPECT_EQ(At(), c.cell) << c.name;
  }
}

TEST_F(CreatureMovesTest, Rule4RemembersItsDetour) {
  Wall({6, 5});
  Wall({5, 4});
  EXPECT_EQ(NPCMoveAI4(game, rat, 1, 0, 3, 0), 2);
  EXPECT_EQ(At(), Cell(5, 6));
  EXPECT_EQ(rat->aiDir, 3);  // south
  // Still blocked ahead: the detour goes on south.
  Wall({6, 6});
  EXPECT_EQ(NPCMoveAI4(game, rat, 1, 0, 3, 0), 2);
  EXPECT_EQ(At(), Cell(5, 7));
  EXPECT_EQ(rat->aiDir, 3);
  // A straight step clears it.
  EXPECT_EQ(NPCMoveAI4(game, rat, 1, 0, 3, 0), 2);
  EXPECT_EQ(At(), Cell(6, 7));
  EXPECT_EQ(rat->aiDir, 0);

  Wall({7, 7});
  rat->aiDir = 5;
  const Lines lines = Printed([&] { EXPECT_EQ(NPCMoveAI4(game, rat, 1, 0, 3, 0), 0); });
  EXPECT_EQ(lines, Lines{"ERROR (NPCMoveAI4): Invalid alt dir 5"});
}

TEST_F(CreatureMovesTest, Rule5SidestepsPastCreaturesAndAnAllyPastWalls) {
  Occupy({6, 5});
  Wall({5, 4});
  EXPECT_EQ(NPCMoveAI5(game, rat, 1, 0, 3, 0), 2);
  EXPECT_EQ(At(), Cell(5, 6));
  EXPECT_EQ(rat->aiDir, 2);  // x first next time

  Wall({6, 6});
  EXPECT_EQ(NPCMoveAI5(game, rat, 1, 0, 3, 0), 1);
  Wall({5, 5});
  rat->attackTargets |= kAttacksPCEnemies;
  EXPECT_EQ(NPCMoveAI5(game, rat, 1, 0, 3, 0), 2);
  EXPECT_EQ(At(), Cell(5, 7));
}

TEST_F(CreatureMovesTest, TheWind) {
  const struct {
    uint8_t kind;
    uint8_t wind;
    int moved;
    int delay;
  } cases[] = {
      {2, 2, 0, 0},  // kind 2 cannot sail into the wind (east: wind value 2)
      {2, 5, 0, 0},  // nor in a calm
      {2, 4, 1, 0}, {1, 5, 0, 0}, {1, 2, 1, 1},  // kinds 1 and 3 take a turn longer
      {3, 2, 1, 1}, {3, 3, 1, 0}, {0, 2, 1, 0},  // no WIND: value
  };
  for (const auto& c : cases) {
    game.creatureDefs->Get(kRat)->wind = c.kind;
    game.windDir = c.wind;
    game.SetCreaturePos(rat, kX, kY);
    rat->delay = 0;
    EXPECT_EQ(NPCMove(game, rat, kX + 1, kY), c.moved) << int(c.kind) << " " << int(c.wind);
    EXPECT_EQ(rat->delay, c.delay) << int(c.kind) << " " << int(c.wind);
    if (c.moved) game.RemoveCellObject(kX + 1, kY, kObjectCreature, 1);
  }
}

TEST_F(CreatureMovesTest, TheDelayDoesNotWrapRound) {
  game.creatureDefs->Get(kRat)->wind = 1;
  game.windDir = 2;
  rat->delay = 255;
  EXPECT_EQ(NPCMove(game, rat, kX + 1, kY), 1);
  EXPECT_EQ(rat->delay, 255);
}

TEST_F(CreatureMovesTest, AMoveEffectCreatureStepsOntoTheParty) {
  CCreatureObj* wisp = Creature(3, kWisp, kStart + 1, kStart);
  // Another creature is in the way of a move effect too.
  Creature(2, kRat, kStart + 1, kStart + 1);
  EXPECT_EQ(NPCMove(game, wisp, kStart + 1, kStart + 1), 0);
  const Lines lines = Printed([&] { EXPECT_EQ(NPCMove(game, wisp, kStart, kStart), 1); });
  EXPECT_EQ(lines, Lines{"ERROR (NPCMove): Move effect undefined script"});
  EXPECT_EQ(wisp->x, kStart);
  // Any other creature keeps off the party's cell.
  EXPECT_EQ(NPCMove(game, rat, kStart, kStart), 0);
}

TEST_F(CreatureMovesTest, TheGridFollowsTheStep) {
  EXPECT_EQ(NPCMove(game, rat, kX, kY), 0);
  EXPECT_EQ(NPCMove(game, rat, kX, kY + 1), 1);
  EXPECT_EQ(Top(kX, kY), Node(0, 0));
  EXPECT_EQ(Top(kX, kY + 1), Node(kObjectCreature, 1));
  EXPECT_EQ(Overlay(kX, kY), 0);
  EXPECT_EQ(Overlay(kX, kY + 1), kHero);
  EXPECT_EQ(game.redrawPending, 1);
}
}  // namespace
