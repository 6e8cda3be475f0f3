// The view map and picture screens, and the tiles of the current display.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameDisplays.h"
#include "display/MapSet.h"
#include "display/TileSetFile.h"
#include "framework/Window.h"
#include "platform/Headless.h"
#include "world/maps/TileInfo.h"

namespace {

using namespace worldtest;

class ViewMapTest : public ::testing::Test, public GameDisplays {};

TEST_F(ViewMapTest, WhenTheViewMapMayBeShown) {
  CTileSet altTiles;
  // In mode 2 either a VMTYPE other than 0 or an alternate tile set is enough. In mode 1 types 0
  // and 1 show the map without one, and type 2 refuses it even with an alternate set.
  const struct {
    uint8_t mode, vmType;
    bool alternate;
    int shown;
  } cases[] = {{2, 0, false, 0}, {2, 1, false, 1}, {2, 2, false, 1}, {2, 0, true, 1},
               {1, 0, false, 1}, {1, 1, false, 1}, {1, 2, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " " << int(c.vmType) << c.alternate);
    game.SetViewMapDisplay(&viewMap, c.alternate ? &altTiles : nullptr);
    game.displayMode = c.mode;
    game.VMTYPE = c.vmType;
    EXPECT_EQ(game.CanShowViewMap(), c.shown);
  }
  game.SetViewMapDisplay(nullptr, nullptr);
  game.displayMode = 1;
  EXPECT_EQ(game.CanShowViewMap(), 0);
}

TEST_F(ViewMapTest, TheViewMapShowsTheWholeMapWithItsObjects) {
  game.VMCHARTILE = kVMHero;
  // Goes into the overlay and not into the map, so the '#' found later at this cell shows that the
  // view map draws the overlay too.
  ASSERT_EQ(game.SetOverlayTile(2, 3, kWall), 1);
  ASSERT_EQ(game.ShowViewMap(), 1);
  EXPECT_EQ(control.uiMode, uimode::VIEWMAP);
  // The same overlay object is shared and not copied, so both displays show the same objects.
  EXPECT_EQ(viewMap.GetOverlay(), overhead.GetOverlay());
  // The 32 x 32 view centred on the 21 x 21 map: map cell (x, y) is view cell (x + 6, y + 6).
  EXPECT_EQ(SeenAt(viewMap, 5, 5), ' ');
  EXPECT_EQ(SeenAt(viewMap, 6, 6), '.');
  EXPECT_EQ(SeenAt(viewMap, 2 + 6, 3 + 6), '#');
  EXPECT_EQ(SeenAt(viewMap, kStart + 6, kStart - 2 + 6), '#');
  EXPECT_EQ(SeenAt(viewMap, kStart + 6, kStart + 6), '@');
  // Its own frames, drawn at its own place.
  const uint32_t floor = plat::headless::ReadFrame(GetMainWindow()).At(kViewMapX + 2 * 6, 2 * 6);
  EXPECT_EQ(floor, 0x28E15Au);

  EXPECT_EQ(game.HideViewMap(), 1);
  EXPECT_EQ(control.uiMode, uimode::OVERHEAD);
  // Hiding takes the shared overlay from the view map alone; the overhead display goes on using
  // it.
  EXPECT_EQ(viewMap.GetOverlay(), nullptr);
  EXPECT_NE(overhead.GetOverlay(), nullptr);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{});
}

TEST_F(ViewMapTest, AViewMapThatCannotTakeTheMapFallsBackToPlay) {
  // Keeps the real map alive to the end of the test while the game is given one without a grid.
  const std::unique_ptr<CTileMap> shown = std::move(game.curMap);
  game.curMap = std::make_unique<CTileMap>();  // no grid
  // Gives the failing call something to undo, as the overlay must not stay attached to a view map
  // that is not shown.
  viewMap.SetOverlay(overhead.GetOverlay());
  game.displayMode = 2;
  EXPECT_EQ(game.ShowViewMap(), 0);
  // The fallback follows the display mode: mode 2 returns to first person, not to the overhead
  // screen.
  EXPECT_EQ(control.uiMode, uimode::FIRSTPERSON);
  EXPECT_EQ(game.redrawPending, 1);
  EXPECT_EQ(viewMap.GetOverlay(), nullptr);
}

