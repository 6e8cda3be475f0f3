#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Platform.h"

namespace {

using testsupport::TempDir;

// The 3 x 2 picture of the fixtures, top row first, as red, green, blue.
constexpr uint8_t kTopDown[6][3] = {{200, 10, 20},  {30, 40, 50},    {60, 70, 80},
                                    {90, 100, 110}, {120, 130, 140}, {150, 160, 170}};

// The same as engine cells: bottom row first, blue, green, red, 0.
std::vector<uint8_t> Cells() {
  std::vector<uint8_t> cells;
  for (int y = 1; y >= 0; --y)
    for (int x = 0; x < 3; ++x) {
      const uint8_t* c = kTopDown[y * 3 + x];
      cells.insert(cells.end(), {c[2], c[1], c[0], 0});
    }
  return cells;
}

TEST(BitmapsTest, EveryDepthLoadsAsBottomUpCellsWithAZeroFourthByte) {
  TempDir dir;
  std::vector<uint8_t> written = Cells();
  written[3] = 0x7F;  // whatever a caller left there is not written
  ASSERT_TRUE(plat::SaveBitmapFile(dir.File("saved24.bmp"), written.data(), 3, 2));
  const std::string fixtures = std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/bitmaps/";
  for (const std::string& path :
       {dir.File("saved24.bmp"), fixtures + "palette8.bmp", fixtures + "alpha32.bmp"}) {
    SCOPED_TRACE(path);
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(testsupport::LoadBitmapCells(path, &pixels, &width, &height));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(pixels, Cells());
  }
  // 24 bits a pixel, rows padded to 4 bytes: 54 bytes of headers and two rows of 12.
  EXPECT_EQ(testsupport::ReadFile(dir.File("saved24.bmp")).size(), 54u + 2 * 12);
}

TEST(BitmapsTest, WhatIsNoBitmapDoesNotLoad) {
  TempDir dir;
  dir.Write("text.bmp", "not a bitmap at all");
  dir.Write("empty.bmp", "");
  for (const char* name : {"text.bmp", "empty.bmp", "missing.bmp"}) {
    std::vector<uint8_t> pixels;
    int width = -1, height = -1;
    EXPECT_FALSE(testsupport::LoadBitmapCells(dir.File(name), &pixels, &width, &height)) << name;
    EXPECT_EQ(width, -1);
  }
  const uint8_t cell[4] = {1, 2, 3, 0};
  EXPECT_FALSE(plat::SaveBitmapFile(dir.File("none/x.bmp"), cell, 1, 1));
  EXPECT_FALSE(plat::SaveBitmapFile(dir.File("zero.bmp"), cell, 0, 1));
}

}  // namespace
