/*
 * Fills the tile and frame sets first, then the map, then the displays and last the game, since
 * each step takes pointers to what earlier ones made. The game owns the map; sets and displays are
 * handed on as plain pointers. Seen and SeenAt read a display's screen-tile map back as text, so a
 * test can compare characters in place of pixels.
 */
#include "GameDisplays.h"

#include <gtest/gtest.h>

namespace worldtest {

namespace {

// One flat colour worked out from the id, so the frames differ: id 1 gives 40, 225, 90 and id 6
// gives 240, 100, 90. From id 7 on the first part wraps in its byte: for 9, 360 becomes 104.
void AddFrame(CBArraySet* frames, uint16_t id, int size) {
  CBArray grid;
  uint8_t color[4];
  ASSERT_EQ(grid.Init(size, size, 4), 1);
  grid.FillPattern(PackRGB(color, uint8_t(40 * id), uint8_t(250 - 25 * id), 90), 4);
  ASSERT_EQ(frames->AddFromArray(id, &grid, 1), 1);
}

struct TileSpec {
  uint16_t id;
  uint8_t view;
  uint16_t terrain, value;
  const char* name;
};

// The frame is given apart from the spec, so that a tile can borrow another's picture, as
// AddGroundTile does with the floor's.
void AddTile(CTileSet* tiles, const TileSpec& spec, uint16_t frame) {
  auto* tile = new CTile;
  tile->InitFrames(1);
  tile->SetFrame(0, frame);
  tile->view = spec.view;
  tile->terrain = spec.terrain;
  tile->value = spec.value;
  tile->SetName(spec.name);
  ASSERT_EQ(tiles->Append(spec.id, tile), 1);
}

// Vector tiles without frames: the first-person view draws only its border.
void AddVTile(CVTileSet* tiles, const TileSpec& spec) {
  auto* tile = new CVTile;
  tile->Init(1, 1);
  tile->view = spec.view;
  tile->terrain = spec.terrain;
  tile->value = spec.value;
  tile->SetName(spec.name);
  ASSERT_EQ(tiles->AppendIDSlot(spec.id, tile), 1);
}

}  // namespace

GameDisplays::GameDisplays() {
  // EXPECT throughout, since a failed ASSERT returns from its function, which a constructor does
  // not allow.
  EXPECT_EQ(frames.Init(kFrameSize, kFrameSize, 4, 8, 0), 1);
  EXPECT_EQ(tiles.Init(8, 0, 0), 1);
  for (const TileSpec& spec : {TileSpec{kFloor, kViewUnblocked, kTerrainUnblocked, 0, "Floor"},
                               TileSpec{kWall, kViewBlocked, kTerrainBlocked, 7, "Wall"},
                               TileSpec{kGlass, kViewClear, kTerrainBlocked, 0, "Glass"},
                               TileSpec{kHero, kViewUnblocked, kTerrainUnblocked, 0, "Hero"}}) {
    AddFrame(&frames, spec.id, kFrameSize);
    AddTile(&tiles, spec, spec.id);
  }
  EXPECT_EQ(fpTiles.Init(8, 0), 1);
  // The ids match the overhead set's because both displays show the same map. Names and the wall's
  // value differ (Wall 7, Rock 8), which tells the two sets apart in a result.
  for (const TileSpec& spec : {TileSpec{kFloor, kViewUnblocked, kTerrainUnblocked, 0, "Passage"},
                               TileSpec{kWall, kViewBlocked, kTerrainBlocked, 8, "Rock"},
                               TileSpec{kGlass, kViewClear, kTerrainBlocked, 0, "Ice"},
                               TileSpec{kHero, kViewUnblocked, kTerrainUnblocked, 0, "Hero"}})
    AddVTile(&fpTiles, spec);
  EXPECT_EQ(fpFrames.Init(8, 0), 1);
  EXPECT_EQ(vmFrames.Init(2, 2, 4, 8, 0), 1);
  EXPECT_EQ(vmTiles.Init(8, 0, 0), 1);
  for (const TileSpec& spec : {TileSpec{kFloor, kViewUnblocked, 0, 0, "Floor"},
                               TileSpec{kWall, kViewBlocked, 0, 0, "Wall"},
                               TileSpec{kVMHero, kViewUnblocked, 0, 0, "Party"}}) {
    AddFrame(&vmFrames, spec.id, 2);
    AddTile(&vmTiles, spec, spec.id);
  }

  auto owned = std::make_unique<CTileMap>();
  // Kept as a plain pointer because ownership moves to the game below; it holds only while the
  // game keeps this map.
  map = owned.get();
  CBArray* grid = map->CreateArray();
  EXPECT_EQ(grid->Init(kMapSize, kMapSize, 2), 1);
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      // The wall stands at 10, 8, which leaves 10, 9 free between it and the party at 10, 10.
      const uint16_t id = x == kStart && y == kStart - 2 ? kWall : kFloor;
      grid->SetCell(&id, x, y);
    }
  map->startX = map->startY = kStart;
  game.curMap = std::move(owned);