TEST_F(ViewMapTest, TheOtherLayoutIsTakenOncePerMode) {
  game.SetViewMapAlt(nullptr, 50, 60, 8, 4);
  auto layout = [&] {
    int x, y, columns, rows;
    viewMap.GetScreenPos(&x, &y);
    viewMap.GetViewSize(&columns, &rows);
    return std::vector<int>{x, y, columns, rows};
  };
  const std::vector<int> own = {kViewMapX, 0, 32, 32}, other = {50, 60, 8, 4};
  const struct {
    uint8_t mode;
    // Each mode comes twice in a row, so that a repeated call is seen to leave the layout alone,
    // and mode 2 returns at the end to show that the change works in both directions.
    std::vector<int> layout;
  } maps[] = {{2, other}, {2, other}, {1, own}, {1, own}, {2, other}};
  for (const auto& m : maps) {
    game.displayMode = m.mode;
    EXPECT_EQ(game.VMSetAltDisplay(), 1);
    EXPECT_EQ(layout(), m.layout) << int(m.mode);
  }
  EXPECT_EQ(game.vmAltState, 1);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{});
}

// A picture of one colour as DATA1\<name>.
void SavePicture(const std::string& name, int width, int height) {
  std::filesystem::create_directories("DATA1");
  CBArray image;
  uint8_t color[4];
  // A failed ASSERT leaves this helper but not the test that called it, and it needs a function
  // returning void.
  ASSERT_EQ(image.Init(width, height, 4), 1);
  // These are the bytes of kPictureColor: 200 is C8, 30 is 1E and 10 is 0A. Change both together.
  image.FillPattern(PackRGB(color, 200, 30, 10), 4);
  ASSERT_EQ(image.Save(("DATA1\\" + name).c_str()), 1);
}

constexpr uint32_t kPictureColor = 0xC81E0Au;

TEST_F(ViewMapTest, APictureIsCentredOverTheMapArea) {
  const struct {
    // The expected corner is half of what the picture leaves of a 352 x 352 area: (352 - 100) / 2
    // = 126 and (352 - 50) / 2 = 151. A picture larger than the area would give a negative number,
    // as (352 - 400) / 2 = -24, and is placed at 0 instead.
    int width, height, x, y;
  } cases[] = {{100, 50, 126, 151}, {400, 360, 0, 0}, {400, 50, 0, 151}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    SavePicture("picture.til", c.width, c.height);
    CBArray image;
    control.uiMode = uimode::OVERHEAD;
    ASSERT_EQ(game.ShowPicture("picture.til", &image), 1);
    EXPECT_EQ(control.uiMode, uimode::PICTURE);
    const plat::headless::Frame frame = plat::headless::ReadFrame(GetMainWindow());
    EXPECT_EQ(frame.At(c.x, c.y), kPictureColor);
    // The opposite corner as well, so that a picture cut short or drawn at the wrong size is
    // noticed.
    EXPECT_EQ(frame.At(c.x + c.width - 1, c.y + c.height - 1), kPictureColor);
    // Round it the map area is blank.
    if (c.x) {
      EXPECT_EQ(frame.At(c.x - 1, c.y), 0u);
    }
    if (c.y) {
      EXPECT_EQ(frame.At(c.x, c.y - 1), 0u);
    }

    game.redrawPending = 1;
    EXPECT_EQ(game.HidePicture(&image), 1);
    EXPECT_EQ(control.uiMode, uimode::OVERHEAD);
    // Hiding redraws at once, so the request set above is settled and not left for later.
    EXPECT_EQ(game.redrawPending, 0);
    EXPECT_NE(plat::headless::ReadFrame(GetMainWindow()).At(c.x, c.y), kPictureColor);
  }
}

