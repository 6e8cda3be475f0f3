// The demo scenario's tiles and maps, as the build makes them.
#include <gtest/gtest.h>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "display/MapSet.h"
#include "display/TileSetFile.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;

uint16_t TileAt(const CTileMap& map, int x, int y) {
  uint16_t tile = 0;
  map.grid->GetCell(&tile, x, y);
  return tile;
}

// The demo's tile set of the prefix (null: the overhead one) and its three maps, loaded without a
// message.
struct DemoSets {
  explicit DemoSets(const char* prefix) {
    ChangeDir here(ORVEL_SCENARIO_DIR);
    PrintCapture cap;
    EXPECT_EQ(LoadFSTS(&tiles, &frames, 1, prefix), 1);
    EXPECT_EQ(LoadCreateMap(&town, 1, 1), 1);
    EXPECT_EQ(LoadCreateMap(&marsh, 1, 2), 1);
    EXPECT_EQ(LoadCreateMap(&mine, 1, 3), 1);
    EXPECT_EQ(cap.Lines(), std::vector<std::string>{});
  }
  bool Loaded() const { return tiles && frames && town && marsh && mine; }

  // Every cell of the maps shows a tile whose frames (the first only, or all) are there.
  void ExpectEveryCellDrawn(bool everyStep) const {
    for (const CTileMap* map : {town.get(), marsh.get(), mine.get()}) {
      int width, height;
      map->grid->GetDims(&width, &height, nullptr);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          const CTile* tile = tiles->GetByID(TileAt(*map, x, y));
          ASSERT_NE(tile, nullptr) << map->mapID << ": " << x << "," << y;
          uint16_t frame;
          ASSERT_TRUE(tile->GetFrame(0, &frame));
          const int steps = everyStep ? tile->GetFrameCount() : 1;
          for (int step = 0; step < steps && tile->GetFrame(step, &frame); ++step)
            ASSERT_NE(frames->GetByID(frame), nullptr) << frame;
        }
    }
  }

  std::unique_ptr<CTileSet> tiles;
  std::unique_ptr<CBArraySet> frames;
  std::unique_ptr<CTileMap> town, marsh, mine;
};

TEST(DemoScenarioTest, TilesAndTheMapsLoadWithoutAMessage) {
  DemoSets sets(nullptr);
  ASSERT_TRUE(sets.Loaded());
  sets.ExpectEveryCellDrawn(true);
  const auto& [tiles, frames, town, marsh, mine] = sets;

  // The border joins the two maps at open cells, each way.
  const CMapBorder* east = town->borders[kSideE];
  const CMapBorder* west = marsh->borders[kSideW];
  ASSERT_EQ(east->linkType, kBorderLink);
  ASSERT_EQ(west->linkType, kBorderLink);
  EXPECT_EQ(east->targetMap, 2);
  EXPECT_EQ(west->targetMap, 1);
  for (const auto& [map, border] : {std::pair{marsh.get(), east}, std::pair{town.get(), west}}) {
    const CTile* arrival = tiles->GetByID(TileAt(*map, border->x, border->y));
    EXPECT_NE(arrival->terrain, kTerrainBlocked) << map->mapID;
  }
  EXPECT_NE(tiles->GetByID(TileAt(*town, town->startX, town->startY))->terrain, kTerrainBlocked);
  EXPECT_EQ(TileAt(*town, 23, 7), 5);  // the path through the east wall

  // The mine, in first person, closed by rock all round; the party starts on its floor facing
  // north along the corridor, and the mine's two location tiles have their frames.
  EXPECT_EQ(mine->displayMode, kDisplayFirstPerson);
  for (const CMapBorder* border : mine->borders) {
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->fillMode, kBorderFillTile);
    EXPECT_EQ(border->fillTile, 2);
    EXPECT_EQ(border->linkType, kBorderBlocked);
  }
  EXPECT_EQ(TileAt(*mine, mine->startX, mine->startY), 5);
  EXPECT_EQ(mine->startFacing, 0);
  EXPECT_EQ(TileAt(*mine, mine->startX, mine->startY - 1), 5);
  for (uint16_t id : {21, 22}) {
    const CTile* tile = tiles->GetByID(id);
    ASSERT_NE(tile, nullptr) << id;
    uint16_t frame = 0;
    ASSERT_TRUE(tile->GetFrame(0, &frame));
    EXPECT_NE(frames->GetByID(frame), nullptr) << id;
  }
}

TEST(DemoScenarioTest, TheViewMapHasATileForEveryKindOfGround) {
  DemoSets sets("VM");
  ASSERT_TRUE(sets.Loaded());
  sets.ExpectEveryCellDrawn(false);
  // The party's marker (scenario1.dat's VMCHARTILE) is there too.
  ASSERT_NE(sets.tiles->GetByID(6), nullptr);
}

TEST(DemoScenarioTest, TheMarshsStagnantPoolsBesideTheCausewayRaiseTheMarshFever) {
  DemoSets sets(nullptr);
  ASSERT_TRUE(sets.Loaded());
  constexpr uint16_t kPool = 19, kMarshFever = 1, kPath = 5;
  const CTile* pool = sets.tiles->GetByID(kPool);
  ASSERT_NE(pool, nullptr);
  EXPECT_STREQ(pool->GetName(), "Stagnant pool");
  EXPECT_EQ(pool->value, kMarshFever);
  EXPECT_EQ(pool->terrain, kTerrainUnblocked);
  for (const auto& [x, y] : {std::pair{1, 6}, std::pair{2, 6}, std::pair{1, 8}}) {
    EXPECT_EQ(TileAt(*sets.marsh, x, y), kPool) << x << "," << y;
    EXPECT_EQ(TileAt(*sets.marsh, x, 7), kPath) << x;  // the causeway
  }
}

}  // namespace
