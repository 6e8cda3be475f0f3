/*
 * Turns text into vector frame sets and images, and images back into text, so that display tests
 * can state pictures as strings. One legend of letters and colours serves both directions, which
 * lets a saved picture read back as the same letters.
 */
#include "VFSupport.h"

#include <gtest/gtest.h>

namespace vftest {

namespace {

struct Legend {
  char letter;
  uint8_t red, green, blue;
};
constexpr Legend kLegend[] = {
    {'.', 0, 0, 0}, {'W', 255, 255, 255}, {'R', 255, 0, 0}, {'G', 0, 255, 0}, {'B', 0, 0, 255}};

}  // namespace

std::unique_ptr<CVFrameSet> LoadText(const testsupport::TempDir& dir, const std::string& text) {
  dir.Write("VFSET.dat", text);
  return LoadCreateVFrameSet(".", "VFSET.dat");
}

std::unique_ptr<CBArray> BlackImage(int width, int height) {
  auto image = std::make_unique<CBArray>();
  EXPECT_TRUE(image->Init(width, height, 4));
  image->FillBytes(0);
  return image;
}

std::vector<std::string> Rows(const CBArray& image) {
  int w, h;
  image.GetDims(&w, &h, nullptr);
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      uint8_t cell[4], r, g, b;
      image.GetCell(cell, x, y);
      UnpackRGB(cell, &r, &g, &b);
      // A colour outside the legend keeps the '?' and so shows up in a comparison.
      char c = '?';
      for (const Legend& l : kLegend)
        if (l.red == r && l.green == g && l.blue == b) c = l.letter;
      row += c;
    }
    rows.push_back(row);
  }
  return rows;
}

void SaveImage(const std::string& name, const std::vector<std::string>& rows) {
  CBArray image;
  // The first row sets the width, so there must be at least one row, and the others should be no
  // longer.
  ASSERT_TRUE(image.Init(int(rows[0].size()), int(rows.size()), 4));
  for (int y = 0; y < int(rows.size()); ++y)
    for (int x = 0; x < int(rows[y].size()); ++x) {
      // Letters missing from the legend leave the cell zero, which reads back as black.
      uint8_t cell[4] = {};
      for (const Legend& l : kLegend)
        if (l.letter == rows[y][x]) PackRGB(cell, l.red, l.green, l.blue);
      image.SetCell(cell, x, y);
    }
  ASSERT_TRUE(image.Save(name.c_str()));
}

}  // namespace vftest
