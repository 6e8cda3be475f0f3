// An overhead display on a headless window for the effect tests: 6 x 6
// frames, an animated and a plain tile, and a 4 x 4 map with empty cells.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "FrameFixture.h"
#include "display/MDisplay.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace fxtest {

constexpr int kSize = 6;
constexpr uint16_t kAnimTile = 1;   // frames 40 41 42 41
constexpr uint16_t kPlainTile = 2;  // frame 50
constexpr uint16_t kSecondFrame = 60;

// The figure, tinted by the frame ID.
inline Frame FrameOf(uint16_t id) {
  Frame f = Figure();
  for (uint8_t* p = f.bytes.data(); p < f.bytes.data() + f.bytes.size(); p += 4)
    if (p[2] == 200) p[0] = uint8_t(id);
  return f;
}

// The frame as the window shows it: without the spare byte.
inline Frame AsShown(Frame f) {
  for (size_t i = 3; i < f.bytes.size(); i += 4) f.bytes[i] = 0;
  return f;
}

struct FXScene {
  CTileSet tiles;
  CBArraySet frames;
  std::unique_ptr<CTileMap> map = std::make_unique<CTileMap>();
  CMDisplay display;

  // The view's centre cell shows map cell (x, y).
  explicit FXScene(int x = 2, int y = 1, int columns = 3, int rows = 3, bool fsb = false) {
    plat::headless::Reset();
    EXPECT_EQ(CreateMainWindow(0, 0, 160, 120), 1);
    EXPECT_EQ(frames.Init(kSize, kSize, 4, 16, 0), 1);
    for (uint16_t id : {40, 41, 42, 50, 60}) {
      CBArray grid;
      EXPECT_EQ(grid.Init(kSize, kSize, 4), 1);
      grid.CopyFromBuffer(FrameOf(id).data());
      EXPECT_EQ(frames.AddFromArray(id, &grid, 1), 1);
    }
    EXPECT_EQ(tiles.Init(8, 0, 0), 1);
    AddTile(kAnimTile, {40, 41, 42, 41});
    AddTile(kPlainTile, {50});
    const uint16_t ids[] = {1, 2, 0, 1, 2, 1, 1, 0, 0, 1, 2, 2, 1, 1, 1, 1};
    CBArray* grid = map->CreateArray();
    EXPECT_EQ(grid->Init(4, 4, 2), 1);
    grid->CopyFromBuffer(ids);
    map->startX = int16_t(x);
    map->startY = int16_t(y);
    EXPECT_EQ(display.SetView(0, 0, columns, rows, 1), 1);
    EXPECT_EQ(display.SetSets(&tiles, &frames), 1);
    EXPECT_EQ(display.SetMap(map.get()), 1);
    if (fsb) {
      EXPECT_EQ(display.SetFSBMode(1), 1);
    }
    EXPECT_EQ(display.CreateSTMap(), 1);
    EXPECT_EQ(display.CreateSFMap(), 1);
    EXPECT_EQ(display.RenderFSBuffer(), 1);
    EXPECT_EQ(display.Display(), 1);
  }

  void AddTile(uint16_t id, std::initializer_list<uint16_t> frameIDs) {
    auto* tile = new CTile;
    tile->InitFrames(int(frameIDs.size()));
    int i = 0;
    for (uint16_t f : frameIDs) tile->SetFrame(i++, f);
    EXPECT_EQ(tiles.Append(id, tile), 1);
  }

  // What the window shows in the cell, as a frame (bottom row first).
  Frame Screen(int column, int row) const {
    const plat::headless::Frame shot = plat::headless::ReadFrame(GetMainWindow());
    Frame f(kSize, kSize);
    for (int line = 0; line < kSize; ++line)
      for (int x = 0; x < kSize; ++x) {
        const uint32_t p = shot.At(column * kSize + x, row * kSize + kSize - 1 - line);
        f.Set(x, line, {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), 0});
      }
    return f;
  }

  // The frame the display holds for the cell.
  Frame View(int column, int row) const {
    Frame f(kSize, kSize);
    const uint8_t* p = display.GetViewFrame(column, row);
    if (p) std::memcpy(f.bytes.data(), p, f.bytes.size());
    return f;
  }
};

}  // namespace fxtest
