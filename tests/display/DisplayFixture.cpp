/*
 * Builds the tile set, frame set and small maps that the overhead display's tests share, and reads
 * a display's screen-tile map back as text. Maps drawn as characters become tile IDs, which the ID
 * overload of MakeMap writes into a grid; Seen turns IDs back into the same characters, so a test
 * can compare its drawing with what the display holds.
 */
#include "DisplayFixture.h"

#include <gtest/gtest.h>

namespace displaytest {

namespace {

void AddTile(CTileSet* tiles, uint16_t id, std::vector<uint16_t> frames, uint8_t view) {
  CTile* tile = new CTile;
  tile->InitFrames(int(frames.size()));
  for (size_t i = 0; i < frames.size(); ++i) tile->SetFrame(int(i), frames[i]);
  tile->view = view;
  ASSERT_EQ(tiles->Append(id, tile), 1);
}

}  // namespace

Sets::Sets() {
  EXPECT_EQ(frames.Init(kFrameSize, kFrameSize, 4, 16, 0), 1);
  for (uint16_t id = 1; id <= 6; ++id) {
    CBArray grid;
    uint8_t color[4];
    // The ID sets blue-green-red mixes apart: 1 gives (40, 225, 100) and 6 gives (240, 75, 100).
    // From 7 on, 40 * id no longer fits a byte.
    PackRGB(color, uint8_t(40 * id), uint8_t(255 - 30 * id), 100);
    EXPECT_EQ(grid.Init(kFrameSize, kFrameSize, 4), 1);
    grid.FillPattern(color, 4);
    EXPECT_EQ(frames.AddFromArray(id, &grid, 1), 1);
  }
  EXPECT_EQ(tiles.Init(16, 0, 0), 1);
  AddTile(&tiles, kFloor, {1}, kViewUnblocked);
  AddTile(&tiles, kWall, {2}, kViewBlocked);
  AddTile(&tiles, kWater, {3, 4}, kViewUnblocked);
  AddTile(&tiles, kNoFrame, {9}, kViewBlocked);
  AddTile(&tiles, kEmptyMark, {6}, kViewEmptyMark);
}

// ids must hold at least width * height entries: with width 3, cell (1, 2) takes ids[7].
std::unique_ptr<CTileMap> MakeMap(int width, int height, const std::vector<uint16_t>& ids) {
  auto map = std::make_unique<CTileMap>();
  CBArray* grid = map->CreateArray();
  EXPECT_EQ(grid->Init(width, height, 2), 1);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) grid->SetCell(&ids[size_t(y * width + x)], x, y);
  return map;
}

// The first row sets the width, so there must be one and all rows must be equally long; a shorter
// row would shift the cells after it. Unlisted characters become floor.
std::unique_ptr<CTileMap> MakeMap(const std::vector<std::string>& rows, int startX, int startY) {
  std::vector<uint16_t> ids;
  for (const std::string& row : rows)
    for (char c : row)
      ids.push_back(c == '#' ? kWall : c == '~' ? kWater : c == 'x' ? kNoFrame : kFloor);
  auto map = MakeMap(int(rows[0].size()), int(rows.size()), ids);
  map->startX = int16_t(startX);
  map->startY = int16_t(startY);
  return map;
}

std::vector<std::string> Seen(const CMDisplay& display) {
  int columns = 0, rows = 0;
  display.GetViewSize(&columns, &rows);
  std::vector<std::string> lines;
  for (int r = 0; r < rows; ++r) {
    std::string line;
    for (int c = 0; c < columns; ++c) {
      uint16_t id = 0;
      display.GetSTMap()->GetCell(&id, c, r);
      line += id == 0          ? ' '
              : id == kFloor   ? '.'
              : id == kWall    ? '#'
              : id == kWater   ? '~'
              : id == kNoFrame ? 'x'
                               : '?';
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace displaytest
