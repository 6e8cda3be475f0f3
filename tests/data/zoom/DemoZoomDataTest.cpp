// The demo's zoom battle files load from the built scenario folder without a message: the zoom
// maps and their definitions, the marsh's encounter groups and the mine's arena definitions,
// with the arena they build in the mine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/defs/ObjDefsFile.h"
#include "data/maps/MapGameDataFile.h"
#include "data/treasure/TreasureExFile.h"
#include "data/zoom/DynMapBuilder.h"
#include "data/zoom/DynMapDefs.h"
#include "data/zoom/EGroup.h"
#include "data/zoom/ZoomMapDefs.h"
#include "data/zoom/ZoomMapSides.h"
#include "data/zoom/ZoomPlacement.h"
#include "display/MapSet.h"
#include "display/Tile.h"
#include "display/TileSetFile.h"
#include "framework/Random.h"
#include "platform/Headless.h"
#include "script/ScriptFile.h"

namespace {

// The demo's creatures (objdefs.dat) and tiles (TILESET.dat).
constexpr uint16_t kRat = 1, kWisp = 4;
constexpr uint16_t kPath = 5, kWall = 2;

// Each test runs with the scenario folder as its current directory, so relative paths such as
// DATA1/... resolve there. The capture collects what the loaders print, and each test ends by
// checking that this is nothing.
class DemoZoomDataTest : public ::testing::Test {
 protected:
  testsupport::ChangeDir in_{ORVEL_SCENARIO_DIR};
  testsupport::PrintCapture cap_;
};

TEST_F(DemoZoomDataTest, TheWispIsMetByTheBlackPoolAndEveryOtherFightOnTheGrass) {
  std::unique_ptr<CZoomMapDefList> defs = LoadZoomMapDefs(1, 0);
  ASSERT_NE(defs, nullptr);
  // Both lookups use the same party terrain, so a different map can come only from the enemy. A
  // missing definition gives 0, which is neither of the expected maps, so it fails the comparison
  // instead of dereferencing null.
  const auto mapFor = [&](uint16_t creature) {
    const CZoomMapDef* def = FindZoomMapDef(*defs, {.partyTerrain = 2, .enemyDef = creature});
    return def ? def->MAP : 0;
  };
  EXPECT_EQ(mapFor(kWisp), 5);
  EXPECT_EQ(mapFor(kRat), 4);
  EXPECT_EQ(cap_.Text(), "");
}

// The party comes in on the south side, the enemies in rows along the north: every one of them
// on ground it may stand on.
TEST_F(DemoZoomDataTest, TheZoomMapsHaveRoomForTheFight) {
  std::unique_ptr<CTileSet> tiles;
  std::unique_ptr<CBArraySet> frames;
  ASSERT_EQ(LoadFSTS(&tiles, &frames, 1, nullptr), 1);
  // These are the two maps that the test above expects for the rat and the wisp.
  for (const uint16_t id : {4, 5}) {
    SCOPED_TRACE(id);
    std::unique_ptr<CTileMap> map;
    ASSERT_EQ(LoadCreateMap(&map, 1, id), 1);
    // The map as loaded has no usable start. The next call has to supply one before the start cell
    // is looked up below.
    EXPECT_LT(map->startX, 0);
    ASSERT_EQ(SetZoomMapStart(map.get(), 2), 1);
    int width = 0, height = 0;
    map->grid->GetDims(&width, &height, nullptr);
    // Resolves a cell to its terrain through the tile set. An ASSERT cannot be used in a lambda
    // that returns a value, so an unknown tile is recorded as a failure and then treated as
    // blocked, which makes the caller's terrain check fail too.
    const auto terrainAt = [&](int x, int y) {
      uint16_t tile = 0;
      map->grid->GetCell(&tile, x, y);
      const CTile* shown = tiles->GetByID(tile);
      EXPECT_NE(shown, nullptr) << x << "," << y;
      return shown ? shown->terrain : kTerrainBlocked;
    };
    const uint16_t start = terrainAt(map->startX, map->startY);
    EXPECT_TRUE(start != kTerrainBlocked && start != kTerrainWater);
    // A new list for each map, with 16 slots for the 12 rats, so the second map does not start
    // with the first one's creatures.
    auto creatures = std::make_unique<CCreatureObjList>();
    creatures->Init(16);
    int made = 0;
    ASSERT_EQ(PlaceZMRows(creatures.get(), width, height, 12, kRat, nullptr, 0, {}, &made), 1);
    EXPECT_EQ(made, 12);
    // Slots count from 1, so the loop runs up to and including made.
    for (int slot = 1; slot <= made; ++slot) {
      const CCreatureObj* rat = creatures->Get(slot);
      const uint16_t ground = terrainAt(rat->x, rat->y);
      EXPECT_TRUE(ground != kTerrainBlocked && ground != kTerrainWater) << rat->x << "," << rat->y;
    }
  }
  EXPECT_EQ(cap_.Text(), "");
}

TEST_F(DemoZoomDataTest, TheRatsRunInPacksThatAWispSometimesJoins) {
  std::unique_ptr<CCreatureDefList> creatures;
  ASSERT_EQ(LoadCreateDefs(&creatures, 1), 1);
  const CCreatureDef* rat = creatures->Get(kRat);
  ASSERT_NE(rat, nullptr);
  // The number is pinned here because it goes on to LoadEGroup as the id of the wanted group.
  ASSERT_EQ(rat->encounterGroup, 1);
  std::unique_ptr<CEGroup> group = LoadEGroup(1, 1, rat->encounterGroup, 0);
  ASSERT_NE(group, nullptr);
  int withWisp = 0;
  // The generator is seeded from the clock, so a second held at 1 with milliseconds 1 to 100 gives
  // a hundred repeatable rolls. The clock has to be set before SeedRandom reads it.
  for (int ms = 1; ms <= 100; ++ms) {
    plat::LocalTime t;
    t.second = 1;
    t.millisecond = ms;
    plat::headless::SetLocalTime(t);
    SeedRandom();
    std::unique_ptr<ZMSpecList> kinds;
    int total = 0;
    // The last argument is the creature that a primary entry without an ID line stands for.
    ASSERT_EQ(ProcessEGroup(&kinds, &total, *group, kRat), 1);
    const ZMEncSpec* rats = FindZMEncSpec(kinds.get(), kRat);
    ASSERT_NE(rats, nullptr);
    EXPECT_GE(rats->count, 2);
    EXPECT_LE(rats->count, 3);
    const ZMEncSpec* wisp = FindZMEncSpec(kinds.get(), kWisp);
    withWisp += wisp ? wisp->count : 0;
    // Two rats and a wisp must total 3. Since the wisp adds exactly 1 here, withWisp is also the
    // number of packs that have one.
    EXPECT_EQ(total, rats->count + (wisp ? 1 : 0));
  }
  // The band is wide, 26 to 74 of the 100 packs, so it shows that the wisp comes sometimes without
  // tying the test to an exact sequence of rolls.
  EXPECT_GT(withWisp, 25);
  EXPECT_LT(withWisp, 75);
  EXPECT_EQ(cap_.Text(), "");
}

TEST_F(DemoZoomDataTest, TheMinesArenasArePathBetweenWalls) {
  std::unique_ptr<CDynMapDefs> defs = LoadDynamicMapDefs(1, 0);
  ASSERT_NE(defs, nullptr);
  EXPECT_EQ(defs->width, 9);
  EXPECT_EQ(defs->height, 9);
  EXPECT_EQ(defs->FLOOR, kPath);
  EXPECT_EQ(defs->WALL, kWall);
  ASSERT_NE(defs->FindByTile(kWall), nullptr);
  // The builder picks an open or a walled edge from these types, so rock must not count as open
  // while path must.
  EXPECT_FALSE(IsOpenDynType(defs->FindByTile(kWall)->DTYPE));
  ASSERT_NE(defs->FindByTile(kPath), nullptr);
  EXPECT_EQ(defs->FindByTile(kPath)->DTYPE, dyntype::OPEN);
  EXPECT_EQ(cap_.Text(), "");
}

// At the foot of the ladder the corridor runs north between rock: the arena is open ahead and
// walled on the other three sides.
TEST_F(DemoZoomDataTest, AFightAtTheFootOfTheMinesLadderIsFoughtInACorridorsEnd) {
  std::unique_ptr<CDynMapDefs> defs = LoadDynamicMapDefs(1, 0);
  std::unique_ptr<CTileMap> mine;
  ASSERT_EQ(LoadCreateMap(&mine, 1, 3), 1);
  ASSERT_NE(defs, nullptr);
  CDynMapBuilder builder;
  // The builder works on the definitions and the parent map through plain pointers, so both have
  // to stay alive while it is in use.
  ASSERT_EQ(builder.Init(defs.get(), mine.get()), 1);
  ASSERT_EQ(builder.Build(mine->startX, mine->startY, 0), 1);
  // Plain rock around the cell blocks no side in this sense. The builder tests get blocked sides
  // from a divider with walls next to it.
  EXPECT_EQ(builder.GetBlockedSides(), 0);
  std::unique_ptr<CTileMap> arena = builder.TakeMap();
  std::vector<std::string> rows;
  for (int y = 0; y < 9; ++y) {
    std::string row;
    for (int x = 0; x < 9; ++x) {
      uint16_t tile = 0;
      arena->grid->GetCell(&tile, x, y);
      // A tile that is neither path nor wall becomes '?', so a stray tile shows up in the printed
      // rows.
      row += tile == kPath ? '.' : tile == kWall ? '#' : '?';
    }
    rows.push_back(row);
  }
  // The top row is the side faced, here north. Rock to the left and right fills columns 0 and 8,
  // and rock behind fills the last row.
  EXPECT_EQ(rows, (std::vector<std::string>{"#.......#", "#.......#", "#.......#", "#.......#",
                                            "#.......#", "#.......#", "#.......#", "#.......#",
                                            "#########"}));
  EXPECT_EQ(cap_.Text(), "");
}

}  // namespace