TEST_F(ViewMapTest, APictureOutsideTheScenarioFolderIsNotLoaded) {
  SavePicture("picture.til", 4, 4);
  // Puts a good picture one folder up, so that the names with two dots lead to a file that exists.
  // Their refusal then comes from the name and not from a missing file.
  std::filesystem::copy_file("DATA1/picture.til", "picture.til");
  for (const char* name :
       {"..\\picture.til", "../picture.til", "\\picture.til", "C:picture.til", "", "missing.til"}) {
    SCOPED_TRACE(name);
    CBArray image;
    control.uiMode = uimode::OVERHEAD;
    EXPECT_EQ(game.ShowPicture(name, &image), 0);
    int width = 0;
    // The image must stay empty after a refusal, and the screen must not have switched to the
    // picture mode.
    image.GetDims(&width, nullptr, nullptr);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(control.uiMode, uimode::OVERHEAD);
  }
  CBArray image;
  EXPECT_EQ(game.ShowPicture(nullptr, &image), 0);
  EXPECT_EQ(game.ShowPicture("picture.til", nullptr), 0);
}

TEST_F(ViewMapTest, TilesOfTheCurrentDisplay) {
  const struct {
    uint8_t mode;
    // The same id is looked up in the set of the current mode, so kWall is "Wall" in mode 1 and
    // "Rock" in mode 2, each with its own value.
    uint16_t tile;
    const char* name;
    uint8_t vision;
    uint16_t terrain, value;
  } cases[] = {{1, kWall, "Wall", kViewBlocked, kTerrainBlocked, 7},
               {2, kWall, "Rock", kViewBlocked, kTerrainBlocked, 8},
               {1, kFloor, "Floor", kViewUnblocked, kTerrainUnblocked, 0},
               {2, kGlass, "Ice", kViewClear, kTerrainBlocked, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game.displayMode = c.mode;
    CTileInfo info;
    ASSERT_EQ(game.GetTileInfo(c.tile, info), 1);
    EXPECT_STREQ(info.name, c.name);
    EXPECT_EQ(info.vision, c.vision);
    EXPECT_EQ(info.terrain, c.terrain);
    EXPECT_EQ(info.value, c.value);
    // The single getters must agree with the record filled above.
    EXPECT_STREQ(game.GetTileName(c.tile), c.name);
    EXPECT_EQ(game.GetTileVision(c.tile), c.vision);
    EXPECT_EQ(game.GetTileTerrain(c.tile), c.terrain);
    EXPECT_EQ(game.GetTileValue(c.tile), c.value);
  }

  // A tile the set lacks: nothing known, the record as it was.
  for (uint8_t mode : {1, 2}) {
    game.displayMode = mode;
    CTileInfo info;
    info.name = "kept";
    info.vision = 9;
    EXPECT_EQ(game.GetTileInfo(kMissing, info), 0);
    EXPECT_STREQ(info.name, "kept");
    EXPECT_EQ(info.vision, 9);
    EXPECT_EQ(game.GetTileName(kMissing), nullptr);
    EXPECT_EQ(game.GetTileVision(kMissing), 0);
    // Id 0 stands for no tile and is refused like a missing one.
    EXPECT_EQ(game.GetTileInfo(0, info), 0);
  }
}

TEST_F(ViewMapTest, TheVisibleTileOfAnObject) {
  const struct {
    uint8_t mode;
    // Mode 2 takes the second tile, and the others, mode 0 included, take the first. The last
    // column is 0 where the chosen tile is the clear kGlass; an id that the set lacks comes back
    // as it is.
    uint16_t ohTile, fpTile, shown;
  } cases[] = {
      {1, kHero, kWall, kHero}, {2, kHero, kWall, kWall},       {1, kGlass, kWall, 0},
      {2, kWall, kGlass, 0},    {1, kMissing, kWall, kMissing}, {2, kWall, kMissing, kMissing},
      {0, kGlass, kHero, 0},
  };
  for (const auto& c : cases) {
    game.displayMode = c.mode;
    EXPECT_EQ(game.SelectDisplayTile(c.ohTile, c.fpTile), c.mode == 2 ? c.fpTile : c.ohTile);
    EXPECT_EQ(game.GetVisibleTile(c.ohTile, c.fpTile), c.shown)
        << int(c.mode) << " " << c.ohTile << " " << c.fpTile;
  }
  // An overhead set with a default tile answers for every id with it.
  CTileSet withDefault;
  ASSERT_EQ(withDefault.Init(4, 0, kGlass), 1);
  auto* glass = new CTile;
  glass->view = kViewClear;
  ASSERT_EQ(withDefault.Append(kGlass, glass), 1);
  game.ohTileSet = &withDefault;
  game.displayMode = 1;
  // The same id came back unchanged above. Here the lookup answers with the default glass, which
  // is clear, so nothing is visible.
  EXPECT_EQ(game.GetVisibleTile(kMissing, 0), 0);
}

// The demo village as the shell shows its view map: 64 x 64 cells, composed in one buffer.
TEST(DemoViewMapTest, TheVillageShowsAsAViewMap) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  // Declared before the displays, which are given plain pointers to these sets, so that the sets
  // are destroyed after them.
  std::unique_ptr<CTileSet> tiles, vmTiles;
  std::unique_ptr<CBArraySet> frames, vmFrames;
  ASSERT_EQ(LoadFSTS(&tiles, &frames, 1, nullptr), 1);
  ASSERT_EQ(LoadFSTS(&vmTiles, &vmFrames, 1, "VM"), 1);
  CMDisplay overhead, viewMap;
  ASSERT_EQ(overhead.SetView(0, 0, 11, 11, 1), 1);
  ASSERT_EQ(overhead.SetSets(tiles.get(), frames.get()), 1);
  ASSERT_EQ(viewMap.SetView(0, 0, 64, 64, 1), 1);
  ASSERT_EQ(viewMap.SetSets(vmTiles.get(), vmFrames.get()), 1);
  ASSERT_EQ(viewMap.SetFSBMode(1), 1);
  CGameUIControl control;
  CGame game;
  ASSERT_EQ(game.Init(&control, &overhead, 1), 1);
  game.SetViewMapDisplay(&viewMap, nullptr);
  ASSERT_EQ(LoadCreateMap(&game.curMap, 1, 1), 1);
  game.displayMode = 1;
  ASSERT_EQ(game.AttachMapToDisplay(game.curMap.get()), 1);
  ASSERT_EQ(game.CreateDisplayOverlay(), 1);
  // No party is placed by a game start here, so its position is taken from the map's own starting
  // cell.
  game.pcX = game.curMap->startX;
  game.pcY = game.curMap->startY;
  game.showParty = 1;

  ASSERT_EQ(game.CanShowViewMap(), 1);
  ASSERT_EQ(game.ShowViewMap(), 1);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{});
  // Centred on the 24 x 16 village: map cell (x, y) is view cell (x + 20, y + 24).
  int width, height;
  game.curMap->grid->GetDims(&width, &height, nullptr);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const CTile* tile = viewMap.GetViewTile(x + 20, y + 24);
      ASSERT_NE(tile, nullptr) << x << "," << y;
      // A tile may be found and still have no picture in the view map's set. Such a cell would
      // show the blank frame, so both are checked.
      EXPECT_NE(viewMap.GetViewFrame(x + 20, y + 24), viewMap.GetBlankFrame()) << x << "," << y;
    }
  EXPECT_STREQ(viewMap.GetViewTile(game.pcX + 20, game.pcY + 24)->GetName(), "Party");
  EXPECT_STREQ(viewMap.GetViewTile(20, 24)->GetName(), "Wall");
}

}  // namespace
