// Positions and borders: what lies beyond each edge of a map, and terrain against move classes.
#include <gtest/gtest.h>

#include <tuple>

#include "GameDisplays.h"
#include "MovementGame.h"
#include "display/Tile.h"

namespace {

using namespace worldtest;

// Checks how the game reads cells at and beyond a map's edges, and which terrains, tiles and
// objects stop a mover. Border builds one border record; the first fixture puts marked cells on
// the edges and such records on seven of the eight sides, leaving south-west without one. Its
// tests then ask for a position's tile, its border record and the verdict on a terrain. The second
// fixture lays special tiles along one row, and its tests go from the bare tile to the top object
// and on to the neighbouring cells.
CMapBorder* Border(uint8_t fillMode, uint16_t fillTile = 0, uint8_t linkType = kBorderBlocked) {
  auto* border = new CMapBorder;
  border->fillMode = fillMode;
  border->fillTile = fillTile;
  border->linkType = linkType;
  return border;
}

// Marked cells on the edges the borders echo or wrap to; floor elsewhere.
class MapPositionsTest : public ::testing::Test, public GameDisplays {
 protected:
  MapPositionsTest() {
    game.mapWidth = game.mapHeight = kMapSize;
    game.curTiles = reinterpret_cast<uint16_t*>(map->grid->GetFirstField());
    // (3, 0) is the cell the north border echoes, (0, 7) the one the west border echoes, and (0,
    // 5) serves both the east wrap and the west echo. Each differs from floor, so a read of the
    // wrong cell shows.
    SetTile(3, 0, kGlass);
    SetTile(0, 7, kWall);
    SetTile(0, 5, kHero);
    map->SetBorder(kSideN, Border(kBorderFillEcho, 0, kBorderLink));
    map->SetBorder(kSideNE, Border(kBorderFillTile, kGlass));
    map->SetBorder(kSideE, Border(kBorderFillWrap, 0, kBorderWrap));
    // SE has a wrapping fill but keeps Border's default link type, so WrapPos wraps a position
    // there while GetBorderAt leaves it alone.
    map->SetBorder(kSideSE, Border(kBorderFillWrap));
    map->SetBorder(kSideS, Border(kBorderFillTile, kHero));
    map->SetBorder(kSideW, Border(kBorderFillEcho));
    map->SetBorder(kSideNW, Border(kBorderFillEcho));
  }

