// The arena of a dynamic zoom map, built from small parent maps, and its start and exits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "PrintCapture.h"
#include "data/zoom/DynMapBuilder.h"
#include "data/zoom/DynMapDefs.h"
#include "display/TileMap.h"

namespace {

// Parent tiles: '.' grass (open), '#' rock (a wall with its door), 'o' pool (a centre tile),
// 'X' a square wider than any arena, '=' a divider, '|' a wall a divider joins, ',' mud (open
// with a floor of its own), '?' a tile without entry.
uint16_t ParentTile(char c) { return uint16_t(std::string(".#oX=|,?").find(c) + 1); }

// Arena tiles: FLOOR '.', WALL '#', the rock's door 'D', the pool 'o', the square 'X', the
// divider's tile '=', mud ','.
constexpr uint16_t kFloor = 20, kWall = 21;
// A tile outside the set shows as its last digit. An empty cell 0 becomes '0' and a parent rock
// copied by mistake, tile 2, becomes '2', so neither can pass for an expected character.
char ArenaChar(uint16_t tile) {
  switch (tile) {
    case kFloor:
      return '.';
    case kWall:
      return '#';
    case 22:
      return 'D';
    case 23:
      return 'o';
    case 24:
      return 'X';
    case 25:
      return '=';
    case 26:
      return ',';
  }
  return '0' + tile % 10;
}

// Definitions for seven of the eight parent characters. '?' has no entry on purpose, so that a
// lookup which finds nothing is covered as well.
std::unique_ptr<CDynMapDefs> ArenaDefs(int width, int height) {
  auto defs = std::make_unique<CDynMapDefs>();
  defs->width = uint16_t(width);
  defs->height = uint16_t(height);
  defs->FLOOR = kFloor;
  defs->WALL = kWall;
  // The columns are TILE, DTILE, DTYPE, WPARAM and EFLOOR. The square's WPARAM of 10 exceeds the 9
  // cells of the arenas it is used in, and mud has an EFLOOR of 26 where grass has 0 and falls
  // back on FLOOR.
  const CDynMapDef entries[] = {
      {ParentTile('.'), 0, dyntype::OPEN, 0, 0},
      {ParentTile('#'), 22, 0, 0, 0},
      {ParentTile('o'), 23, dyntype::CENTRE_TILE, 0, 0},
      {ParentTile('X'), 24, dyntype::CENTRE_SQUARE, 10, 0},
      {ParentTile('='), 25, dyntype::DIVIDING, 0, 0},
      {ParentTile('|'), 0, dyntype::WALL_DIVIDER, 0, 0},
      {ParentTile(','), 0, dyntype::OPEN, 0, 26},
  };
  // The list needs its slots before AddToFreeSlot can find a free one, so a new row in the table
  // above enlarges it by itself.
  defs->entries.Init(int(std::size(entries)));
  for (const CDynMapDef& entry : entries)
    defs->entries.AddToFreeSlot(nullptr, new CDynMapDef(entry));
  return defs;
}

std::unique_ptr<CTileMap> ParentMap(const std::vector<std::string>& rows) {
  auto map = std::make_unique<CTileMap>();
  // The grid used on the next line comes from this call. A map without it has no grid, which the
  // test for refused arenas relies on.
  map->CreateArray();
  // The width comes from the first row, so there must be at least one row and all must be equally
  // long. A longer one would write outside the grid.
  map->grid->Init(int(rows[0].size()), int(rows.size()), 2);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const uint16_t tile = ParentTile(rows[y][x]);
      map->grid->SetCell(&tile, int(x), int(y));
    }
  return map;
}

std::vector<std::string> Rows(const CTileMap& map) {
  int width = 0, height = 0;
  map.grid->GetDims(&width, &height, nullptr);
  // The size comes from the arena's own grid, so an arena of the wrong size fails the comparison
  // even if its tiles are right.
  std::vector<std::string> rows(size_t(height), std::string(size_t(width), ' '));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint16_t tile = 0;
      map.grid->GetCell(&tile, x, y);
      rows[size_t(y)][size_t(x)] = ArenaChar(tile);
    }
  return rows;
}

// Open neighbours on all four sides leave only the corner cells as wall.
const std::vector<std::string> kOpenArena = {
    "#.......#", ".........", ".........", ".........", ".........",
    ".........", ".........", ".........", "#.......#",
};