  EXPECT_EQ(overhead.SetView(0, 0, kViewCells, kViewCells, 1), 1);
  EXPECT_EQ(overhead.SetSets(&tiles, &frames), 1);
  EXPECT_EQ(overhead.SetMap(map), 1);
  EXPECT_NE(overhead.CreateOverlay(), nullptr);
  EXPECT_EQ(firstPerson.SetRows(3), 1);
  EXPECT_EQ(firstPerson.Init(0, 0, 1), 1);
  EXPECT_EQ(firstPerson.SetSets(&fpTiles, &fpFrames), 1);
  EXPECT_EQ(firstPerson.SetMap(map), 1);
  EXPECT_NE(firstPerson.CreateOverlay(), nullptr);
  // 32 cells of 2 pixels take 64 pixels from x 400, clear of the overhead view's 11 x 32 = 352.
  EXPECT_EQ(viewMap.SetView(kViewMapX, 0, 32, 32, 1), 1);
  EXPECT_EQ(viewMap.SetSets(&vmTiles, &vmFrames), 1);
  EXPECT_EQ(viewMap.SetFSBMode(1), 1);
  EXPECT_EQ(pane.Init(0, 0, 1), 1);

  game.uiControl = &control;
  game.ohDisplay = &overhead;
  game.ohTileSet = &tiles;
  game.SetFPDisplay(&firstPerson);
  game.SetViewMapDisplay(&viewMap, nullptr);
  game.SetImageDisplay(&pane);
  game.displayMode = 1;
  game.pcX = game.pcY = kStart;
  game.pcTile = kHero;
  game.showParty = 1;
}

// The view map's set does not get the tile. It looks like floor on the screen, but SeenAt goes by
// the id and gives '?' for an id it does not list.
void GameDisplays::AddGroundTile(uint16_t id, uint16_t terrain, const char* name) {
  const TileSpec spec{id, kViewUnblocked, terrain, 0, name};
  AddTile(&tiles, spec, kFloor);
  AddVTile(&fpTiles, spec);
}

char SeenAt(const CMDisplay& display, int column, int row) {
  // Starts at 0 so that a cell left unwritten reads as ' '. Glass has no character of its own and
  // gives '?'.
  uint16_t id = 0;
  display.GetSTMap()->GetCell(&id, column, row);
  switch (id) {
    case 0:
      return ' ';
    case kFloor:
      return '.';
    case kWall:
      return '#';
    case kHero:
    case kVMHero:
      return '@';
    default:
      return '?';
  }
}

std::vector<std::string> Seen(const CMDisplay& display) {
  int columns = 0, rows = 0;
  display.GetViewSize(&columns, &rows);
  // The row is the first index here, while SeenAt takes the column first.
  std::vector<std::string> lines(size_t(rows), std::string(size_t(columns), ' '));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) lines[size_t(r)][size_t(c)] = SeenAt(display, c, r);
  return lines;
}

}  // namespace worldtest