// Zoom map 4 greets the party with its start script, and the rat pack's leader carries three
// coins, which a victory gives.
TEST_F(DemoZoomDataTest, TheMarshPatchGreetsThePartyAndTheLeaderCarriesCoins) {
  std::unique_ptr<CMapGameData> data = LoadMapGameDatFromDataDir(1, 4);
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->STARTSCRIPT, 0);
  // The script's number comes from the map's data, so this also proves that the file it names is
  // there and can be read.
  const std::string path = "DATA1/script" + std::to_string(data->STARTSCRIPT) + ".dat";
  ScriptPtr script{LoadScriptFile(path.c_str(), 1)};
  ASSERT_NE(script, nullptr);

  std::unique_ptr<CCreatureDefList> creatures;
  ASSERT_EQ(LoadCreateDefs(&creatures, 1), 1);
  const uint16_t purse = creatures->Get(kRat)->egTreasure;
  std::unique_ptr<CTreasureExList> tables = LoadTreasureExDat(1);
  ASSERT_NE(tables, nullptr);
  // Tables count from 1, so a purse equal to the size is still the last valid one. Checking the
  // size first keeps Get inside the list.
  ASSERT_GE(tables->GetSize(), purse);
  const CTreasureTable* table = tables->Get(purse);
  ASSERT_NE(table, nullptr);
  // The entries inside a table count from 0, unlike the tables themselves.
  const CTreasureExEntry* coins = table->GetEntry(0);
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->type, kTreasureFixedItem);
  EXPECT_EQ(coins->id, 2);  // gold coin
  EXPECT_EQ(coins->amount, 3);
  EXPECT_EQ(cap_.Text(), "");
}