  void SetTile(int x, int y, uint16_t tile) { map->grid->SetCell(&tile, x, y); }
};

// WrapPos returns 0 when the position ends on the map and 1 when it is still off it, and it
// changes x and y only under a wrapping fill. It takes off one map size per call: from 2 *
// kMapSize x becomes kMapSize, which is still outside, so the tile is 0.
TEST_F(MapPositionsTest, PositionsOffTheMapTakeTheFillOfTheirBorder) {
  const struct {
    const char* what;
    int x, y;
    int off;
    uint16_t tile;
    int toX, toY;
  } cases[] = {
      {"on the map", 3, 4, 0, kFloor, 3, 4},
      {"N echoes its edge", 3, -1, 1, kGlass, 3, -1},
      {"W echoes its edge", -2, 7, 1, kWall, -2, 7},
      {"a corner echoes nothing", -1, -1, 1, 0, -1, -1},
      {"NE fills", kMapSize, -1, 1, kGlass, kMapSize, -1},
      {"S fills", 3, kMapSize, 1, kHero, 3, kMapSize},
      {"E wraps onto the map", kMapSize, 5, 0, kHero, 0, 5},
      {"E wraps once only", 2 * kMapSize, 5, 1, 0, kMapSize, 5},
      {"SE wraps both ways", kMapSize + 1, kMapSize + 1, 0, kFloor, 1, 1},
      {"SW has no border", -1, kMapSize, 1, 0, -1, kMapSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int x = c.x, y = c.y;
    // Starting at 99 shows up a tile that was never written, even in the cases that expect 0.
    uint16_t tile = 99;
    EXPECT_EQ(game.WrapPos(&x, &y, &tile), c.off);
    EXPECT_EQ(tile, c.tile);
    EXPECT_EQ(x, c.toX);
    EXPECT_EQ(y, c.toY);
    // Takes the case's own coordinates, because WrapPos may have moved x and y.
    EXPECT_EQ(game.GetTileAt(c.x, c.y), c.tile);
  }
  // The int16_t variant follows the same rules. Only x is set anew for the second call; y is still
  // 5, so the east wrap lands on the marked cell (0, 5).
  int16_t x = -1, y = 5;
  uint16_t tile = 0;
  EXPECT_EQ(game.WrapMapPos(&x, &y, &tile), 1);
  EXPECT_EQ(tile, kHero);  // the W edge at row 5
  x = kMapSize;
  EXPECT_EQ(game.WrapMapPos(&x, &y, &tile), 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(game.GetMapCellTile(0, 7), kWall);
}

// A region is an index into borders plus one, so region 3 is borders[2]. Region 0 stands for a
// position on the map as well as one off it without a record. Here the link type decides whether
// the position wraps, not the fill mode.
TEST_F(MapPositionsTest, BorderRecordsByRegionAndSide) {
  const struct {
    int x, y;
    int region;
    int toX, toY;
  } cases[] = {
      {3, 4, 0, 3, 4},                              // on the map
      {3, -1, 1, 3, -1},                            // N links: no wrap
      {kMapSize, 5, 3, 0, 5},                       // E wraps
      {kMapSize, kMapSize, 4, kMapSize, kMapSize},  // SE: a wrapped fill, no WRAP link
      {-1, kMapSize, 0, -1, kMapSize},              // SW has no record
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    int x = c.x, y = c.y, region = 99;
    CMapBorder* border = nullptr;
    game.GetBorderAt(&border, &region, &x, &y);
    EXPECT_EQ(region, c.region);
    EXPECT_EQ(border, c.region ? map->borders[c.region - 1] : nullptr);
    EXPECT_EQ(x, c.toX);
    EXPECT_EQ(y, c.toY);
  }
  // Sides count 0 to 3 as N, E, S, W, without the corners that regions include. A number outside
  // that range gives null.
  EXPECT_EQ(game.GetSideBorder(0), map->borders[kSideN]);
  EXPECT_EQ(game.GetSideBorder(1), map->borders[kSideE]);
  EXPECT_EQ(game.GetSideBorder(2), map->borders[kSideS]);
  EXPECT_EQ(game.GetSideBorder(3), map->borders[kSideW]);
  EXPECT_EQ(game.GetSideBorder(4), nullptr);
  EXPECT_EQ(game.GetSideBorder(-1), nullptr);
}

// Class 5 enters terrains 0, 2 and its own 5, but not 1 or 6. Class 1001 is looked up as a group
// ID: 5 and 6 come from its list, 2 is open to it as well, 1 and 7 are not. No group has the ID
// 1002, so terrain 5 stays closed to that class.
TEST_F(MapPositionsTest, TerrainAgainstMoveClass) {
  // Group 1001 lets its movers onto terrains 5 and 6.
  game.terrainGroups = std::make_unique<CTerrainGroupList>();
  ASSERT_EQ(game.terrainGroups->Init(2, 0), 1);
  auto* group = new CTerrainGroup;
  // Must match the array below, which carries no length of its own.
  group->count = 2;
  group->terrains.reset(new uint16_t[2]{5, 6});
  ASSERT_EQ(game.terrainGroups->AppendIDSlot(1001, group), 1);
  const struct {
    uint16_t moveClass, terrain;
    int blocked;
  } cases[] = {
      {0, 2, 1},    {0, 5, 1},    {1, 0, 1},    {1, 2, 1},    {3, 1, 0},    {2, 1, 1},
      {2, 7, 0},    {5, 0, 0},    {5, 2, 0},    {5, 1, 1},    {5, 5, 0},    {5, 6, 1},
      {1001, 6, 0}, {1001, 2, 0}, {1001, 1, 1}, {1001, 7, 1}, {1001, 5, 0}, {1002, 5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.moveClass << " terrain " << c.terrain);
    // The terrain goes first here, the reverse of the table's column order.
    EXPECT_EQ(game.IsTerrainBlocked(c.terrain, c.moveClass), c.blocked);
  }
  // Without the groups a class of 1000 and more is one more plain class.
  game.terrainGroups.reset();
  EXPECT_EQ(game.IsTerrainBlocked(1002, 1002), 0);
  EXPECT_EQ(game.IsTerrainBlocked(5, 1002), 1);
}

// Cells against move classes: the base tile, the objects standing on it, the open neighbours.
class CellPassabilityTest : public ::testing::Test, public MovementGame {
 protected:
  CellPassabilityTest() {
    // Each special tile has its own column in row 2; columns 7 and 8 stay floor for the plain case
    // and for objects.
    SetTile(2, 2, 0);
    SetTile(3, 2, kMissing);
    SetTile(4, 2, kWater);
    SetTile(5, 2, kWall);
    SetTile(6, 2, kSwamp);
  }
};

// Tile 0 and a tile the set lacks both report terrain 0, yet class ALL passes the first and not
// the second.
TEST_F(CellPassabilityTest, TheBaseTile) {
  const struct {
    const char* what;
    int x;
    uint8_t mode;
    uint16_t moveClass;
    int blocked;
    uint16_t terrain;
  } cases[] = {
      {"tile 0 overhead", 2, 1, kTerrainLand, 1, 0},
      {"tile 0 overhead, class ALL", 2, 1, kTerrainAll, 0, 0},
      {"tile 0 in first person", 2, 2, kTerrainLand, 0, 0},
      {"a tile the set lacks", 3, 1, kTerrainAll, 1, 0},
      {"water for a land walker", 4, 1, kTerrainLand, 1, kTerrainWater},
      {"water in first person", 4, 2, kTerrainWater, 0, kTerrainWater},
      {"a wall", 5, 1, kTerrainAll, 0, kTerrainBlocked},
      {"swamp in the walkers' group", 6, 1, kWalkers, 0, kTerrainSwamp},
      {"swamp for a land walker", 6, 1, kTerrainLand, 1, kTerrainSwamp},
      {"floor", 7, 1, kTerrainWater, 0, kTerrainUnblocked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.displayMode = c.mode;
    uint16_t terrain = 99;
    EXPECT_EQ(game.IsMapCellBlocked(c.x, 2, c.moveClass, &terrain), c.blocked);
    // The terrain is reported for blocked cells too.
    EXPECT_EQ(terrain, c.terrain);
    EXPECT_EQ(game.IsMapCellBlocked(c.x, 2, c.moveClass), c.blocked);
  }
}

TEST_F(CellPassabilityTest, TheTopObjectDecidesOverTheBaseTile) {
  // A boat on the water, coins on the floor, a torch (wall tiles) on the floor, a rat on a wall.
  Put(game.vehicles, 1, kBoat, 4, 2);
  Put(game.items, 1, kCoins, 7, 2);
  Put(game.items, 2, kTorch, 8, 2);
  Put(game.creatures, 1, kRat, 5, 2);
  game.ApplyVehicleList();
  game.ApplyItemList();
  game.ApplyCreatureList();
  const struct {
    const char* what;
    int x;
    uint16_t moveClass;
    int blocked;
  } cases[] = {
      {"the boat's tile lets a walker onto the water", 4, kTerrainLand, 0},
      {"any object keeps EMPTY out", 7, kTerrainEmpty, 1},
      {"coins on the floor", 7, kTerrainLand, 0},
      {"a torch drawn as a wall", 8, kTerrainLand, 1},
      {"a creature does not block, nor its cell's wall", 5, kTerrainLand, 0},
      {"ALL goes anywhere", 8, kTerrainAll, 0},
      {"an empty swamp cell", 6, kTerrainLand, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The top object's verdict replaces the base tile's: the rat's cell is open although its wall
    // would stop a land walker. Only a cell without objects, like the swamp, falls back to its
    // tile.
    EXPECT_EQ(game.IsCellBlocked(c.moveClass, c.x, 2), c.blocked);
  }
}

TEST_F(CellPassabilityTest, TheFirstOpenNeighbour) {
  // Around (5, 3): the wall north, then floor east.
  uint16_t tile = 99, terrain = 99;
  EXPECT_EQ(game.FindOpenNeighbourTile(5, 3, kTerrainLand, &tile, &terrain), 1);
  EXPECT_EQ(tile, kFloor);
  EXPECT_EQ(terrain, kTerrainUnblocked);
  // North of (6, 3) the swamp is open to the walkers.
  EXPECT_EQ(game.FindOpenNeighbourTile(6, 3, kWalkers, &tile, &terrain), 1);
  EXPECT_EQ(tile, kSwamp);
  EXPECT_EQ(terrain, kTerrainSwamp);
  // Water on every side but a tile 0 west: nothing open.
  for (const auto& [x, y, id] : {std::tuple{3, 4, kWater},
                                 {4, 3, kWater},
                                 {5, 4, kWater},
                                 {4, 5, kWater},
                                 {3, 4, uint16_t(0)}})
    SetTile(x, y, id);
  // The loop writes (3, 4) twice and the later 0 stands, so the west side is closed by tile 0 and
  // the other three by water.
  tile = terrain = 99;
  EXPECT_EQ(game.FindOpenNeighbourTile(4, 4, kTerrainLand, &tile, &terrain), 0);
  // A failed search leaves the caller's tile as it was.
  EXPECT_EQ(tile, 99);
  // Beyond the north edge the border's fill tile counts.
  map->SetBorder(kSideN, Border(kBorderFillTile, kSwamp));
  // North is looked at first, so the fill at (4, -1) is found before any cell on the map.
  EXPECT_EQ(game.FindOpenNeighbourTile(4, 0, kWalkers, &tile, &terrain), 1);
  EXPECT_EQ(tile, kSwamp);
}

}  // namespace