TEST(DynMapBuilderTest, ArenasOfParentCells) {
  const struct {
    const char* name;
    std::vector<std::string> parent;
    // The parent cell the fight takes place in. Its own entry decides the inside of the arena, and
    // the neighbouring cells decide the edges: mud underfoot with grass around gives 7 by 7 cells
    // of mud inside edges of plain floor.
    int x, y;
    // 0 is north and 1 is east. The arena is turned so that the side faced is its top row, which
    // is why the rock to the north appears in the left column when the party faces east.
    uint8_t facing;
    uint8_t westFill;  // the fill mode of the parent's border beyond its west edge
    // A wall's door sits in the middle of its edge, at index 4 of 9, as the D in row 0 of "a wall
    // ahead". A divider whose neighbours have no entries runs through no wall and its tile takes
    // the place of the door on all four edges.
    std::vector<std::string> arena;
    // One bit for each side, 1 << side, counted clockwise from the side faced: 1 ahead, 2 right, 4
    // behind, 8 left. A divider joined by walls to the right and left therefore gives 2 | 8, while
    // a plain wall ahead gives 0.
    uint8_t blocked;
  } cases[] = {
      {"open floor all round", {"...", "...", "..."}, 1, 1, 0, kBorderFillNone, kOpenArena, 0},
      {"a wall ahead",
       {".#.", "...", "..."},
       1,
       1,
       0,
       kBorderFillNone,
       {"####D####", ".........", ".........", ".........", ".........", ".........", ".........",
        ".........", "#.......#"},
       0},
      {"the same wall on the left facing east",
       {".#.", "...", "..."},
       1,
       1,
       1,
       kBorderFillNone,
       {"#.......#", "#........", "#........", "#........", "D........", "#........", "#........",
        "#........", "#.......#"},
       0},
      {"a pool in the middle",
       {"...", ".o.", "..."},
       1,
       1,
       0,
       kBorderFillNone,
       {"#.......#", ".........", ".........", ".........", "....o....", ".........", ".........",
        ".........", "#.......#"},
       0},
      {"a square wider than the arena",
       {"...", ".X.", "..."},
       1,
       1,
       0,
       kBorderFillNone,
       std::vector<std::string>(9, "XXXXXXXXX"),
       0},
      {"a divider between walls right and left",
       {"...", "|=|", "..."},
       1,
       1,
       0,
       kBorderFillNone,
       {"#.......#", "#.......#", "#.......#", "#.......#", "####=####", "#.......#", "#.......#",
        "#.......#", "#.......#"},
       2 | 8},
      {"a divider between walls ahead and behind",
       {".|.", ".=.", ".|."},
       1,
       1,
       0,
       kBorderFillNone,
       {"#########", "....#....", "....#....", "....#....", "....=....", "....#....", "....#....",
        "....#....", "#########"},
       1 | 4},
      {"a divider among tiles without entries",
       {"???", "?=?", "???"},
       1,
       1,
       0,
       kBorderFillNone,
       {"####=####", "#.......#", "#.......#", "#.......#", "=.......=", "#.......#", "#.......#",
        "#.......#", "####=####"},
       0},
      {"mud underfoot, grass all round",
       {"...", ".,.", "..."},
       1,
       1,
       0,
       kBorderFillNone,
       {"#.......#", ".,,,,,,,.", ".,,,,,,,.", ".,,,,,,,.", ".,,,,,,,.", ".,,,,,,,.", ".,,,,,,,.",
        ".,,,,,,,.", "#.......#"},
       0},
      {"the west edge wrapping to rock",
       {"..#", "..#", "..#"},
       0,
       1,
       0,
       kBorderFillWrap,
       {"#.......#", "#........", "#........", "#........", "D........", "#........", "#........",
        "#........", "#.......#"},
       0},
      {"the west edge filled with mud",
       {"..#", "..#", "..#"},
       0,
       1,
       0,
       kBorderFillTile,
       {"#.......#", ",........", ",........", ",........", ",........", ",........", ",........",
        ",........", "#.......#"},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::PrintCapture cap;
    const std::unique_ptr<CDynMapDefs> defs = ArenaDefs(9, 9);
    std::unique_ptr<CTileMap> parent = ParentMap(c.parent);
    auto* west = new CMapBorder;
    west->fillMode = c.westFill;
    // This is set in every case but matters only for kBorderFillTile. The cases at x = 1 have
    // their west neighbour inside the map; the last two stand at x = 0 and look at x = -1, which
    // wraps to the rock at x = 2 or is filled with this mud.
    west->fillTile = ParentTile(',');
    parent->SetBorder(kSideW, west);
    CDynMapBuilder builder;
    ASSERT_EQ(builder.Init(defs.get(), parent.get()), 1);
    ASSERT_EQ(builder.Build(c.x, c.y, c.facing), 1);
    EXPECT_EQ(builder.GetBlockedSides(), c.blocked);
    std::unique_ptr<CTileMap> arena = builder.TakeMap();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(Rows(*arena), c.arena);
    EXPECT_EQ(cap.Text(), "");
  }
}

TEST(DynMapBuilderTest, BeyondTheParentsEdgesItsBordersDecide) {
  std::unique_ptr<CTileMap> parent = ParentMap({"o.#", "...", "X.,"});
  const std::unique_ptr<CDynMapDefs> defs = ArenaDefs(3, 3);
  CDynMapBuilder builder;
  ASSERT_EQ(builder.Init(defs.get(), parent.get()), 1);
  EXPECT_EQ(builder.GetParentTile(2, 0), ParentTile('#'));
  // Parent tiles start at 1 in these tests, so 0 cannot be mistaken for one of them.
  EXPECT_EQ(builder.GetParentTile(-1, 0), 0);  // no border record
  auto* echo = new CMapBorder;
  echo->fillMode = kBorderFillEcho;
  // The borders change after Init and the builder must see it, so it reads the parent map itself
  // and not a copy made at Init.
  parent->SetAllBorders(echo);
  // Echo repeats the nearest cell of the map: (-1,-1) reads (0,0), (5,2) reads (2,2) and (1,7)
  // reads (1,2).
  EXPECT_EQ(builder.GetParentTile(-1, -1), ParentTile('o'));
  EXPECT_EQ(builder.GetParentTile(5, 2), ParentTile(','));
  EXPECT_EQ(builder.GetParentTile(1, 7), ParentTile('.'));
  auto* wrap = new CMapBorder;
  wrap->fillMode = kBorderFillWrap;
  parent->SetBorder(kSideSW, wrap);
  // A cell beyond two edges is governed by the corner's border. Wrapping takes x from -1 to 2 and
  // y from 5 to 2, which is mud; the echo still set on the west and south sides would have given
  // the X at (0,2).
  EXPECT_EQ(builder.GetParentTile(-1, 5), ParentTile(','));
}

TEST(DynMapBuilderTest, AnArenaNeedsRoomAndAParentGrid) {
  std::unique_ptr<CTileMap> parent = ParentMap({"..."});
  CTileMap noGrid;
  // Each row breaks one condition: too narrow, too low, or a parent without a grid. The last uses
  // 3 by 3, a size the test above accepts, so the missing grid alone must cause the refusal.
  for (const auto& [width, height, map] :
       {std::tuple{2, 9, parent.get()}, {9, 2, parent.get()}, {3, 3, &noGrid}}) {
    const std::unique_ptr<CDynMapDefs> defs = ArenaDefs(width, height);
    CDynMapBuilder builder;
    EXPECT_EQ(builder.Init(defs.get(), map), 0);
    // After a refused Init the builder must stay harmless to call: Build fails as well and there
    // is no map to take.
    EXPECT_EQ(builder.Build(0, 0, 0), 0);
    EXPECT_EQ(builder.TakeMap(), nullptr);
  }
}

TEST(DynMapBuilderTest, TheStartIsOnTheSideAndEveryEdgeLeadsOut) {
  std::unique_ptr<CTileMap> parent = ParentMap({"..."});
  // Width and height differ and are even, so swapped axes or a different choice of the middle
  // would show in the start position.
  const std::unique_ptr<CDynMapDefs> defs = ArenaDefs(10, 8);
  CDynMapBuilder builder;
  ASSERT_EQ(builder.Init(defs.get(), parent.get()), 1);
  ASSERT_EQ(builder.Build(1, 0, 0), 1);
  // Sides run from 0 to 3.
  EXPECT_EQ(builder.SetStart(4), 0);
  ASSERT_EQ(builder.SetStart(1), 1);
  std::unique_ptr<CTileMap> arena = builder.TakeMap();
  // Side 1 is the east. The start lies one cell in from the edge, 10 - 2 = 8, and halfway down, 8
  // / 2 = 4.
  EXPECT_EQ(arena->startX, 8);
  EXPECT_EQ(arena->startY, 4);
  EXPECT_EQ(arena->mapID, 0);
  ASSERT_NE(arena->borders[kSideN], nullptr);
  // All the directions share one border record, so a change made through one of them would show in
  // all.
  for (CMapBorder* border : arena->borders) EXPECT_EQ(border, arena->borders[kSideN]);
  EXPECT_EQ(arena->borders[kSideN]->linkType, kBorderExit);
  // The first TakeMap handed the arena over, so the builder has nothing left to give.
  EXPECT_EQ(builder.TakeMap(), nullptr);
}

TEST(DynMapBuilderTest, ASideBeyondTheFourIsAnError) {
  testsupport::PrintCapture cap;
  // 2 | 8 has bits 1 and 3 set, so sides 1 and 3 are blocked and side 2 is free.
  EXPECT_EQ(CheckBlocked(2 | 8, 1), 1);
  EXPECT_EQ(CheckBlocked(2 | 8, 2), 0);
  EXPECT_EQ(CheckBlocked(2 | 8, 3), 1);
  EXPECT_EQ(cap.Text(), "");
  // Bit 4 is set in 0xFF, so the 0 has to come from the range check and not from the mask.
  EXPECT_EQ(CheckBlocked(0xFF, 4), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR (CheckBlocked): Invalid position 4"});
}

}  // namespace
