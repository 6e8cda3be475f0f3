/*
 * Gives the overhead display small patterned frames, swaps in a plain floor map of a chosen size
 * and wrapping, and reads the window back as lists of pixels. Now takes one shot, which Screen,
 * FPScreen and ChangedCells then read, so a shot from before an effect can be held against a later
 * one. Shown lists a stored frame in the order Screen uses, so the two compare directly.
 */
#include "SightGame.h"

#include <gtest/gtest.h>

#include "WavFixture.h"
#include "framework/SoundSet.h"
#include "framework/Window.h"

namespace worldtest {

namespace {

// A figure of the frame's own colour on black: every third pixel along the diagonals is black.
void AddSmallFrame(CBArraySet* frames, uint16_t id) {
  CBArray grid;
  ASSERT_EQ(grid.Init(kCell, kCell, 4), 1);
  uint8_t color[4], black[4] = {};
  // From id 7 on the first part wraps in its byte (259 becomes 3); the remainder keeps the second
  // between 35 and 200.
  PackRGB(color, uint8_t(37 * id), uint8_t(200 - 11 * (id % 16)), uint8_t(90 + id));
  // The id shifts the black diagonals, so ids 1, 2 and 3 differ in shape as well as in colour.
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) grid.SetCell((x + y + id) % 3 ? color : black, x, y);
  ASSERT_EQ(frames->AddFromArray(id, &grid, 1), 1);
}

}  // namespace

SightGame::SightGame() {
  EXPECT_EQ(smallFrames.Init(kCell, kCell, 4, 16, 0), 1);
  for (uint16_t id : {kFloor, kWall, kGlass, kHero}) AddSmallFrame(&smallFrames, id);
  // Its four frames have ids in a row, so Shown(kSparkFrame + i) is the picture of its frame i.
  auto* spark = new CTile;
  spark->InitFrames(4);
  for (int i = 0; i < 4; ++i) {
    AddSmallFrame(&smallFrames, uint16_t(kSparkFrame + i));
    spark->SetFrame(i, uint16_t(kSparkFrame + i));
  }
  EXPECT_EQ(tiles.Append(kSpark, spark), 1);
  EXPECT_EQ(overhead.SetSets(nullptr, &smallFrames), 1);
  // FPScreen reads from this same corner, x 0 and kFPTop.
  EXPECT_EQ(firstPerson.Init(0, kFPTop, 1), 1);
  UseMap(20, 10, 0, 10, 5);
}

// Each bit of wrapSides gives one side a wrapping border; with 0 no side gets a border. A failed
// ASSERT returns only from here, and the caller goes on.
void SightGame::UseMap(int width, int height, uint8_t wrapSides, int x, int y) {
  auto owned = std::make_unique<CTileMap>();
  CBArray* grid = owned->CreateArray();
  ASSERT_EQ(grid->Init(width, height, 2), 1);
  const uint16_t floor = kFloor;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) grid->SetCell(&floor, column, row);
  const struct {
    uint8_t bit;
    int side;
  } sides[] = {{kWrapN, kSideN}, {kWrapE, kSideE}, {kWrapS, kSideS}, {kWrapW, kSideW}};
  for (const auto& s : sides)
    if (wrapSides & s.bit) {
      auto* border = new CMapBorder;
      border->fillMode = kBorderFillWrap;
      owned->SetBorder(s.side, border);
    }
  owned->startX = int16_t(x);
  owned->startY = int16_t(y);
  // Both displays move to the new map before the game takes it, because that assignment lets go of
  // the old map they point to.
  ASSERT_EQ(overhead.SetMap(owned.get()), 1);
  ASSERT_EQ(firstPerson.SetMap(owned.get()), 1);
  ASSERT_NE(overhead.CreateOverlay(), nullptr);
  ASSERT_NE(firstPerson.CreateOverlay(), nullptr);
  map = owned.get();
  game.curMap = std::move(owned);
  game.TakeMapStart();
  ASSERT_EQ(game.RedrawAll(), 1);
}

// Changes the map without drawing, so the window has to be redrawn before a shot can show it.
void SightGame::SetTile(int x, int y, uint16_t tile) { map->grid->SetCell(&tile, x, y); }

void SightGame::UseSound() {
  // 2000 / 8000 makes a quarter of a second of sound.
  constexpr uint32_t kSamples = 2000;  // at 8000 a second
  // Written before the load, which looks in a folder relative to the working folder; the file is
  // named by the sound's id.
  dir.Write("sounds/" + std::to_string(kSightSound) + ".wav",
            testsupport::MakeWav(testsupport::WavSpec{.samples = kSamples}));
  game.soundSet.reset(new CSoundSet);
  ASSERT_EQ(game.soundSet->Init(2, 0), 1);
  ASSERT_EQ(LoadSoundIntoSet(game.soundSet.get(), kSightSound, "sounds"), 1);
}

plat::headless::Frame SightGame::Now() { return plat::headless::ReadFrame(GetMainWindow()); }

// Fits only the overhead view, whose corner is the window's 0, 0: cell 2, 1 begins at pixel 2 *
// kCell, kCell.
SightGame::Picture SightGame::Screen(const plat::headless::Frame& shot, int column, int row) {
  Picture pixels;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) pixels.push_back(shot.At(column * kCell + x, row * kCell + y));
  return pixels;
}

SightGame::Picture SightGame::Shown(uint16_t frameID) {
  // The id must be one added to smallFrames, as the pointer is used unchecked.
  const uint8_t* frame = smallFrames.GetByID(frameID);
  Picture pixels;
  for (int y = kCell - 1; y >= 0; --y)  // frames keep the bottom row first
    for (int x = 0; x < kCell; ++x) {
      const uint8_t* p = frame + (y * kCell + x) * 4;
      // The third byte becomes the highest: bytes 1, 2, 3 give 0x030201.
      pixels.push_back(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
    }
  return pixels;
}

SightGame::Picture SightGame::FPScreen(const plat::headless::Frame& shot) const {
  int width = 0, height = 0;
  firstPerson.GetSize(&width, &height);
  Picture pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(shot.At(x, kFPTop + y));
  return pixels;
}

// Lists cells row by row as "5,4 6,4", column first; an empty text means that no cell of the
// overhead view changed.
std::string SightGame::ChangedCells(const plat::headless::Frame& before,
                                    const plat::headless::Frame& after) {
  std::string changed;
  for (int row = 0; row < kViewCells; ++row)
    for (int column = 0; column < kViewCells; ++column)
      if (Screen(before, column, row) != Screen(after, column, row))
        changed +=
            (changed.empty() ? "" : " ") + std::to_string(column) + "," + std::to_string(row);
  return changed;
}

}  // namespace worldtest
